#include "core/presets/PresetManager.h"

#include "core/processor/QuindleProcessor.h"
#include "core/state/DataFolders.h"
#include "core/state/MidiFiles.h"
#include "core/state/NumberText.h"
#include "core/state/PluginConstants.h"
#include "core/state/QuindleState.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace bf
{
namespace
{
/** A name that is safe as the start of a file name in the presets folder: a plain file name (no
    separators or control characters, not "." or "..") that does not start with '~', which the
    framework would take as a home folder. Empty text passes: it only ever gets a suffix. */
bool isSafeNamePrefix (const juce::String& name)
{
    return name.isEmpty() || (isPlainFileName (name) && !name.startsWithChar ('~'));
}

/** A hidden file in the folder that does not exist yet, to write a preset into before it takes the
    preset's name. Its name is short, so that it can be made wherever the preset's own name fits,
    and does not end in the preset extension, so that the preset list never shows it. */
juce::File getUnusedSavingFile (const juce::File& folder)
{
    for (;;)
    {
        const auto number = static_cast<juce::uint32> (juce::Random::getSystemRandom().nextInt());
        const auto file = folder.getChildFile (
            ".saving-" + juce::String::toHexString (number).paddedLeft ('0', 8) + ".tmp");

        if (!file.exists() && !file.isSymbolicLink())
            return file;
    }
}
} // namespace

PresetManager::PresetManager (QuindleProcessor& processorToUse, QuindleState& stateToUse)
    : currentPresetName (stateToUse.presetName)
    , processor (&processorToUse)
    , state (&stateToUse)
{
    refreshPresetList();
}

PresetManager::~PresetManager() = default;

//==============================================================================
void PresetManager::refreshPresetList()
{
    presetFiles.clear();

    const auto folder = getPresetsFolder();

    if (!folder.isDirectory())
        return;

    const juce::String pattern = juce::String ("*") + kPresetExtension;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
    {
        const auto file = entry.getFile();

        if (file.getFileName().matchesWildcard (pattern, true))
            presetFiles.add (file);
    }

    if (presetFiles.size() >= 2)
        std::stable_sort (presetFiles.begin(), presetFiles.end(), comesBefore);
}

void PresetManager::refresh() { refreshPresetList(); }

juce::Array<juce::File> PresetManager::getPresetFiles()
{
    std::stable_sort (presetFiles.begin(), presetFiles.end(), comesBefore);
    return presetFiles;
}

bool PresetManager::presetExists (const juce::String& name) const
{
    if (!isSafeNamePrefix (name))
        return false;

    // The file of exactly that name: the file system tells names apart by letter case, and a save
    // under "pad" next to "Pad.qdl" makes a file of its own, so only the very file counts ('*' and
    // '?' are characters of the name like any other).
    return getPresetsFolder().getChildFile (name + kPresetExtension).existsAsFile();
}

juce::String PresetManager::getPresetName (int index) const
{
    if (!juce::isPositiveAndBelow (index, presetFiles.size()))
        return {};

    return getPresetNameOfFile (presetFiles.getReference (index));
}

juce::String PresetManager::getUniquePresetName() const
{
    if (!isSafeNamePrefix (currentPresetName))
        return kUntitledName;

    const auto file = getFreeChildFile (getPresetsFolder(), currentPresetName, kPresetExtension);
    const auto name = getPresetNameOfFile (file);

    if (name.containsChar ('.'))
        return kUntitledName;

    return name;
}

juce::String PresetManager::getCurrentPresetName() const { return currentPresetName; }

void PresetManager::setCurrentPresetName (const juce::String& name)
{
    currentPresetName = name;
    processor->setPresetName (name);
}

bool PresetManager::isPresetLoaded() const { return presetLoaded; }

//==============================================================================
void PresetManager::loadPreset (const juce::String& name)
{
    for (const auto& file : presetFiles)
    {
        if (getPresetNameOfFile (file) == name)
        {
            loadPresetFile (file);
            return;
        }
    }

    setCurrentPresetName (name);
}

void PresetManager::loadPresetAt (int index) { loadPresetFile (presetFiles[index]); }

void PresetManager::loadPresetFile (const juce::File& file)
{
    currentPresetFile = file;

    // A block is handed on with an int size, so a larger file cannot be a preset.
    if (file.getSize() > std::numeric_limits<int>::max())
        return;

    juce::MemoryBlock data;

    if (file == juce::File() || !file.loadFileAsData (data))
        return;

    presetLoaded = true;
    setCurrentPresetName (getPresetNameOfFile (file));
    processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));
}

