#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** `quindle_host demo <plug-in file> <out folder>`: loads the plug-in, restores a state holding a
    demo song, holds a few keys one after another at 120 bpm with the preview sound on, and
    writes what came out: the MIDI as <out>/demo-slices.mid, the audio as <out>/demo.wav (and
    the song itself as <out>/demo-source.mid). Prints a summary; fails when nothing came out. */
int runDemoCommand (const juce::StringArray& args);

} // namespace bf::host
