#include "IconShapes.h"

#include <iostream>

namespace
{
/** Draws the path filled in black on white, scaled into a 256-pixel square with a margin. */
juce::Image renderPreview (const juce::Path& path)
{
    juce::Image image (juce::Image::RGB, 256, 256, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    g.fillPath (path, path.getTransformToScaleToFit (8.0f, 8.0f, 240.0f, 240.0f, true));
    return image;
}
} // namespace

// Writes every icon's path data into a folder: one "<name>.bin" file per icon, the bytes that the
// plug-in embeds. Run it with the icon folder of the source tree (resources/icons) as its argument;
// the build target quindle_icon_data does exactly that. With "--preview <folder>" after it, it also
// draws every icon into "<name>.png" in that folder, to look at the shapes.
int main (int argc, char** argv)
{
    const auto withPreview = argc == 4 && juce::String (argv[2]) == "--preview";

    if (argc != 2 && !withPreview)
    {
        std::cerr << "usage: quindle_icon_generator <output folder> [--preview <picture folder>]\n";
        return 2;
    }

    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));

    if (!folder.isDirectory())
    {
        std::cerr << "not a folder: " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (const auto& icon : bf::icons::createIconShapes())
    {
        const auto data = bf::icons::createPathData (icon.path);
        const auto file = folder.getChildFile (icon.name + ".bin");

        if (!file.replaceWithData (data.getData(), data.getSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }

        if (withPreview)
        {
            const auto pictureFile = juce::File::getCurrentWorkingDirectory()
                                         .getChildFile (juce::String (argv[3]))
                                         .getChildFile (icon.name + ".png");
            juce::FileOutputStream picture (pictureFile);
            if (!picture.openedOk() || !(picture.setPosition (0) && picture.truncate().wasOk()))
            {
                std::cerr << "cannot write " << pictureFile.getFullPathName() << "\n";
                return 1;
            }
            juce::PNGImageFormat().writeImageToStream (renderPreview (icon.path), picture);
        }

        const auto bounds = icon.path.getBounds();
        std::cout << icon.name << ": " << data.getSize() << " bytes, bounds (" << bounds.getX() << ", "
                  << bounds.getY() << ") to (" << bounds.getRight() << ", " << bounds.getBottom() << ")\n";
    }

    // Release the framework's caches that drawing the previews filled.
    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return 0;
}
