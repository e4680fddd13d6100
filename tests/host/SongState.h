#pragma once

#include "tests/host/FixtureSong.h"
#include "tests/host/HostSession.h"
#include "tests/host/StateBlockText.h"

namespace bf::host
{

/** Restores into the instance a state made by the host that holds the song (every channel it
    uses switched on, the given slice size in beats, preview sound on), as a project would hold
    it. False, with the reason in `error`, when the state cannot be made. */
bool restoreSongState (juce::AudioPluginInstance& instance,
                       PluginKind kind,
                       const FixtureSong& song,
                       double sliceBeats,
                       juce::String& error);

/** Restores into the instance a state made by the host from the settings, as a project would
    hold it. False, with the reason in `error`, when the state cannot be made. */
bool restoreState (juce::AudioPluginInstance& instance,
                   PluginKind kind,
                   const StateSettings& settings,
                   juce::String& error);
} // namespace bf::host
