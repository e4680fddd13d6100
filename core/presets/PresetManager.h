#pragma once

#include "core/state/DecimalText.h"

#include <juce_core/juce_core.h>

#include <limits>

namespace bf
{

class QuindleProcessor;
class QuindleState;

/** The user's presets: files in the presets folder, one per preset, named after the preset with
    the extension ".qdl", each holding exactly the bytes of the host state block.

    The manager lists them, tells whether one exists, proposes a free name, saves the current state
    under a name, loads a preset back through the processor's state restore, and remembers the
    current preset name and whether the current settings came from a preset file. It also hands
    the processor the state element for the host's state save.

    A preset name becomes a file name, so only a plain name is ever used as one: a name that is
    empty, holds a dot, a '/' or '\\' or a control character, or starts with '~' (a home folder)
    is replaced by a unique name, as the save of a dotted name is. The one exception is saving
    over a preset whose file is there under that very name (a preset "v1.2" loaded from
    "v1.2.qdl"): a plain name with a dot is used for its own file. No call reads, writes or deletes
    anything outside the presets folder because of a name.

    A preset file may come from anyone, so it is read only when it is a regular file of at most
    kMaxPresetFileBytes bytes: a folder, a named pipe, a socket, a device or a larger file is
    refused without reading it and without waiting, and leaves the state as it was.

    Every call but getStateXml runs on the message thread. getStateXml may run on a host thread at
    the same time as a preset save calls it on the message thread: it keeps nothing of its own and
    builds a new element per call. */
class PresetManager
{
public:
    /** What a load did. */
    enum class LoadResult
    {
        loaded,         ///< the file was read and handed to the state restore
        notListed,      ///< no listed preset has that name: only the current name changed
        missing,        ///< the listed file is not there any more
        notRegularFile, ///< a folder, pipe, socket or device: refused unread
        tooLarge,       ///< more than kMaxPresetFileBytes: refused unread
        unreadable      ///< the file system refused to read it
    };

    /** What a save did. */
    struct SaveResult
    {
        /** True when the preset's file holds the state whole. */
        bool saved = false;
        /** The name the preset was saved under (or that the save tried): the name asked for, or
            the unique name that replaced a name that cannot be a preset's file name. */
        juce::String name;
        /** Why the file could not be written, when it was not. */
        juce::String error;
    };

    /** Takes the current preset name from the state and scans the presets folder. */
    PresetManager (QuindleProcessor& processor, QuindleState& state);
    ~PresetManager();

    //==============================================================================
    /** Rescans the presets folder: every file directly inside it whose name matches "*.qdl"
        (letters in any case), sorted. */
    void refreshPresetList();
    /** The same as refreshPresetList. */
    void refresh();

    /** A copy of the listed preset files, sorted. */
    juce::Array<juce::File> getPresetFiles();

    /** True when the presets folder holds a file named exactly name + ".qdl" (letter case counts;
        '*' and '?' are plain characters). A name that can never be a preset's gives false. */
    bool presetExists (const juce::String& name) const;

    /** The preset name of the listed file at the index, or empty text outside the list. */
    juce::String getPresetName (int index) const;

    /** A name under which a new preset can be saved: the current name when no preset of that name
        exists, else the current name with the next free number in brackets (Pad -> Pad(2),
        Pad(7) -> Pad(8)); "Untitled" when that name holds a dot or the current name is not a
        plain name. */
    juce::String getUniquePresetName() const;

    juce::String getCurrentPresetName() const;
    /** The current preset name and the state's preset name both become the name. */
    void setCurrentPresetName (const juce::String& name);

    /** True when the current settings were last saved to or loaded from a preset file. */
    bool isPresetLoaded() const;

    /** Loads the listed preset of exactly that name (letter case counts); when none is listed, only
        the current name changes. A file that is refused or cannot be read changes nothing. */
    LoadResult loadPreset (const juce::String& name);
    /** Loads the listed preset at the index; outside the list nothing is loaded. */
    LoadResult loadPresetAt (int index);

    /** Saves the current state as a preset under the name (or a unique name when the name cannot
        be used), replacing a preset of that name, then rescans. The current name becomes the name
        used in any case; the loaded flag is set only when the file was written whole. The bytes
        go to a hidden file in the presets folder first, which replaces the preset's file only
        once it is complete: a save that fails leaves an earlier preset of that name as it was
        and removes what it began. */
    SaveResult savePreset (const juce::String& name);

    /** True when savePreset would save under this very name: a plain name without a dot, or the
        name of a preset whose file is there under exactly that name. */
    bool canSaveUnder (const juce::String& name) const;

    /** Back to a fresh state without a preset: the state reset, the loaded flag cleared and the
        current name "Untitled". */
    void resetToDefault();

    /** Makes element a copy of the state's current element. */
    void getStateXml (juce::XmlElement& element) const;

    /** Applies the element to the state. */
    void loadStateXml (const juce::XmlElement* element);

    //==============================================================================
    /** The preset name of a file: its name up to the last dot when at least one character comes
        before that dot, else its whole name (a file named .qdl alone has the preset name .qdl). */
    static juce::String getPresetNameOfFile (const juce::File& file);

    /** True when the name can be used as a preset's file name (see the class description). */
    static bool isUsablePresetName (const juce::String& name);

    /** The order of the list: the full paths compared character by character, each character
        upper-cased first (Pad 2.qdl, Pad.qdl, Pad2.qdl, Pad_2.qdl; 10.qdl before 9.qdl;
        b.qdl before _c.qdl). */
    static bool comesBefore (const juce::File& first, const juce::File& second);

    /** The child prefix + suffix of the folder when nothing exists there; otherwise prefix(n) +
        suffix with the first free n from 2, or counting on from a bracketed number that prefix
        already ends in. */
    static juce::File
        getFreeChildFile (const juce::File& folder, const juce::String& prefix, const juce::String& suffix);

    static constexpr const char* kPresetExtension = ".qdl";

    /** The largest preset file that is read. A preset holds the state block, so the bound comes
        from the largest state the plug-in writes:
        - the MIDI file as decimal text: at most kMaxMidiFileBytes bytes (the most the file reader
          and the state restore take), each as at most three digits and a blank, and " 0 0";
        - everything else: 133 numbers and flags of under 40 characters each with their names, two
          folder paths (at most 4096 bytes each on Linux, at most 6 characters per byte once escaped
          for XML), the preset name (a file name, at most 255 bytes) and the element's own text:
          well under 64 KiB, which the 1 MiB allowance covers many times over;
        - the block's frame: the 4-byte magic, the 4-byte length and the closing zero.
        A state whose MIDI text is longer cannot be restored whole anyway: the restore reads no more
        than kMaxMidiFileBytes bytes of it. Every preset the plug-in saves from a file it could
        read is therefore below the bound, which keeps a hostile file from costing more than that
        in memory and time. */
    static constexpr juce::int64 kMaxPresetFileBytes =
        9 + (4 * static_cast<juce::int64> (kMaxMidiFileBytes) + 4) + (1 << 20);
    static_assert (kMaxPresetFileBytes <= std::numeric_limits<int>::max(),
                   "a state block reaches the state restore with an int size");

private:
    LoadResult loadPresetFile (const juce::File& file);

    bool presetLoaded = false;
    juce::File currentPresetFile;
    juce::Array<juce::File> presetFiles;
    juce::String currentPresetName;
    QuindleProcessor* processor;
    QuindleState* state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};

} // namespace bf
