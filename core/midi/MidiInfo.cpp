#include "core/midi/MidiInfo.h"

namespace bf
{

namespace
{
const std::vector<MidiTrackEntry>& emptyTracks()
{
    static const std::vector<MidiTrackEntry> none;
    return none;
}

const std::vector<int>& emptyChannels()
{
    static const std::vector<int> none;
    return none;
}
} // namespace

MidiInfo::MidiInfo()
    : name (getDefaultName())
{
}

const juce::String& MidiInfo::getDefaultName()
{
    // One shared string: default records only take a reference to it and never allocate.
    static const juce::String defaultName ("Track 0");
    return defaultName;
}

//==============================================================================
const std::vector<MidiTrackEntry>& MidiInfo::getTracks() const noexcept
{
    return lists != nullptr ? lists->tracks : emptyTracks();
}

void MidiInfo::addTrack (const MidiTrackEntry& entry) { getWritableLists().tracks.push_back (entry); }

const std::vector<int>& MidiInfo::getChannels() const noexcept
{
    return lists != nullptr ? lists->channels : emptyChannels();
}

void MidiInfo::setChannels (std::vector<int> newChannels)
{
    getWritableLists().channels = std::move (newChannels);
}

MidiInfo::Lists& MidiInfo::getWritableLists()
{
    // Copy on write: the lists are shared between copies of a record until one of them changes them.
    std::shared_ptr<Lists> writable;

    if (lists == nullptr)
        writable = std::make_shared<Lists>();
    else if (lists.use_count() == 1)
        writable = std::const_pointer_cast<Lists> (lists);
    else
        writable = std::make_shared<Lists> (*lists);

    lists = writable;
    return *writable;
}

} // namespace bf
