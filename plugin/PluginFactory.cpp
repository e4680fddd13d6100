#include "plugin/QuindleAudioProcessor.h"

#include <juce_events/juce_events.h>

// The entry that both plug-in wrappers call once per plug-in instance. On Linux the wrappers run
// the framework's message thread on a thread of their own, while hosts create instances on theirs:
// the processor registers its change listeners while it is built, so it is built with the message
// thread locked.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    const juce::MessageManagerLock lock;
    return new QuindleAudioProcessor();
}
