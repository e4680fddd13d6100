/*
 * Gives the folders for the plug-ins' presets and factory MIDI, each below an XDG base folder or
 * its home-directory fallback.
 */
#include "tests/host/PluginFolders.h"

#include <cstdlib>

namespace bf::host
{

namespace
{
juce::File baseFolder (const char* variable, const char* fallbackInHome)
{
    const char* value = std::getenv (variable);
    // An unset, empty or relative variable falls back: with XDG_DATA_HOME unset, factory MIDI lies
    // in ~/.local/share/Brightfen/Quindle/MIDI/Factory MIDI.
    return (value != nullptr && value[0] == '/')
               ? juce::File (juce::String::fromUTF8 (value))
               : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (fallbackInHome);
}
} // namespace

juce::File presetsFolder()
{
    return baseFolder ("XDG_CONFIG_HOME", ".config").getChildFile ("Brightfen/Quindle/Presets");
}

juce::File factoryMidiFolder()
{
    return baseFolder ("XDG_DATA_HOME", ".local/share").getChildFile ("Brightfen/Quindle/MIDI/Factory MIDI");
}

} // namespace bf::host
