#include "core/midi/TrackNames.h"

namespace bf
{

bool isAsciiText (const juce::String& text)
{
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c < 1 || c > 127)
            return false;
    }

    return true;
}

bool isAsciiText (const juce::uint8* bytes, int numBytes) noexcept
{
    for (int i = 0; i < numBytes && bytes[i] != 0; ++i)
        if (bytes[i] > 127)
            return false;

    return true;
}

juce::String getTrackName (const juce::MidiMessageSequence& track, int trackIndex)
{
    juce::String name ("Track " + juce::String (static_cast<juce::int64> (trackIndex) + 1));

    for (const auto* holder : track)
    {
        const auto& message = holder->message;

        if (message.getRawDataSize() < 2 || message.getRawData()[0] != 0xff || message.getRawData()[1] != 3)
            continue;

        // The text runs to its length or its first zero byte. It is tested as raw bytes: a name with
        // any byte of 128 or more is ignored, and such bytes never go through a text decoder.
        const auto* text = message.getMetaEventData();
        const auto length = message.getMetaEventLength();
        int used = 0;

        while (used < length && text[used] != 0)
            ++used;

        if (used > 0 && isAsciiText (text, used))
            name = juce::String (reinterpret_cast<const char*> (text), static_cast<size_t> (used));
    }

    return name;
}

} // namespace bf
