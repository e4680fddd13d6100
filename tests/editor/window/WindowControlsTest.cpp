// The value boxes and the track and channel panels inside the real window: the empty track list's
// text on a render of the whole window, and real pointer input on the window as a user gives it.

#include "EditorTestRig.h"

#include "editor/views/FilterTestSupport.h"
#include "editor/views/ViewTestSupport.h"
#include "engine/TestMidiFiles.h"

#include "TestEnvironment.h"

#include "editor/views/MidiChannelFilter.h"
#include "editor/views/MidiTrackFilter.h"
#include "editor/widgets/ParameterIncDecBox.h"
#include "editor/widgets/ParameterIncDecSkipBox.h"

#include <gtest/gtest.h>

#include <tuple>

namespace bf::test
{
namespace
{
/** The five boxes left to right, whatever their class. */
std::vector<juce::Component*> boxesOf (juce::Component& editor)
{
    std::vector<juce::Component*> boxes;

    for (auto* child : editor.getChildren())
        if (dynamic_cast<ParameterIncDecBox*> (child) != nullptr
            || dynamic_cast<ParameterIncDecSkipBox*> (child) != nullptr)
            boxes.push_back (child);

    std::stable_sort (boxes.begin(), boxes.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });
    return boxes;
}

MidiTrackFilter& trackFilterOf (juce::Component& editor)
{
    return *childrenOfType<MidiTrackFilter> (editor).at (0);
}
MidiChannelFilter& channelFilterOf (juce::Component& editor)
{
    return *childrenOfType<MidiChannelFilter> (editor).at (0);
}

TEST (WindowControls, AWindowWithoutAFileShowsNoTracksInItsTrackList)
{
    EditorRig window;
    auto& editor = window.getEditor();
    const juce::Colour windowColour (0xff2c3a47);
    const juce::Colour grey (0xff808080);

    for (const auto size : { juce::Point<int> (500, 600), juce::Point<int> (700, 800) })
    {
        SCOPED_TRACE (size.toString());
        editor.setSize (size.x, size.y);
        const auto image = renderComponent (editor);
        auto& filter = trackFilterOf (editor);
        const auto list = filter.getTrackList().getBounds() + filter.getPosition();

        // The list is see-through: the window's colour shows everywhere except under the text,
        // whose pixels mix the window's colour with the grey, and reach the grey where the
        // glyphs cover them.
        juce::Rectangle<int> ink;
        int pixelsOffTheMix = 0;
        int brightest = 0;

        for (int y = list.getY(); y < list.getBottom(); ++y)
        {
            for (int x = list.getX(); x < list.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                if (pixel == windowColour)
                    continue;

                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
                brightest = juce::jmax (brightest, (int) pixel.getRed());

                for (const auto& [channel, from, to] :
                     { std::tuple<int, int, int> (pixel.getRed(), 0x2c, 0x80),
                       std::tuple<int, int, int> (pixel.getGreen(), 0x3a, 0x80),
                       std::tuple<int, int, int> (pixel.getBlue(), 0x47, 0x80) })
                    pixelsOffTheMix +=
                        (channel < juce::jmin (from, to) - 1 || channel > juce::jmax (from, to) + 1) ? 1 : 0;
            }
        }

        ASSERT_FALSE (ink.isEmpty());
        EXPECT_EQ (pixelsOffTheMix, 0);
        EXPECT_GE (brightest, grey.getRed() - 8);
        EXPECT_LT (ink.getBottom(), list.getY() + list.getHeight() / 2 + 1);
        EXPECT_NEAR (ink.getCentreX(), list.getCentreX(), 3);
    }
}

TEST (WindowControls, RealClicksOnTheWindowReachTheParametersAndFlags)
{
    EditorRig window;
    auto& processor = window.getProcessor();
    processor.loadMidiFile (
        writeMidiFileToTemp (makeNamedTrackFile ({ { "Piano", { 1 } }, { "Drums", { 10 } } }), "window.mid"));
    auto& editor = window.getEditor();
    ASSERT_TRUE (widgetsSettled());

    ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
    ScopedDesktopWindow onScreen (editor, { 100, 100 });
    ASSERT_TRUE (onScreen.isReady());

    const auto click = [] (juce::Component& c, juce::Point<int> local)
    { return clickOnScreen (c.localPointToGlobal (local)); };
    const auto centre = [&click] (juce::Component& c) { return click (c, c.getLocalBounds().getCentre()); };

    auto& state = processor.state;
    auto& size = dynamic_cast<ParameterIncDecBox&> (*boxesOf (editor)[1]);
    auto& transpose = dynamic_cast<ParameterIncDecSkipBox&> (*boxesOf (editor)[4]);

    ASSERT_TRUE (centre (size.getIncrementButton()));
    EXPECT_TRUE (waitUntil ([&] { return state.sliceSize->getValue() == 5.0f; }));
    EXPECT_EQ (size.getValueLabel().getText(), "5");

    ASSERT_TRUE (centre (transpose.getSkipDecrementButton()));
    EXPECT_TRUE (waitUntil ([&] { return state.transposeSemitones->getValue() == -12.0f; }));

    // Channel 10's button, then "Clear" and "Select All" of the channel panel.
    auto& channels = channelFilterOf (editor);
    ASSERT_TRUE (centre (*channels.getButton (9)));
    EXPECT_TRUE (waitUntil ([&] { return state.channelFlags[9]->getValue() < 0.5f; }));
    ASSERT_TRUE (centre (channels.getClearButton()));
    EXPECT_TRUE (waitUntil ([&] { return state.channelFlags[0]->getValue() < 0.5f; }));
    ASSERT_TRUE (centre (channels.getSelectAllButton()));
    EXPECT_TRUE (waitUntil (
        [&]
        { return state.channelFlags[0]->getValue() >= 0.5f && state.channelFlags[9]->getValue() >= 0.5f; }));

    // The disc of the second track, then "Select All" of the track panel.
    auto& list = trackFilterOf (editor).getTrackList();
    ASSERT_TRUE (click (list, { 1 + 13, 1 + 22 + 11 }));
    EXPECT_TRUE (waitUntil ([&] { return state.trackFlags[1]->getValue() < 0.5f; }));
    ASSERT_TRUE (centre (trackFilterOf (editor).getSelectAllButton()));
    EXPECT_TRUE (waitUntil ([&] { return state.trackFlags[1]->getValue() >= 0.5f; }));

    ASSERT_TRUE (movePointerTo ({ 1500, 1100 }));
}
} // namespace
} // namespace bf::test
