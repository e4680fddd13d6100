#pragma once

#include "core/parameters/AudioParameterBoolChangeBroadcaster.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace bf
{
/** A numbered run of on/off flags (IDs prefix0, prefix1, ...) that passes every change message
    of any member on as a change message of its own. The flags are shared: others may hold
    further pointers to them; the group listens to them for as long as it lives. */
class AudioParamBoolGroup : public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    /** The run of flags, index 0 first. */
    using FlagArray = std::vector<std::shared_ptr<AudioParameterBoolChangeBroadcaster>>;

    AudioParamBoolGroup (int count,
                         const juce::String& idPrefix,
                         const juce::String& namePrefix,
                         bool defaultValue);
    ~AudioParamBoolGroup() override;

    /** Switches every flag, index 0 first; each flag whose state changes sends a change message. */
    void setAll (bool newState);

    /** One attribute per flag, named by its ID, holding 0 or 1 as the state XML writes numbers. */
    void saveToXml (juce::XmlElement& xml) const;

    /** Sets each flag from its attribute (or its default when absent) without any change message. */
    void loadFromXml (const juce::XmlElement& xml);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    int getCount() const noexcept { return count; }
    /** The flag at the index (0 to getCount() - 1), or nullptr outside that range. */
    std::shared_ptr<AudioParameterBoolChangeBroadcaster> getFlag (int index) const;
    std::shared_ptr<AudioParameterBoolChangeBroadcaster> operator[] (int index) const
    {
        return getFlag (index);
    }
    /** The flags themselves, for widgets that show or switch the whole run; the array lives as
        long as the group. */
    const FlagArray& getFlags() const noexcept { return flags; }

    /** Whether the flag at the index exists and is on. Reads the flag in place, without taking a
        share of it, so the audio thread can ask per event at no reference-count cost. */
    bool isFlagOn (int index) const noexcept;

    const juce::String& getIdPrefix() const noexcept { return idPrefix; }
    const juce::String& getNamePrefix() const noexcept { return namePrefix; }
    bool getDefaultValue() const noexcept { return defaultValue; }

    /** The prefix followed by the index in decimal, no separator: ("track", 3) -> "track3". */
    static juce::String indexedName (const juce::String& prefix, int index);

private:
    void createParameters();

    FlagArray flags;
    int count;
    juce::String idPrefix;
    juce::String namePrefix;
    bool defaultValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioParamBoolGroup)
};
} // namespace bf
