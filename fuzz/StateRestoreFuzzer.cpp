// The whole host state restore on arbitrary bytes: the block is decoded, the element applied to
// the state (the MIDI file rebuilt from its decimal text) and the engine reloaded. Whatever the
// bytes, the restore must not fail, and the state it leaves must save as a block that reads back.

#include "FuzzSupport.h"
#include "plugin/QuindleAudioProcessor.h"
#include "core/state/StateBlock.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace
{
QuindleAudioProcessor* processor = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    bf::fuzz::prepareSandbox();
    bf::fuzz::initialiseFramework();
    processor = new QuindleAudioProcessor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t> (std::numeric_limits<int>::max()))
        return 0;

    processor->setStateInformation (data, static_cast<int> (size));

    juce::MemoryBlock saved;
    processor->getStateInformation (saved);

    const auto xml = bf::StateBlock::read (saved.getData(), static_cast<int> (saved.getSize()));

    if (xml == nullptr || xml->getNumAttributes() != 135)
        std::abort(); // a restored state must always save as a readable block

    // The source copy is named by the input: each restore's copy replaces the one before, so the
    // instance's temporary folder holds one copy at most, whatever the number of inputs.
    return 0;
}
