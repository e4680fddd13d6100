/*
 * Sets or unsets one environment variable for a scope with POSIX setenv and unsetenv, and puts the
 * earlier value back, or removes the variable again, on destruction.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace bf::test
{
/** Sets (or, given nullptr, unsets) an environment variable and restores it on destruction. */
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* variableName, const char* value)
        : name (variableName)
    {
        // The old value is copied, because the pointer getenv returns may not survive the setenv
        // that follows.
        if (const char* old = std::getenv (variableName))
            previous = std::string (old);

        if (value != nullptr)
            setenv (variableName, value, 1);
        else
            unsetenv (variableName);
    }

    ~ScopedEnvironmentVariable()
    {
        if (previous.has_value())
            setenv (name.c_str(), previous->c_str(), 1);
        else
            unsetenv (name.c_str());
    }

    // Copying is deleted: two copies would each restore the variable.
    ScopedEnvironmentVariable (const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator= (const ScopedEnvironmentVariable&) = delete;

private:
    std::string name;
    // Empty when the variable was unset, which is not the same as set to an empty string.
    std::optional<std::string> previous;
};
} // namespace bf::test
