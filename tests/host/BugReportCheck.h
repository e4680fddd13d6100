#pragma once

#include "tests/host/HostSession.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <string>

namespace bf::host
{
/** The bytes of a Standard MIDI File of at least the given size: a short song of notes on two
    channels followed by system-exclusive dumps (sound banks, as a synthesiser sends them), whose
    data bytes all lie between 100 and 127 so that each takes four characters in the state's
    decimal text. */
juce::MemoryBlock makeLargeMidiFile (std::size_t atLeastBytes);

/** The instance's state as "Report a bug" must put it on the clipboard, worked out by the host
    from the state it saves: the element read from the plug-in's bytes, written indented with
    attributes wrapped at 60 characters, a final new-line, no XML header, in UTF-8. Nothing, with
    the reason in `error`, when the saved state cannot be read. */
std::optional<std::string>
    bugReportTextOf (juce::AudioPluginInstance& instance, PluginKind kind, juce::String& error);

/** The number of threads of this process with the name (as /proc lists them). */
int countThreadsNamed (const juce::String& name);

/** A stand-in for the desktop's opener: a script named xdg-open in a fresh folder under TMPDIR
    (the check's sandbox), put first on PATH for the life of this object. Every call appends its
    arguments, one call per line, to a log; nothing is opened. */
class RecordingXdgOpen final
{
public:
    RecordingXdgOpen();
    ~RecordingXdgOpen();

    /** The calls recorded so far, one string of arguments per call. */
    juce::StringArray getCalls() const;

private:
    juce::File folder;
    juce::File log;
    juce::String previousPath;

    JUCE_DECLARE_NON_COPYABLE (RecordingXdgOpen)
};
} // namespace bf::host
