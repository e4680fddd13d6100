#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** The demo song's file in the factory MIDI folder. */
inline const juce::String kFactoryDemoFileName{ "Quindle Demo.mid" };

/** "factory-files [<folder>]": what an installer puts into the factory MIDI folder (or into the
    folder named): the demo song, made in code, as kFactoryDemoFileName. The folder is created when
    missing; each file is written beside its name and renamed over it, so a window browsing the
    folder meanwhile never lists half a file. An existing file of that name is replaced, anything
    else in the folder is left alone. */
int runFactoryFilesCommand (const juce::StringArray& args);

} // namespace bf::host