void PresetManager::savePreset (const juce::String& name)
{
    const auto nameToUse = isUsablePresetName (name) ? name : getUniquePresetName();
    const auto folder = getPresetsFolder();
    const auto target = folder.getChildFile (nameToUse + kPresetExtension);

    (void) folder.createDirectory();
    setCurrentPresetName (nameToUse);

    juce::MemoryBlock block;
    processor->getStateInformation (block);

    // The preset is written whole to a hidden file beside it and only then renamed over the
    // preset's file, so a save that fails part-way (a full disk, an I/O error, a name the file
    // system refuses) leaves a preset saved before under that name exactly as it was.
    const auto savingFile = getUnusedSavingFile (folder);
    auto written = false;

    {
        juce::FileOutputStream out (savingFile);

        if (out.openedOk())
        {
            written = out.write (block.getData(), block.getSize());
            out.flush();
            written = written && out.getStatus().wasOk();
        }
    }

    // A disk that fills up may take part of the bytes without reporting an error.
    written = written && savingFile.getSize() == static_cast<juce::int64> (block.getSize());

    if (written)
    {
        // An empty folder of the preset's name is no preset; it makes way for the file as always.
        if (target.isDirectory() && !target.isSymbolicLink())
            (void) target.deleteFile();

        // Within one folder a rename replaces the old file in a single step.
        written =
            std::rename (savingFile.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    }

    if (!written)
        (void) savingFile.deleteFile();

    // Only a preset that is on disk counts as loaded: after a save the file system refused, the
    // next "Save" asks for a name instead of offering to overwrite a file that is not there.
    presetLoaded = written;
    refreshPresetList();
}

void PresetManager::resetToDefault()
{
    {
        // A host may restore a state on a thread of its own meanwhile.
        const juce::ScopedLock lock (processor->getStateLock());
        state->reset (true, true);
    }

    presetLoaded = false;
    setCurrentPresetName (kUntitledName);
}

void PresetManager::getStateXml (juce::XmlElement& element) const { element = state->createStateXml(); }

void PresetManager::loadStateXml (const juce::XmlElement* element)
{
    const juce::ScopedLock lock (processor->getStateLock());
    state->loadStateXml (element);
}

//==============================================================================
juce::String PresetManager::getPresetNameOfFile (const juce::File& file)
{
    const auto fileName = file.getFileName();
    const auto dot = fileName.lastIndexOfChar ('.');

    return dot > 0 ? fileName.substring (0, dot) : fileName;
}

bool PresetManager::isUsablePresetName (const juce::String& name)
{
    return name.isNotEmpty() && !name.containsChar ('.') && isSafeNamePrefix (name);
}

bool PresetManager::comesBefore (const juce::File& first, const juce::File& second)
{
    auto a = first.getFullPathName().getCharPointer();
    auto b = second.getFullPathName().getCharPointer();

    for (;;)
    {
        const auto ca = static_cast<juce::uint32> (juce::CharacterFunctions::toUpperCase (a.getAndAdvance()));
        const auto cb = static_cast<juce::uint32> (juce::CharacterFunctions::toUpperCase (b.getAndAdvance()));

        if (ca != cb)
            return ca < cb;

        if (ca == 0)
            return false;
    }
}

juce::File PresetManager::getFreeChildFile (const juce::File& folder,
                                            const juce::String& prefix,
                                            const juce::String& suffix)
{
    auto file = folder.getChildFile (prefix + suffix);

    if (!file.exists())
        return file;

    juce::int64 number = 1;
    auto base = prefix;

    // A name that already ends in a bracketed number counts on from it.
    if (base.trim().endsWithChar (')'))
    {
        const auto open = base.lastIndexOfChar ('(');
        const auto close = base.lastIndexOfChar (')');

        if (open > 0 && close > open && base.substring (open + 1, close).containsOnly ("0123456789"))
        {
            // Read as the framework reads a number, wrapping modulo 2^32: saved names count on as before.
            number = wrappingIntFromText (base.substring (open + 1, close));
            base = base.substring (0, open);
        }
    }

    do
    {
        ++number;
        file = folder.getChildFile (base + "(" + juce::String (number) + ")" + suffix);
    } while (file.exists());

    return file;
}

} // namespace bf
