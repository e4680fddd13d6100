// Windows: the fonts of alert windows, the title-bar buttons of document windows and the bubble
// of call-out boxes.

#include "AlphaFactor.h"
#include "LookAndFeel_BF.h"
#include "LookAndFeel_BF_DocumentWindowButton.h"
#include "Palette.h"

namespace bf
{
juce::Font LookAndFeel_BF::getAlertWindowTitleFont() { return getJuraFont(); }
juce::Font LookAndFeel_BF::getAlertWindowMessageFont() { return getJuraFont(); }
juce::Font LookAndFeel_BF::getAlertWindowFont() { return getJuraFont(); }

juce::Button* LookAndFeel_BF::createDocumentWindowButton (int buttonType)
{
    constexpr float thickness = 0.15f;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        juce::Path cross;
        cross.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        cross.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        return new LookAndFeel_BF_DocumentWindowButton (
            "close", juce::Colour (palette::closeButton), cross, cross);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        juce::Path dash;
        dash.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new LookAndFeel_BF_DocumentWindowButton (
            "minimise", juce::Colour (palette::minimiseButton), dash, dash);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        juce::Path plus;
        plus.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        plus.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        // When maximised: an open frame with a smaller square over its corner.
        juce::Path frame;
        frame.startNewSubPath (45.0f, 100.0f);
        frame.lineTo (0.0f, 100.0f);
        frame.lineTo (0.0f, 0.0f);
        frame.lineTo (100.0f, 0.0f);
        frame.lineTo (100.0f, 45.0f);
        frame.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        juce::Path restoreShape;
        juce::PathStrokeType (30.0f).createStrokedPath (restoreShape, frame);

        return new LookAndFeel_BF_DocumentWindowButton (
            "maximise", juce::Colour (palette::maximiseButton), plus, restoreShape);
    }

    jassertfalse;
    return nullptr;
}

void LookAndFeel_BF::drawCallOutBoxBackground (juce::CallOutBox& box,
                                               juce::Graphics& g,
                                               const juce::Path& path,
                                               juce::Image& cachedImage)
{
    // LookAndFeel_V4 draws the bubble in the scheme it shares with this look-and-feel, over a
    // shadow it renders into the box's cache when that is still empty. Its shadow black at 0.7
    // rounds to the alpha byte 0xb2; the plug-in's colours give 0.7 as 0xb3, so the cache is
    // filled here first with that shadow, and V4 draws the rest on it. (The fill and the outline
    // at 0.8 are 0xcc either way.)
    if (cachedImage.isNull())
    {
        cachedImage = { juce::Image::ARGB, box.getWidth(), box.getHeight(), true };
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (withAlphaFactor (juce::Colour (palette::black), 0.7f), 8, { 0, 2 })
            .drawForPath (shadowGraphics, path);
    }

    juce::LookAndFeel_V4::drawCallOutBoxBackground (box, g, path, cachedImage);
}
} // namespace bf
