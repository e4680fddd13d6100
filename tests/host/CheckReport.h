#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** Collects the failed expectations of one host check, so that a check reports every fault it
    finds rather than only the first one. */
class CheckReport final
{
public:
    /** Records a failure with the given description when the condition is false; returns it. */
    bool expect (bool condition, const juce::String& whatWentWrong);

    /** Records a failure unconditionally. */
    void fail (const juce::String& whatWentWrong);

    /** A note printed under the check's result line, whether it passed or not. */
    void note (const juce::String& text);

    bool hasFailed() const noexcept { return !failures.isEmpty(); }
    const juce::StringArray& getFailures() const noexcept { return failures; }
    const juce::StringArray& getNotes() const noexcept { return notes; }

private:
    juce::StringArray failures;
    juce::StringArray notes;
};

} // namespace bf::host
