#include "IconShapes.h"

#include <iostream>

// Writes every icon's path data into a folder: one "<name>.bin" file per icon, the bytes that the
// plug-in embeds. Run it with the icon folder of the source tree (resources/icons) as its argument;
// the build target quindle_icon_data does exactly that.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: quindle_icon_generator <output folder>\n";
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

        const auto bounds = icon.path.getBounds();
        std::cout << icon.name << ": " << data.getSize() << " bytes, bounds (" << bounds.getX() << ", "
                  << bounds.getY() << ") to (" << bounds.getRight() << ", " << bounds.getBottom() << ")\n";
    }

    return 0;
}
