// File rows: the rows of the file list with their icons, the folder picture and the layout of a
// file browser.

#include "IconPaths.h"
#include "LookAndFeel_BF.h"
#include "Palette.h"

#include <QuindleBinaryData.h>

namespace bf
{
// Parses the embedded SVG only on the first call and keeps the Drawable in folderImage; if parsing
// fails, the result is null and the next call tries again.
const juce::Drawable* LookAndFeel_BF::getDefaultFolderImage()
{
    if (folderImage == nullptr)
    {
        const juce::String svgText (QuindleBinaryData::FolderImage_svg,
                                    static_cast<size_t> (QuindleBinaryData::FolderImage_svgSize));
        if (auto svg = juce::XmlDocument::parse (svgText))
            folderImage = juce::Drawable::createFromSVG (*svg);
    }

    return folderImage.get();
}

void LookAndFeel_BF::drawFileBrowserRow (juce::Graphics& g,
                                         int width,
                                         int height,
                                         const juce::File&,
                                         const juce::String& filename,
                                         juce::Image* icon,
                                         const juce::String& fileSizeDescription,
                                         const juce::String& fileTimeDescription,
                                         bool isDirectory,
                                         bool isItemSelected,
                                         int,
                                         juce::DirectoryContentsDisplayComponent& list)
{
    // When the display component is also a Component, its colours are looked up on it, so colours
    // set on that list take effect; otherwise this look-and-feel's own colours are used.
    const auto* listComponent = dynamic_cast<juce::Component*> (&list);
    const auto colourFor = [this, listComponent] (int colourId)
    { return listComponent != nullptr ? listComponent->findColour (colourId) : findColour (colourId); };

    if (isItemSelected)
        g.fillAll (colourFor (juce::DirectoryContentsDisplayComponent::highlightColourId));

    // The text starts 32 pixels in; the icon gets the strip to its left, inset by 2 pixels on each
    // side.
    constexpr int textX = 32;
    const auto fheight = static_cast<float> (height);

    // An icon supplied with the row is centred in that strip and only ever shrunk, never enlarged.
    if (icon != nullptr && icon->isValid())
    {
        g.drawImageWithin (*icon,
                           2,
                           2,
                           textX - 4,
                           height - 4,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                           false);
    }
    else
    {
        // Each icon is loaded once, on the first row of its kind, and kept for the next rows.
        auto& rowIcon = isDirectory ? folderRowIcon : fileRowIcon;
        if (rowIcon == nullptr)
        {
            rowIcon = std::make_unique<juce::DrawablePath>();
            rowIcon->setPath (isDirectory ? createFolderIconPath() : createFileIconPath());
            rowIcon->setFill (juce::Colour (palette::foreground));
        }

        rowIcon->drawWithin (
            g, { 2.0f, 2.0f, textX - 4.0f, fheight - 4.0f }, juce::RectanglePlacement::centred, 1.0f);
    }

    g.setColour (colourFor (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                           : juce::DirectoryContentsDisplayComponent::textColourId));

    auto font = getPopupMenuFont();
    // The name is set at 70% of the row height.
    font.setHeight (fheight * 0.7f);
    g.setFont (font);

    // Files in rows wider than 450 pixels get three columns: the name up to 70% of the width, the
    // size right-aligned from 70% to 80%, and the time from 80% to the edge, each ending 8 pixels
    // short. For width 500 this gives the name 32–350, the size 350–392 and the time 400–492.
    // Directories always show only their name.
    if (width > 450 && !isDirectory)
    {
        const auto sizeX = juce::roundToInt (static_cast<float> (width) * 0.7f);
        const auto dateX = juce::roundToInt (static_cast<float> (width) * 0.8f);

        g.drawFittedText (filename, textX, 0, sizeX - textX, height, juce::Justification::centredLeft, 1);

        // The size and time use a smaller font at half the row height, in dark grey.
        font.setHeight (fheight * 0.5f);
        g.setFont (font);
        g.setColour (juce::Colour (palette::darkGrey));
        g.drawFittedText (
            fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
        g.drawFittedText (
            fileTimeDescription, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
    }
    else
    {
        g.drawFittedText (filename, textX, 0, width - textX, height, juce::Justification::centredLeft, 1);
    }
}

// Insets the browser by 20 pixels at the sides and 5 at the top and bottom, then puts a 22-pixel
// path strip at the top and a 22-pixel filename strip at the bottom, with the list and the
// optional preview between them.
void LookAndFeel_BF::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                 juce::DirectoryContentsDisplayComponent* list,
                                                 juce::FilePreviewComponent* preview,
                                                 juce::ComboBox* currentPathBox,
                                                 juce::TextEditor* filenameBox,
                                                 juce::Button* goUpButton)
{
    constexpr int stripHeight = 22, goUpWidth = 50, gap = 6;

    auto area = browser.getLocalBounds().reduced (20, 5);
    auto top = area.removeFromTop (stripHeight);
    const auto bottom = area.removeFromBottom (stripHeight);

    // The rightmost 50 pixels are kept for the go-up button, and they are cut off even without a
    // path box, so the button keeps its place.
    if (currentPathBox != nullptr)
        currentPathBox->setBounds (top.removeFromLeft (top.getWidth() - goUpWidth));
    else
        top.removeFromLeft (top.getWidth() - goUpWidth);

    // The 6-pixel gap comes out of those 50 pixels, which leaves the button 44 pixels wide.
    top.removeFromLeft (gap);
    if (goUpButton != nullptr)
        goUpButton->setBounds (top);

    // The filename box takes the whole bottom strip.
    if (filenameBox != nullptr)
        filenameBox->setBounds (bottom);

    // A preview takes the right third of the middle area, and the list gets the rest.
    if (preview != nullptr)
        preview->setBounds (area.removeFromRight (area.getWidth() / 3));

    // The list gets what is left, with 10 pixels cut from its top and its bottom.
    if (auto* listComponent = dynamic_cast<juce::Component*> (list))
        listComponent->setBounds (area.reduced (0, 10));
}
} // namespace bf
