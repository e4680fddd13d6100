/*
 * Writes the plug-in state as the attributes of one XML element and reads it back into the state
 * object. createStateXml writes the name and version, then the parameter table in two runs with
 * the MIDI and preset attributes between them, then the track and channel flags. loadStateXml
 * ignores any element without the state tag (compared ignoring case). It loads the MIDI attributes
 * first, then the folder, preset and parameters, then the flags, and calls reloadMidi last.
 */
#include "core/state/StateXml.h"

#include "core/parameters/ParameterFunctions.h"
#include "core/state/NumberText.h"
#include "core/state/ParameterTable.h"
#include "core/state/PluginConstants.h"
#include "core/state/QuindleState.h"

namespace bf
{

int readIntAttribute (const juce::XmlElement& xml, const juce::String& name, int fallback)
{
    // A present attribute, even an empty one, is parsed rather than replaced by the fallback.
    return xml.hasAttribute (name) ? wrappingIntFromText (xml.getStringAttribute (name)) : fallback;
}

//==============================================================================
juce::XmlElement QuindleState::createStateXml() const
{
    juce::XmlElement xml (stateTag);

    xml.setAttribute ("name", kPluginName);
    xml.setAttribute ("version", kPluginVersionText);

    // The first kParametersBeforeMidiAttributes rows of the table are written before the MIDI
    // attributes and the rest after, so the element's attributes keep that order.
    for (size_t i = 0; i < kParametersBeforeMidiAttributes; ++i)
        ParameterFunctions::saveParameter (xml, *parameterOf (*this, kParameterTable[i]));

    ParameterFunctions::saveString (xml, midiPath, "midiPath");
    ParameterFunctions::saveString (xml, midiBinaryDataString, "midiBinaryDataString");
    xml.setAttribute ("midiBinaryDataSize", midiBinaryDataSize);
    ParameterFunctions::saveString (xml, lastBrowsedDirectory.getFullPathName(), "lastBrowsedDirectory");
    ParameterFunctions::saveString (xml, presetName, "presetName");
    // Stored as 1 or 0; loadStateXml reads it back with getBoolAttribute.
    xml.setAttribute ("presetWasLeftEdited", presetWasLeftEdited ? 1 : 0);

    for (size_t i = kParametersBeforeMidiAttributes; i < kParameterTable.size(); ++i)
        ParameterFunctions::saveParameter (xml, *parameterOf (*this, kParameterTable[i]));

    trackFlags.saveToXml (xml);
    channelFlags.saveToXml (xml);

    return xml;
}

void QuindleState::loadStateXml (const juce::XmlElement* xml)
{
    // A null element or one with another tag leaves the whole state untouched.
    if (xml == nullptr || !xml->getTagName().equalsIgnoreCase (stateTag))
        return;

    loadMidiAttributes (xml);

    if (xml->hasAttribute ("lastBrowsedDirectory"))
    {
        // A folder is a full path; anything else (a path of another system, say) names no folder.
        const auto path = xml->getStringAttribute ("lastBrowsedDirectory");
        lastBrowsedDirectory = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    }
    else
    {
        // Only an element without the attribute falls back to the factory folder; an empty value
        // is not a full path, so it names no folder.
        lastBrowsedDirectory = factoryMidiFolder;
    }

    ParameterFunctions::loadString (*xml, presetName, "presetName", kUntitledName);
    presetWasLeftEdited = xml->getBoolAttribute ("presetWasLeftEdited", kPresetWasLeftEditedDefault);

    // Every row is read here in table order, whichever side of the MIDI attributes it was written
    // on.
    for (const auto& row : kParameterTable)
        ParameterFunctions::loadParameter (*xml, *parameterOf (*this, row));

    trackFlags.loadFromXml (*xml);
    channelFlags.loadFromXml (*xml);

    // Runs only after the MIDI data, parameters and flags are all in place.
    reloadMidi (false);
}

void QuindleState::loadMidiAttributes (const juce::XmlElement* xml)
{
    if (xml == nullptr || !xml->getTagName().equalsIgnoreCase (stateTag))
        return;

    ParameterFunctions::loadString (*xml, midiPath, "midiPath", {});
    ParameterFunctions::loadString (*xml, midiBinaryDataString, "midiBinaryDataString", {});
    midiBinaryDataSize = readIntAttribute (*xml, "midiBinaryDataSize", 0);

    // With no data string or a size below 1, sourceMidiFile keeps whatever it held before.
    if (midiBinaryDataString.isNotEmpty() && midiBinaryDataSize >= 1)
        sourceMidiFile = midiFileFromDataString (midiBinaryDataString, midiBinaryDataSize);
}

} // namespace bf
