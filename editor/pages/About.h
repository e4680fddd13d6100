#pragma once

#include "editor/pages/LinkPage.h"
#include "editor/pages/WebLinks.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
class QuindleProcessor;

/** The about page, laid over the whole editor: the title, the product name and version, three
    link buttons (from the top: the user manual, the tutorial videos, the maker's site), and the
    logo with the product name below the panel. Its close button hides it. */
class About final : public LinkPage
{
public:
    explicit About (QuindleProcessor& processor, const WebLinks& links = WebLinks::configured());

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getVersionLine() noexcept { return versionLine; }
    juce::Button& getSiteButton() noexcept { return *siteButton; }
    juce::Button& getVideosButton() noexcept { return *videosButton; }
    juce::Button& getManualButton() noexcept { return *manualButton; }

    /** Where the logo and the product name are drawn, for a page of the given width. */
    static juce::Rectangle<int> logoBounds (int pageWidth);
    static juce::Rectangle<int> productNameBounds (int pageWidth);

private:
    juce::Label versionLine;
    juce::Button* siteButton = nullptr;
    juce::Button* videosButton = nullptr;
    juce::Button* manualButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (About)
};
} // namespace bf
