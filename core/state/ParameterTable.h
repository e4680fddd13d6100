#pragma once

#include "core/state/QuindleState.h"

#include <array>
#include <memory>

namespace bf
{

/** One parameter of the state: its ID and name, its range, the step the editor's widgets use, its
    default, whether values at or above the maximum wrap round, and the state member that holds
    it. An on/off parameter names its member in onOff (its default is on when defaultValue is 1),
    every other one in number; exactly one of the two is set. */
struct ParameterRow
{
    const char* id;
    const char* name;
    float minimum;
    float maximum;
    float interval;
    float defaultValue;
    bool wrap;
    std::shared_ptr<NonNormalisedParameterFloat> QuindleState::*number;
    std::shared_ptr<AudioParameterBoolChangeBroadcaster> QuindleState::*onOff;

    constexpr bool isOnOff() const noexcept { return onOff != nullptr; }
};

/** The eleven parameters in their fixed order: creation, reset, saving and loading all loop over
    this table, and stored projects list them in this order. */
inline constexpr std::array<ParameterRow, 11> kParameterTable{ {
    // clang-format off
    // ID                     name                       min     max           interval default  wrap
    { "sliceBank",            "Bank #",                  0.0f,   127.0f,       1.0f,    0.0f,     true,  &QuindleState::sliceBank,          nullptr },
    { "sliceSize",            "Size",                    0.125f, 128.0f,       1.0f,    4.0f,     false, &QuindleState::sliceSize,          nullptr },
    { "sliceShift",           "Shift",                   0.0f,   5120.0f,      0.5f,    0.0f,     true,  &QuindleState::sliceShift,         nullptr },
    { "sliceTempo",           "Tempo X",                 0.0f,   32.0f,        0.25f,   1.0f,     false, &QuindleState::sliceTempo,         nullptr },
    { "customSampleRate",     "Custom Sample Rate",      5.0f,   100000000.0f, 0.0f,    44100.0f, false, &QuindleState::customSampleRate,   nullptr },
    { "useCustomSampleRate",  "Use Custom Sample Rate",  0.0f,   1.0f,         1.0f,    0.0f,     false, nullptr, &QuindleState::useCustomSampleRate },
    { "customBaseTempo",      "Custom Base Tempo",       5.0f,   990.0f,       0.0f,    120.0f,   false, &QuindleState::customBaseTempo,    nullptr },
    { "useCustomBaseTempo",   "Use Custom Base Tempo",   0.0f,   1.0f,         1.0f,    0.0f,     false, nullptr, &QuindleState::useCustomBaseTempo },
    { "transposeSemitones",   "Transpose",               -48.0f, 48.0f,        1.0f,    0.0f,     false, &QuindleState::transposeSemitones, nullptr },
    { "useChannelSum",        "Sum to Midi Channel 1",   0.0f,   1.0f,         1.0f,    0.0f,     false, nullptr, &QuindleState::useChannelSum },
    { "useInternalSound",     "Use Internal Sound",      0.0f,   1.0f,         1.0f,    1.0f,     false, nullptr, &QuindleState::useInternalSound },
    // clang-format on
} };

/** The state element holds the first this many parameters (the slice settings) before the MIDI
    attributes and the others after them; stored projects keep that order. */
inline constexpr size_t kParametersBeforeMidiAttributes = 4;

/** The state's parameter object of the row (nullptr before the parameters are created). */
juce::AudioProcessorParameterWithID* parameterOf (const QuindleState& state,
                                                  const ParameterRow& row) noexcept;

/** Creates the state's parameter object of the row from the row's values. */
void createParameter (QuindleState& state, const ParameterRow& row);

} // namespace bf
