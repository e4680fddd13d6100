// The widgets' 33 ms polls cost an idle window no drawing: while nothing changes they ask for no
// repaint at all, and a change made elsewhere is drawn once it is polled.

#include "editor/views/ViewTestSupport.h"

#include "TestEnvironment.h"
#include "engine/ProcessorRig.h"
#include "engine/TestMidiFiles.h"

#include "editor/views/MidiChannelFilter.h"
#include "editor/views/MidiTrackFilter.h"
#include "editor/widgets/ParameterIncDecBox.h"
#include "editor/widgets/ParameterIncDecSkipBox.h"

#include <gtest/gtest.h>

#include <functional>

namespace bf::test
{
namespace
{
TEST (IdleRepaintTest, PollsOfUnchangedParametersAskForNoRepaint)
{
    ProcessorRig rig (512);
    rig.load (makeDenseFile (8));
    auto& state = rig.getProcessor().state;

    ParameterIncDecBox size (state.sliceSize);
    ParameterIncDecSkipBox transpose (state.transposeSemitones, 12.0f);
    MidiChannelFilter channels (state.channelFlags.getFlags());
    MidiTrackFilter tracks (state.trackFlags.getFlags(), "no tracks");
    channels.setUsedChannels (rig.getProcessor().getMidiInfo());
    tracks.setTracks (rig.getProcessor().getMidiInfo());

    struct Watched
    {
        const char* what;
        juce::Component& component;
        std::function<void()> changeElsewhere;
    };

    const Watched watched[] = {
        { "value box", size, [&] { state.sliceSize->setValue (8.0f); } },
        { "skip box", transpose, [&] { state.transposeSemitones->setValue (-3.0f); } },
        { "channel panel",
          channels,
          [&] { state.channelFlags[5]->setValue (state.channelFlags[5]->getValue() < 0.5f ? 1.0f : 0.0f); } },
    };

    for (const auto& w : watched)
    {
        SCOPED_TRACE (w.what);
        w.component.setSize (500, 87);
        w.component.setVisible (true);
    }

    tracks.setSize (500, 111);
    tracks.setVisible (true);

    // The first commits of the boxes settle first.
    ASSERT_TRUE (widgetsSettled());

    for (const auto& w : watched)
    {
        SCOPED_TRACE (w.what);
        auto& counter = RepaintCounter::attachTo (w.component);

        // Nine polls of an idle window.
        ASSERT_TRUE (waitForTimerTicks (33, 9));
        EXPECT_EQ (counter.getCount(), 0);

        w.changeElsewhere();
        EXPECT_TRUE (waitUntil ([&] { return counter.getCount() > 0; }));
    }

    // The track list has no timer; it draws on its own writes and on new track names only.
    auto& trackCounter = RepaintCounter::attachTo (tracks);
    ASSERT_TRUE (waitForTimerTicks (33, 9));
    EXPECT_EQ (trackCounter.getCount(), 0);
    tracks.getTrackList().toggleRow (0);
    EXPECT_GT (trackCounter.getCount(), 0);
}
} // namespace
} // namespace bf::test
