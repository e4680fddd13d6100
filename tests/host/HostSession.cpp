/*
 * Scans plug-in files and creates instances through a format manager that holds JUCE's VST3 and
 * VST2 formats. load picks the first format that claims a file, requires exactly one description
 * from it and records which format it was; createInstance turns that description into an instance
 * on the message thread, and settle pumps the message loop so queued work finishes.
 */
#include "tests/host/HostSession.h"

namespace bf::host
{

juce::String LoadedPlugin::getKindName() const { return kind == PluginKind::vst3 ? "VST3" : "VST2"; }

HostSession::HostSession()
{
    // The order of adding sets the order load tries: a file is offered to VST3 before VST2.
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::VSTPluginFormat());
}

std::optional<LoadedPlugin> HostSession::load (const juce::File& pluginFile, juce::String& error)
{
    if (!pluginFile.exists())
    {
        error = "no such file: " + pluginFile.getFullPathName();
        return std::nullopt;
    }

    for (auto* format : formats.getFormats())
    {
        const auto path = pluginFile.getFullPathName();

        if (!format->fileMightContainThisPluginType (path))
            continue;

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, path);

        // A format that claims the file but reports zero or several plug-ins ends the search, so
        // the other format is never tried.
        if (found.size() != 1)
        {
            error = format->getName() + " found " + juce::String (found.size()) + " plug-ins in " + path
                    + " (expected one)";
            return std::nullopt;
        }

        LoadedPlugin plugin;
        plugin.kind =
            dynamic_cast<juce::VST3PluginFormat*> (format) != nullptr ? PluginKind::vst3 : PluginKind::vst2;
        plugin.file = pluginFile;
        plugin.description = *found.getFirst();
        return plugin;
    }

    error = "not a VST3 bundle or VST2 library: " + pluginFile.getFullPathName();
    return std::nullopt;
}

std::unique_ptr<juce::AudioPluginInstance> HostSession::createInstance (const LoadedPlugin& plugin,
                                                                        double sampleRate,
                                                                        int blockSize,
                                                                        juce::String& error)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());

    auto instance = formats.createPluginInstance (plugin.description, sampleRate, blockSize, error);

    // Gives callers a message for every null instance, since a format may fail without setting
    // one.
    if (instance == nullptr && error.isEmpty())
        error = "the format returned no instance";

    return instance;
}

void HostSession::settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

} // namespace bf::host
