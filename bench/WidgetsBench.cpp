// The window's parameter widgets and filters, as the open window holds them: the five value boxes
// and the sixteen channel buttons each poll their parameter every 33 ms. WidgetsIdlePollRound is
// one round of all those polls when nothing changed (what the timers cost an idle window);
// core_per_second is that round times the 30.3 rounds a second, as a fraction of one core.
// FiltersPaint is one full paint of the track panel (three tracks) and the channel panel at the
// window's smallest and largest sizes. Painting needs the framework's GUI side: run under
// scripts/with-x-display.sh.

#include "BenchEnvironment.h"
#include "plugin/QuindleAudioProcessor.h"
#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/views/MidiChannelFilter.h"
#include "editor/views/MidiTrackFilter.h"
#include "editor/widgets/ParameterIncDecBox.h"
#include "editor/widgets/ParameterIncDecSkipBox.h"
#include "tests/engine/TestMidiFiles.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
std::unique_ptr<QuindleAudioProcessor> makeLoadedProcessor()
{
    bf::bench::prepareEnvironment();
    auto processor = std::make_unique<QuindleAudioProcessor>();
    processor->stopTimer();
    processor->loadMidiFile (bf::test::writeMidiFileToTemp (bf::test::makeDenseFile (16), "dense.mid"));
    return processor;
}

void WidgetsIdlePollRound (benchmark::State& state)
{
    auto processor = makeLoadedProcessor();
    auto& s = processor->state;

    {
        bf::ParameterIncDecBox bank (s.sliceBank), size (s.sliceSize), shift (s.sliceShift),
            tempo (s.sliceTempo);
        bf::ParameterIncDecSkipBox transpose (s.transposeSemitones, 12.0f);
        bf::MidiChannelFilter channels (s.channelFlags.getFlags());
        channels.setUsedChannels (processor->getMidiInfo());

        // Let the first commits settle so that the rounds below find nothing to do.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

        const auto start = juce::Time::getMillisecondCounterHiRes();

        for (auto _ : state)
        {
            for (auto* box : { &bank, &size, &shift, &tempo })
                box->refreshValueLabel();

            transpose.refreshValueLabel();

            for (int i = 0; i < channels.getNumButtons(); ++i)
                channels.getButton (i)->updateFromParameter();

            benchmark::ClobberMemory();
        }

        const auto secondsPerRound = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0
                                     / static_cast<double> (state.iterations());
        state.counters["core_per_second"] = secondsPerRound * (1000.0 / 33.0);
    }
}

void FiltersPaint (benchmark::State& state)
{
    auto processor = makeLoadedProcessor();
    const auto width = static_cast<int> (state.range (0));
    const auto trackHeight = static_cast<int> (state.range (1));
    const auto channelHeight = static_cast<int> (state.range (2));

    {
        bf::LookAndFeel_BF lookAndFeel;
        lookAndFeel.setColourScheme (bf::getPluginColourScheme());

        bf::MidiTrackFilter tracks (processor->state.trackFlags.getFlags(), "no tracks");
        bf::MidiChannelFilter channels (processor->state.channelFlags.getFlags());

        for (juce::Component* panel :
             { static_cast<juce::Component*> (&tracks), static_cast<juce::Component*> (&channels) })
            panel->setLookAndFeel (&lookAndFeel);

        tracks.setTracks (processor->getMidiInfo());
        channels.setUsedChannels (processor->getMidiInfo());
        tracks.setSize (width, trackHeight);
        channels.setSize (width, channelHeight);

        juce::Image image (juce::Image::ARGB, width, trackHeight + channelHeight, true);
        juce::Graphics g (image);

        for (auto _ : state)
        {
            tracks.paintEntireComponent (g, false);
            g.saveState();
            g.setOrigin (0, trackHeight);
            channels.paintEntireComponent (g, false);
            g.restoreState();
            benchmark::ClobberMemory();
        }

        tracks.setLookAndFeel (nullptr);
        channels.setLookAndFeel (nullptr);
    }
}
} // namespace

BENCHMARK (WidgetsIdlePollRound)->Unit (benchmark::kMicrosecond);

BENCHMARK (FiltersPaint)
    ->ArgNames ({ "w", "tracks_h", "channels_h" })
    ->Args ({ 500, 111, 87 })
    ->Args ({ 700, 148, 116 })
    ->Unit (benchmark::kMicrosecond);
