#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace bf
{
/** What the about and contact pages have in common: laid over the whole editor, a title at the
    top, a close button that hides the page, and a column of link buttons of one size, centred
    across the page, each opening its web address when clicked. */
class LinkPage : public juce::Component, private juce::Button::Listener
{
public:
    ~LinkPage() override;

    /** Places the close button, the title and the links; a page with parts of its own places them
        after calling this. */
    void resized() override;

    juce::Label& getTitle() noexcept { return title; }
    juce::Button& getCloseButton() noexcept { return *closeButton; }

protected:
    /** A page with this title whose links are the given size. */
    LinkPage (const juce::String& titleText, int linkWidth, int linkHeight);

    /** Adds a link button with the name and icon, centred at the height centreY, that opens the
        address; gives the button. */
    juce::Button&
        addLink (const juce::String& name, const juce::Path& icon, const juce::URL& address, int centreY);

    /** Called when a link is clicked, before its address opens. */
    virtual void linkClicked (juce::Button&) {}

private:
    struct Link
    {
        std::unique_ptr<juce::DrawableButton> button;
        juce::URL address;
        int centreY;
    };

    void buttonClicked (juce::Button*) override;

    std::unique_ptr<juce::Button> closeButton;
    juce::Label title;
    std::vector<Link> linkButtons;
    int linkWidth;
    int linkHeight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LinkPage)
};
} // namespace bf
