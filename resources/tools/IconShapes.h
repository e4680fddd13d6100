#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The drawings behind the embedded icon data.

    Every pictogram of the window is kept as the framework's path data. This is where that data comes
    from: each icon is built here as a juce::Path (small icons point by point, the large pictures from
    geometric shapes), and the icon generator writes each path with Path::writePathToStream followed
    by two zero bytes into resources/icons/. The embedded files are the generator's output. */
namespace bf::icons
{
/** One icon: the base name of its data file in resources/icons/ (without ".bin") and its shape. */
struct IconShape
{
    juce::String name;
    juce::Path path;
};

/** Every icon, in a fixed order: settings, about, contact, drag, website, logo, feedback, bug,
    video, manual, close, file, folder, tick, info. */
std::vector<IconShape> createIconShapes();

/** The bytes stored for a path: the framework's path data ('n' or 'z', the records, 'e') followed
    by two zero bytes. */
juce::MemoryBlock createPathData (const juce::Path& path);
} // namespace bf::icons
