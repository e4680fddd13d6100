/*
 * Builds a state block from test settings and loads it into a plug-in instance the way a host
 * restores a project. restoreSongState turns a fixture song into settings, and restoreState puts
 * the block into the instance's current state through withPluginBytes before handing the result
 * back.
 */
#include "tests/host/SongState.h"

#include "tests/host/FormatState.h"
#include "tests/host/StateBlockText.h"

namespace bf::host
{

bool restoreSongState (juce::AudioPluginInstance& instance,
                       PluginKind kind,
                       const FixtureSong& song,
                       double sliceBeats,
                       juce::String& error)
{
    StateSettings settings;
    settings.midiFile = song.toFileBytes();
    settings.midiPath = "/songs/" + song.title + ".mid";
    settings.sliceSize = sliceBeats;
    settings.internalSound = true;

    // Switches on exactly the channels that the song's notes use. Note channels are 1-based, so
    // channel 1 sets index 0, and every note channel must lie in 1 to 16.
    for (const auto& note : song.notes)
        settings.channels[(size_t) (note.channel - 1)] = true;

    return restoreState (instance, kind, settings, error);
}

bool restoreState (juce::AudioPluginInstance& instance,
                   PluginKind kind,
                   const StateSettings& settings,
                   juce::String& error)
{
    juce::MemoryBlock hostState;
    // The instance's current state goes to withPluginBytes along with the new block. If wrapping
    // fails, the reasons collect in problems and the instance is left untouched.
    instance.getStateInformation (hostState);
    juce::StringArray problems;
    const auto wrapped = withPluginBytes (kind, hostState, StateBlockText::makeBlock (settings), problems);

    if (!wrapped.has_value())
    {
        error = "could not wrap the state: " + problems.joinIntoString ("; ");
        return false;
    }

    instance.setStateInformation (wrapped->getData(), (int) wrapped->getSize());
    return true;
}

} // namespace bf::host
