/*
 * Prints a report for each plug-in file named on the command line: its description, buses and MIDI
 * support, its VST2 ID or VST3 controller identity, and the outcome of a short run of audio
 * blocks. Each file is loaded, instantiated, processed through a BlockRunner and then destroyed,
 * with the message loop settled before the next one.
 */
#include "tests/host/InfoCommand.h"

#include "tests/host/BlockRunner.h"
#include "tests/host/CommandLine.h"
#include "tests/host/FormatState.h"
#include "tests/host/HostSession.h"
#include "tests/host/Vst3ClassId.h"

#include <iostream>

namespace bf::host
{

namespace
{
juce::String yesNo (bool value) { return value ? "yes" : "no"; }

/** A 32-bit plug-in code as its four characters when they are printable, and in hex. */
juce::String describeCode (juce::uint32 code)
{
    juce::String chars;

    // Reads the code from its high byte down, so 0x41424344 prints as 'ABCD' (0x41424344).
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const auto c = (char) ((code >> shift) & 0xff);

        // Any unprintable byte gives the hex form alone, with no character part.
        if (c < 0x20 || c > 0x7e)
            return hex32 (code);

        chars << juce::String::charToString ((juce::juce_wchar) c);
    }

    return "'" + chars + "' (" + hex32 (code) + ")";
}

void printField (const juce::String& label, const juce::String& value)
{
    // The label with its colon is padded to 16 characters so the values line up in one column.
    std::cout << "  " << (label + ":").paddedRight (' ', 16) << value << "\n";
}

bool describePlugin (HostSession& session, const juce::File& file)
{
    juce::String error;
    const auto plugin = session.load (file, error);

    if (!plugin.has_value())
    {
        std::cout << "FAILED to load " << file.getFullPathName() << ": " << error << "\n";
        return false;
    }

    const auto& description = plugin->description;
    std::cout << plugin->getKindName() << "  " << file.getFullPathName() << "\n";
    // JUCE's VST2 host names a plug-in after its file; the plug-in's own name is its effect name.
    printField ("name", plugin->kind == PluginKind::vst2 ? description.descriptiveName : description.name);
    printField ("vendor", description.manufacturerName);
    printField ("version", description.version);
    printField ("category", description.category);
    printField ("instrument", yesNo (description.isInstrument));

    // 16 blocks of 512 samples make 8192 samples, about 0.17 s at 48 kHz.
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int blocks = 16;
    auto instance = session.createInstance (*plugin, sampleRate, blockSize, error);

    if (instance == nullptr)
    {
        std::cout << "  FAILED to create an instance: " << error << "\n";
        return false;
    }

    printField ("MIDI",
                "in " + yesNo (instance->acceptsMidi()) + ", out " + yesNo (instance->producesMidi()));
    printField ("channels",
                juce::String (instance->getTotalNumInputChannels()) + " in, "
                    + juce::String (instance->getTotalNumOutputChannels()) + " out");

    juce::StringArray buses;

    // Inputs are listed before outputs; a bus index that yields no bus is skipped.
    for (const auto isInput : { true, false })
        for (int i = 0; i < instance->getBusCount (isInput); ++i)
            if (const auto* bus = instance->getBus (isInput, i))
                buses.add ((isInput ? "in \"" : "out \"") + bus->getName() + "\" "
                           + bus->getCurrentLayout().getDescription());

    printField ("buses", buses.joinIntoString (", "));

    if (plugin->kind == PluginKind::vst2)
    {
        printField ("VST2 ID", describeCode ((juce::uint32) description.uniqueId));
    }
    else if (const auto controller = queryControllerClassId (*instance))
    {
        printField ("controller", toHex (*controller));

        // A class ID derived from a VST2 identity holds the VST2 ID in its bytes 3 to 6; the
        // processor class derived from that ID must be the one the description names.
        const auto& id = *controller;
        // Bytes 3 to 6 are read big-endian, so bytes 0x12 0x34 0x56 0x78 give 0x12345678.
        const auto vst2Id = ((juce::uint32) id[3] << 24) | ((juce::uint32) id[4] << 16)
                            | ((juce::uint32) id[5] << 8) | (juce::uint32) id[6];
        const auto processor = classIdReplacingVst2 (vst2Id, description.name, false);
        // Prints "yes" only when the processor class derived from that ID maps back to the unique
        // ID in the description; any mismatch prints "no".
        const bool replacesVst2 = descriptionUniqueIdFor (processor) == description.uniqueId;
        printField ("replaces VST2", replacesVst2 ? "yes, " + describeCode (vst2Id) : juce::String ("no"));
    }

    // The script spans all 16 blocks, so notes are played across the whole run.
    const auto script = NoteScript::playing ((juce::int64) blockSize * blocks);
    int eventsIn = 0;
    int eventsOut = 0;
    juce::StringArray audio;
    {
        BlockRunner runner (*instance, sampleRate, blockSize);

        for (int i = 0; i < blocks; ++i)
        {
            const auto result = runner.process (blockSize, script);
            eventsIn += result.midiEventsIn;
            eventsOut += result.midiOut.getNumEvents();
            // Only distinct block summaries are kept, so a run where every block sounds the same
            // prints one entry, and several are joined with "/".
            audio.addIfNotAlreadyThere (toString (result.audio));
        }
    }

    printField ("processed",
                juce::String (blocks) + " blocks of " + juce::String (blockSize) + " samples at "
                    + juce::String (sampleRate, 0) + " Hz, " + juce::String (eventsIn) + " MIDI events in, "
                    + juce::String (eventsOut) + " out, audio " + audio.joinIntoString ("/"));

    // Destroys the instance first, then runs the loop so its deferred releases finish before the
    // next file is loaded.
    instance.reset();
    HostSession::settle();
    return true;
}
} // namespace

int runInfoCommand (const juce::StringArray& args)
{
    if (args.isEmpty())
        return kUsageError;

    HostSession session;
    bool allLoaded = true;

    // describePlugin is called before the && test, so a failed file does not stop the rest from
    // being described; relative paths are resolved against the working directory.
    for (const auto& path : args)
        allLoaded = describePlugin (session, juce::File::getCurrentWorkingDirectory().getChildFile (path))
                    && allLoaded;

    std::cout.flush();
    // Exits with 1 if any file failed to load or instantiate.
    return allLoaded ? 0 : 1;
}

} // namespace bf::host
