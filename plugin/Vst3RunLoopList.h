#pragma once

// Compiled into the framework's VST3 wrapper only (plugin/Plugin.cmake includes it ahead of that
// source file). On Linux the wrapper keeps one entry per open plug-in window for the run loop the
// host hands that window, in a std::multiset of run loop pointers, and drops a window's entry with
// erase (runLoop). A multiset's erase by value removes every equal entry, and a host may hand the
// same run loop object to every window (JUCE's own hosting code does): then closing one of two
// windows dropped the entry of the window that stays open too. The wrapper then detached the
// plug-in's file descriptors (its X connection and its message queue) from the host's run loop,
// and the remaining window got no more input, repaints or timer callbacks until the host opened
// it again.
//
// The list below takes the place of that multiset: it has the operations the wrapper uses, and
// erase (runLoop) removes one entry only, so each closed window takes away exactly the entry its
// opening added, and the wrapper stays attached while any window is open.

#include <cstddef>
#include <functional>
#include <memory>
#include <set>

namespace Steinberg::Linux
{
class IRunLoop;
}

namespace bf::plugin
{

/** Orders run loops by address, as std::less does; a type of its own so that the list below can
    keep its entries in a standard multiset of another type. */
struct RunLoopOrder
{
    bool operator() (Steinberg::Linux::IRunLoop* a, Steinberg::Linux::IRunLoop* b) const noexcept
    {
        return std::less<Steinberg::Linux::IRunLoop*>{}(a, b);
    }
};

} // namespace bf::plugin

namespace std
{

/** The host run loops of the open plug-in windows, one entry per window. */
template <>
class multiset<Steinberg::Linux::IRunLoop*,
               less<Steinberg::Linux::IRunLoop*>,
               allocator<Steinberg::Linux::IRunLoop*>>
{
    using Entries = multiset<Steinberg::Linux::IRunLoop*, bf::plugin::RunLoopOrder>;

public:
    using key_type = Steinberg::Linux::IRunLoop*;
    using value_type = Steinberg::Linux::IRunLoop*;
    using size_type = size_t;
    using iterator = Entries::const_iterator;
    using const_iterator = Entries::const_iterator;

    iterator insert (value_type loop) { return entries.insert (loop); }

    /** Removes one entry for the run loop (not all of them); the number removed, 0 or 1. */
    size_type erase (value_type loop)
    {
        const auto found = entries.find (loop);

        if (found == entries.end())
            return 0;

        entries.erase (found);
        return 1;
    }

    const_iterator begin() const noexcept { return entries.begin(); }
    const_iterator end() const noexcept { return entries.end(); }
    bool empty() const noexcept { return entries.empty(); }
    size_type size() const noexcept { return entries.size(); }
    size_type count (value_type loop) const { return entries.count (loop); }

private:
    Entries entries;
};

} // namespace std
