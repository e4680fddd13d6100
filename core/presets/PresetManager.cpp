#include "core/presets/PresetManager.h"

#include "core/processor/QuindleProcessor.h"
#include "core/state/DataFolders.h"
#include "core/state/MidiFiles.h"
#include "core/state/NumberText.h"
#include "core/state/PluginConstants.h"
#include "core/state/QuindleState.h"
#include "platform/SafeFiles.h"

#include <algorithm>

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
PresetManager::LoadResult PresetManager::loadPreset (const juce::String& name)
{
    for (const auto& file : presetFiles)
        if (getPresetNameOfFile (file) == name)
            return loadPresetFile (file);

    setCurrentPresetName (name);
    return LoadResult::notListed;
}

PresetManager::LoadResult PresetManager::loadPresetAt (int index)
{
    return loadPresetFile (presetFiles[index]);
}

PresetManager::LoadResult PresetManager::loadPresetFile (const juce::File& file)
{
    currentPresetFile = file;

    // Someone else's preset may be anything with the extension: it is read only when it is a
    // regular file of a size the plug-in can have written, and nothing changes when it is not.
    juce::MemoryBlock data;

    switch (platform::readRegularFile (file, kMaxPresetFileBytes, data))
    {
        case platform::FileReadStatus::read:
            break;
        case platform::FileReadStatus::missing:
            return LoadResult::missing;
        case platform::FileReadStatus::notRegularFile:
            return LoadResult::notRegularFile;
        case platform::FileReadStatus::tooLarge:
            return LoadResult::tooLarge;
        case platform::FileReadStatus::unreadable:
            return LoadResult::unreadable;
    }

    presetLoaded = true;
    setCurrentPresetName (getPresetNameOfFile (file));
    processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));
    return LoadResult::loaded;
}

bool PresetManager::canSaveUnder (const juce::String& name) const
{
    // A dotted name is kept from new files, but saving over a preset's own file under its own
    // name does what the user asked: a preset loaded from "v1.2.qdl" is saved back there.
    return isUsablePresetName (name) || (name.isNotEmpty() && isSafeNamePrefix (name) && presetExists (name));
}

PresetManager::SaveResult PresetManager::savePreset (const juce::String& name)
{
    SaveResult result;
    result.name = canSaveUnder (name) ? name : getUniquePresetName();

    const auto folder = getPresetsFolder();
    const auto target = folder.getChildFile (result.name + kPresetExtension);

    (void) folder.createDirectory();
    setCurrentPresetName (result.name);

    juce::MemoryBlock block;
    processor->getStateInformation (block);

    // Written whole beside the preset and renamed over it, and forced to the disk first: a save
    // that fails part-way (a full disk, an I/O error, a name the file system refuses) or a crash
    // leaves a preset saved before under that name exactly as it was.
    const auto written = platform::replaceFileWhole (target, block.getData(), block.getSize(), true);
    result.saved = written.wasOk();
    result.error = written.getErrorMessage();

    // Only a preset that is on disk counts as loaded: after a save the file system refused, the
    // next "Save" asks for a name instead of offering to overwrite a file that is not there.
    presetLoaded = result.saved;
    refreshPresetList();
    return result;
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
