#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** A slider bound to a parameter (not owned; it must outlive the slider). Moving the slider sets
    the parameter; every 33 ms the slider takes the parameter's value unless a mouse button is held
    down over it. A drag is one change gesture of the parameter. The text box shows and reads the
    parameter's own texts; a label above the slider shows the parameter's name.

    The range is the parameter's own for both kinds of float parameter, else 0 to 1. With
    notifyListeners the parameter's listeners are told of every value the slider sets. */
class ParameterSlider : public juce::Slider, private juce::Timer
{
public:
    explicit ParameterSlider (juce::AudioProcessorParameter& parameterToUse,
                              bool notifyListenersToUse = false);
    ~ParameterSlider() override;

    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
    double snapValue (double attemptedValue, DragMode dragMode) override;

    /** Takes the parameter's value (without notification) when it differs from the slider's, unless
        a mouse button is held down over the slider itself. */
    void updateFromParameter();

    juce::Label& getSliderLabel() noexcept { return sliderLabel; }

private:
    void timerCallback() override;

    juce::AudioProcessorParameter* parameter;
    juce::Label sliderLabel;
    juce::LookAndFeel_V4 sliderLabelLookAndFeel;
    bool notifyListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterSlider)
};
} // namespace bf
