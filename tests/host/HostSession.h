#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

namespace bf::host
{

enum class PluginKind
{
    vst3,
    vst2
};

/** A plug-in file that the host has scanned: its kind and the description JUCE's format read from it. */
struct LoadedPlugin
{
    PluginKind kind = PluginKind::vst3;
    juce::File file;
    juce::PluginDescription description;

    /** "VST3" or "VST2", as the host prints it. */
    juce::String getKindName() const;
};

/** The hosting side of the program: JUCE's VST3 and VST2 formats, scanning plug-in files and
    creating instances. Lives on the message thread, which must exist before it is created
    (juce::ScopedJuceInitialiser_GUI in main). */
class HostSession final
{
public:
    HostSession();

    /** Scans a VST3 bundle or a VST2 shared library; the file must hold exactly one plug-in. */
    std::optional<LoadedPlugin> load (const juce::File& pluginFile, juce::String& error);

    /** Creates an instance synchronously on the message thread, as JUCE's hosts do. */
    std::unique_ptr<juce::AudioPluginInstance>
        createInstance (const LoadedPlugin& plugin, double sampleRate, int blockSize, juce::String& error);

    /** Runs the message loop for a moment so that asynchronous work (deferred releases,
        queued parameter messages) completes, as it would in a host with a running loop. */
    static void settle (int milliseconds = 10);

private:
    juce::AudioPluginFormatManager formats;
};

} // namespace bf::host
