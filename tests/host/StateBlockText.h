#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <optional>

namespace bf::host
{

/** What a state made by the host holds; every attribute left out takes the plug-in's default. */
struct StateSettings
{
    juce::MemoryBlock midiFile; // the bytes of a Standard MIDI File, or none
    juce::String midiPath;      // where the file once was; need not exist
    juce::String presetName = "Untitled";
    double sliceSize = 4.0; // beats
    bool internalSound = true;
    std::array<bool, 16> channels{}; // MIDI channel i + 1 sounds
};

/** The plug-in's state as the host writes it without the plug-in's help, in the plug-in's own
    layout: the element "Quindle" with its attributes, the MIDI file as decimal text (every byte
    as a number, blank-separated, followed by " 0 0") with its byte count, and the binary block
    around the element ("VC2!", the text length as a little-endian 32-bit number, the element on
    one line of UTF-8 without an XML declaration, a 0 byte). */
namespace StateBlockText
{
/** "77 84 104 100 0 0" for the bytes 77, 84, 104, 100. */
juce::String decimalText (const juce::MemoryBlock& bytes);

/** The element for the settings. */
std::unique_ptr<juce::XmlElement> makeElement (const StateSettings& settings);

/** The block around an element. */
juce::MemoryBlock makeBlock (const juce::XmlElement& element);

/** makeBlock (makeElement (settings)). */
juce::MemoryBlock makeBlock (const StateSettings& settings);

/** Reads a block the plug-in wrote, adding every deviation from the layout above to `problems`
    (magic, length field, final 0 byte, an XML declaration, line breaks, the element's tag). */
std::unique_ptr<juce::XmlElement> readBlock (const juce::MemoryBlock& block, juce::StringArray& problems);

/** The MIDI file bytes of an element's decimal text and count; adds to `problems` when the text
    and the count disagree or a number is not a byte. */
std::optional<juce::MemoryBlock> midiBytesOf (const juce::XmlElement& element, juce::StringArray& problems);
} // namespace StateBlockText

} // namespace bf::host
