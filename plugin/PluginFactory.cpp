#include "core/processor/QuindleAudioProcessor.h"

// The entry that both plug-in wrappers call once per plug-in instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuindleAudioProcessor();
}
