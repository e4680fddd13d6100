#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** A float parameter that holds its real value (a bank number, a size in beats, a sample rate)
    rather than a value between 0 and 1. It keeps the value inside [minimum, maximum], or wraps
    values at or above the maximum back into [minimum, maximum) when wrap is on, and sends a
    change message whenever the stored value changes.

    The value, minimum and maximum are atomics so that the audio and host threads may read them
    while the message thread changes them. */
class NonNormalisedParameterFloat : public juce::AudioProcessorParameterWithID, public juce::ChangeBroadcaster
{
public:
    NonNormalisedParameterFloat (const juce::String& parameterID,
                                 const juce::String& parameterName,
                                 const juce::String& parameterLabel,
                                 float minimumValue,
                                 float maximumValue,
                                 float intervalValue,
                                 float defaultValueToUse,
                                 bool shouldWrap);
    ~NonNormalisedParameterFloat() override;

    /** The raw value. */
    float getValue() const override;
    /** Stores the constrained value (through setRawValue). */
    void setValue (float newValue) override;
    /** The constrained default given to the constructor. */
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    /** Always empty: the label is kept but never shown. */
    juce::String getLabel() const override;
    /** The value as text; the whole text is returned whatever maximumStringLength asks for. */
    juce::String getText (float value, int maximumStringLength) const override;
    /** The number in the text, not constrained (setValue constrains it). */
    float getValueForText (const juce::String& text) const override;

    /** Stores the value as given, without constraining it; sends a change message when it differs
        from the stored value (a NaN on either side counts as different). */
    virtual void setRawValue (float newValue);

    /** The value this parameter would store for v: see the class description. NaN gives the
        default; +infinity on a wrapping parameter gives the minimum. */
    float constrain (float v) const;

    /** Moves the maximum (and the minimum down with it when it lies above), then re-constrains the
        current value, which sends a change message if that moved it. */
    void setMaximum (float newMaximum);

    float getMinimum() const noexcept { return minimum.load(); }
    float getMaximum() const noexcept { return maximum.load(); }
    /** The step the editor's widgets use; the parameter itself never snaps to it. */
    float getInterval() const noexcept { return interval; }
    bool isWrapping() const noexcept { return wrap; }

private:
    std::atomic<float> minimum;
    std::atomic<float> maximum;
    const float interval;
    std::atomic<float> value{ 0.0f };
    float defaultValue{ 0.0f };
    const bool wrap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NonNormalisedParameterFloat)
};
