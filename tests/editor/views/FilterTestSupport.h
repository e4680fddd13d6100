#pragma once

#include "engine/ProcessorRig.h"

#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace bf::test
{
/** One track of a filter fixture: its name (none when empty) and the channels its notes use. */
struct FixtureTrack
{
    juce::String name;
    std::vector<int> channels;
};

/** A format-1 file with a tempo track without notes, then one track per fixture track holding its
    name and one short note per channel. */
juce::MidiFile makeNamedTrackFile (const std::vector<FixtureTrack>& tracks);

/** A real processor with a file loaded as the browser loads it, and the plug-in's look-and-feel
    for the components under test. */
class LoadedProcessor
{
public:
    explicit LoadedProcessor (const std::vector<FixtureTrack>& tracks);
    LoadedProcessor();

    QuindleProcessor& processor() { return rig.getProcessor(); }
    QuindleState& state() { return rig.getProcessor().state; }
    LookAndFeel_BF& lookAndFeel() { return lnf; }

private:
    ProcessorRig rig;
    LookAndFeel_BF lnf;
};
} // namespace bf::test
