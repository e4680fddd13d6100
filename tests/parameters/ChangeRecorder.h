/*
 * Test helper that listens to change broadcasters and keeps each sender in delivery order, so
 * tests can count messages in total or per sender and check their order.
 */
#pragma once

#include <juce_events/juce_events.h>

#include <vector>

namespace bf::test
{
/** Records every change message it receives, in order of delivery. */
struct ChangeRecorder : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster* source) override { sources.push_back (source); }

    int count() const { return static_cast<int> (sources.size()); }
    int countFrom (const juce::ChangeBroadcaster* source) const
    {
        int n = 0;
        for (auto* s : sources)
            n += (s == source) ? 1 : 0;
        return n;
    }
    void clear() { sources.clear(); }

    std::vector<juce::ChangeBroadcaster*> sources;
};
} // namespace bf::test
