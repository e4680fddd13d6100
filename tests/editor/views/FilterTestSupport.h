#pragma once

#include "engine/ProcessorRig.h"

#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

#include <vector>

namespace bf::test
{
/** One track of a filter fixture: its name (none when empty) and the channels its notes use. */
struct FixtureTrack
{
    juce::String name;
    std::vector<int> channels;
};

/** A format-1 file with a tempo track without notes, then one track per fixture track holding its
    name and one short note per channel. */
juce::MidiFile makeNamedTrackFile (const std::vector<FixtureTrack>& tracks);

/** A real processor with a file loaded as the browser loads it, and the plug-in's look-and-feel
    for the components under test. */
class LoadedProcessor
{
public:
    explicit LoadedProcessor (const std::vector<FixtureTrack>& tracks);
    LoadedProcessor();

    QuindleProcessor& processor() { return rig.getProcessor(); }
    QuindleState& state() { return rig.getProcessor().state; }
    LookAndFeel_BF& lookAndFeel() { return lnf; }

private:
    ProcessorRig rig;
    LookAndFeel_BF lnf;
};

/** What the track and channel panels share: the panel's name, its title in the title text on
    the left, and a "Select All" button joined on its right to a "Clear" button, both visible. */
template <typename Filter>
void expectTitleAndJoinedButtons (Filter& filter, const juce::String& name, const juce::String& title)
{
    EXPECT_EQ (filter.getName(), name);
    EXPECT_EQ (filter.getTitleLabel().getText(), title);
    EXPECT_EQ (filter.getTitleLabel().getJustificationType(),
               juce::Justification (juce::Justification::centredLeft));

    auto& selectAll = filter.getSelectAllButton();
    auto& clear = filter.getClearButton();
    EXPECT_EQ (selectAll.getButtonText(), "Select All");
    EXPECT_EQ (clear.getButtonText(), "Clear");
    EXPECT_TRUE (selectAll.isConnectedOnRight());
    EXPECT_FALSE (selectAll.isConnectedOnLeft());
    EXPECT_TRUE (clear.isConnectedOnLeft());
    EXPECT_FALSE (clear.isConnectedOnRight());
    EXPECT_TRUE (selectAll.isVisible());
    EXPECT_TRUE (clear.isVisible());
}

/** A fixture for a filter component on a loaded processor. It owns both, and takes the filter
    down (off the look-and-feel, then deleted) before the processor and its look-and-feel go, so
    no component outlives the look-and-feel it uses or the flags it listens to. */
template <typename Filter>
class FilterFixture : public ::testing::Test
{
protected:
    /** A fresh processor without a file; any filter and processor of before are taken down. */
    LoadedProcessor& load()
    {
        TearDown();
        loadedProcessor = std::make_unique<LoadedProcessor>();
        return *loadedProcessor;
    }

    /** A fresh processor with a file of these tracks loaded. */
    LoadedProcessor& load (const std::vector<FixtureTrack>& tracks)
    {
        TearDown();
        loadedProcessor = std::make_unique<LoadedProcessor> (tracks);
        return *loadedProcessor;
    }

    /** Shows a new filter in the processor's look-and-feel at this size. */
    void show (std::unique_ptr<Filter> newFilter, int width, int height)
    {
        filter = std::move (newFilter);
        filter->setLookAndFeel (&loadedProcessor->lookAndFeel());
        filter->setSize (width, height);
    }

    void TearDown() override
    {
        if (filter != nullptr)
            filter->setLookAndFeel (nullptr);
        filter.reset();
        loadedProcessor.reset();
    }

    std::unique_ptr<LoadedProcessor> loadedProcessor;
    std::unique_ptr<Filter> filter;
};
} // namespace bf::test
