#include "editor/look/JuraTypeface.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <thread>
#include <vector>

namespace
{
TEST (JuraTypeface, IsTheEmbeddedJuraRegular)
{
    const auto typeface = bf::getJuraTypeface();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Jura");
    EXPECT_EQ (typeface->getName(), bf::kFontName);
    EXPECT_EQ (typeface->getStyle(), "Regular");

    // Real outlines: the letter "W" of the embedded font has a shape.
    juce::Path glyphs;
    juce::GlyphArrangement arrangement;
    arrangement.addLineOfText (juce::Font (typeface), "W", 0.0f, 20.0f);
    arrangement.createPath (glyphs);
    EXPECT_FALSE (glyphs.isEmpty());
}

TEST (JuraTypeface, EveryCallSharesOneTypeface)
{
    const auto first = bf::getJuraTypeface();
    const auto second = bf::getJuraTypeface();
    EXPECT_EQ (first.get(), second.get());
}

// ctest runs every test in a process of its own, so here the threads make the first calls.
TEST (JuraTypeface, ThreadsAskingAtOnceGetTheSameTypeface)
{
    std::vector<const juce::Typeface*> seen (8, nullptr);
    std::vector<std::thread> threads;

    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&seen, i] { seen[i] = bf::getJuraTypeface().get(); });

    for (auto& thread : threads)
        thread.join();

    const auto* expected = bf::getJuraTypeface().get();
    ASSERT_NE (expected, nullptr);
    for (const auto* typeface : seen)
        EXPECT_EQ (typeface, expected);
}
// The shared typeface is released while the framework shuts down, before its leak counters are
// torn down: a run that has drawn text in Jura ends without a leak report about the typeface or
// its glyphs. The run is this test binary again, limited to one test that draws a glyph.
TEST (JuraTypefaceLifetime, ARunThatDrewJuraEndsWithoutTypefaceLeaks)
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    juce::ChildProcess run;
    ASSERT_TRUE (run.start (
        juce::StringArray{ self.getFullPathName(), "--gtest_filter=JuraTypeface.IsTheEmbeddedJuraRegular" },
        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));

    const auto output = run.readAllProcessOutput();
    ASSERT_TRUE (run.waitForProcessToFinish (60000));
    EXPECT_EQ (run.getExitCode(), 0u) << output;
    ASSERT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;

    for (const auto& line : juce::StringArray::fromLines (output))
    {
        if (line.contains ("Leaked objects detected"))
        {
            EXPECT_FALSE (line.contains ("GlyphInfo") || line.contains ("Typeface")
                          || line.contains ("FTFace"))
                << line;
        }
    }
}
} // namespace
