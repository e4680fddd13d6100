#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

/** The window's pictograms, loaded from the path data embedded in the plug-in.

    Each function returns a new path read from its icon's data, with the coordinates of the data
    (nothing is scaled) and the non-zero fill rule. */
namespace bf
{
/** A rounded square with a cog cut out, in (3, 3) to (21, 21): the settings button. */
juce::Path createSettingsIconPath();
/** A disc with a letter "i" cut out, in (2, 2) to (22, 22): the about button. */
juce::Path createAboutIconPath();
/** A speech bubble with an exclamation mark cut out, in (2, 2) to (22, 22): the contact button. */
juce::Path createContactIconPath();
/** Four arrows from the centre of a 100-unit box: the drag-out tiles. */
juce::Path createDragIconPath();
/** A calligraphic flourish: the link to the maker's web site. */
juce::Path createWebsiteIconPath();
/** The round emblem with a pen nib cut out: the logo of the About page. */
juce::Path createLogoPath();
/** Two overlapping speech bubbles, in (2, 2) to (22, 22). */
juce::Path createFeedbackIconPath();
/** A beetle, in (4, 3) to (20, 21). */
juce::Path createBugIconPath();
/** A monitor, in (1, 3) to (23, 21). */
juce::Path createVideoIconPath();
/** A window with three panes, in (2, 4) to (22, 20). */
juce::Path createManualIconPath();
/** A diagonal cross, in (0, 0) to (141.8, 141.8): the pages' close buttons. */
juce::Path createCloseIconPath();
/** A playlist (three lines and a note), in (3, 6) to (22, 20): file rows of the browser. */
juce::Path createFileIconPath();
/** A folder with a tab, in (4, 8) to (44, 40): folder rows of the browser. */
juce::Path createFolderIconPath();
/** A disc of radius 64 around (235, 304): the tick of tick boxes. */
juce::Path createTickIconPath();
/** The about picture moved by (937, 92): the info buttons of the settings rows. */
juce::Path createInfoIconPath();

/** Reads path data (the framework's path-data layout) into a new path. Reading stops at the
    end-of-path record 'e'; whatever follows it is never read. */
juce::Path loadIconPath (const void* data, std::size_t numBytes);
} // namespace bf
