#pragma once

#include <juce_core/juce_core.h>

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
    is replaced by a unique name, as the save of a dotted name is. No call reads, writes or
    deletes anything outside the presets folder because of a name.

    Every call but getStateXml runs on the message thread. getStateXml may run on a host thread at
    the same time as a preset save calls it on the message thread: it keeps nothing of its own and
    builds a new element per call. */
class PresetManager
{
public:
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
        the current name changes. */
    void loadPreset (const juce::String& name);
    /** Loads the listed preset at the index; outside the list nothing is loaded. */
    void loadPresetAt (int index);

    /** Saves the current state as a preset under the name (or a unique name when the name cannot
        be used), replacing a preset of that name, then rescans. The current name becomes the name
        used in any case; the loaded flag is set only when the file was written whole. The bytes
        go to a hidden file in the presets folder first, which replaces the preset's file only
        once it is complete: a save that fails leaves an earlier preset of that name as it was
        and removes what it began. */
    void savePreset (const juce::String& name);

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

private:
    void loadPresetFile (const juce::File& file);

    bool presetLoaded = false;
    juce::File currentPresetFile;
    juce::Array<juce::File> presetFiles;
    juce::String currentPresetName;
    QuindleProcessor* processor;
    QuindleState* state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};

} // namespace bf
