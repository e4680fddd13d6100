#pragma once

#include <juce_core/juce_core.h>

namespace bf::platform
{
/** Asks the desktop's file manager, through xdg-open, to show a folder: the folder itself when it
    is one, else the folder it lies in when that exists (as juce::File::revealToUser picks it).

    xdg-open is looked up on PATH when the call is made and started directly, with the path as its
    only argument, so no shell ever reads the path. It runs detached from the caller, which waits
    for nothing and leaves no child process behind. When no xdg-open is installed, or there is
    nothing to show, nothing happens.

    Returns true when xdg-open was started. */
bool revealInFileManager (const juce::File& fileOrFolder);

/** The xdg-open that revealInFileManager would start: the first executable file of that name in
    a folder of PATH (empty entries and relative folders are skipped); empty when there is none. */
juce::File findFileManagerLauncher();
} // namespace bf::platform
