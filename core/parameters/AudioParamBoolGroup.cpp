/*
 * Owns a numbered run of shared bool parameters and relays their change messages. The constructor
 * builds the flags and registers the group as a listener on each, so every change message from a
 * flag makes the group send one of its own. The destructor unregisters because other holders may
 * keep the flags alive. State goes to and from XML, one attribute per flag, through
 * ParameterFunctions.
 */
#include "core/parameters/AudioParamBoolGroup.h"

#include "core/parameters/ParameterFunctions.h"

namespace bf
{
AudioParamBoolGroup::AudioParamBoolGroup (int countToUse,
                                          const juce::String& idPrefixToUse,
                                          const juce::String& namePrefixToUse,
                                          bool defaultValueToUse)
    : count (countToUse)
    , idPrefix (idPrefixToUse)
    , namePrefix (namePrefixToUse)
    , defaultValue (defaultValueToUse)
{
    createParameters();
}

AudioParamBoolGroup::~AudioParamBoolGroup()
{
    // The flags may outlive the group (they are shared), so it must stop listening to them.
    for (auto& flag : flags)
        flag->removeChangeListener (this);
}

void AudioParamBoolGroup::createParameters()
{
    // Detaches from any flags held before, so that a repeated call leaves no registration on flags
    // that other owners may still keep.
    for (auto& flag : flags)
        flag->removeChangeListener (this);

    flags.clear();

    for (int i = 0; i < count; ++i)
    {
        const auto name = indexedName (namePrefix, i);
        const auto id = indexedName (idPrefix, i);
        auto flag =
            std::make_shared<AudioParameterBoolChangeBroadcaster> (id, name, defaultValue, juce::String());
        flag->addChangeListener (this);
        flags.push_back (std::move (flag));
    }
}

void AudioParamBoolGroup::setAll (bool newState)
{
    for (auto& flag : flags)
        flag->switchTo (newState);
}

void AudioParamBoolGroup::saveToXml (juce::XmlElement& xml) const
{
    for (const auto& flag : flags)
        ParameterFunctions::saveParameter (xml, *flag);
}

void AudioParamBoolGroup::loadFromXml (const juce::XmlElement& xml)
{
    for (auto& flag : flags)
        ParameterFunctions::loadParameter (xml, *flag);
}

void AudioParamBoolGroup::changeListenerCallback (juce::ChangeBroadcaster*) { sendChangeMessage(); }

// Returns a copy of the shared pointer, which takes a share; isFlagOn avoids that.
std::shared_ptr<AudioParameterBoolChangeBroadcaster> AudioParamBoolGroup::getFlag (int index) const
{
    if (index < 0 || index >= static_cast<int> (flags.size()))
        return nullptr;

    return flags[static_cast<size_t> (index)];
}

juce::String AudioParamBoolGroup::indexedName (const juce::String& prefix, int index)
{
    return prefix + juce::String (index);
}
bool AudioParamBoolGroup::isFlagOn (int index) const noexcept
{
    if (index < 0 || index >= static_cast<int> (flags.size()))
        return false;

    // A raw pointer read, so the reference count is untouched.
    const auto* flag = flags[static_cast<size_t> (index)].get();
    return flag != nullptr && isOn (*flag);
}

} // namespace bf
