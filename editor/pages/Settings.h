#pragma once

#include "editor/pages/SettingsComponents.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
class QuindleProcessor;

/** The settings page, laid over the whole editor: the title, the options in a viewport on the
    panel (which never needs to scroll within the editor's size limits), and a close button that
    hides the page. Its frame is shared with the about and contact pages, with a second line
    near the panel's lower edge. */
class Settings final : public juce::Component, private juce::Button::Listener
{
public:
    explicit Settings (QuindleProcessor& processor);
    ~Settings() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getTitle() noexcept { return title; }
    SettingsComponents& getContent() noexcept { return content; }
    juce::Button& getCloseButton() noexcept { return *closeButton; }
    juce::Viewport& getViewport() noexcept { return viewport; }

private:
    void buttonClicked (juce::Button*) override;

    juce::Label title;
    SettingsComponents content;
    std::unique_ptr<juce::Button> closeButton;
    juce::Viewport viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Settings)
};
} // namespace bf
