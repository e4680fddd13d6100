/*
 * Turns a parameter table row into the state's parameter object. Both functions ask the row
 * whether it is on/off, then reach the matching shared_ptr member of the state through the row's
 * member pointer, so only the table decides which member holds which parameter.
 */
#include "core/state/ParameterTable.h"

namespace bf
{

juce::AudioProcessorParameterWithID* parameterOf (const QuindleState& state, const ParameterRow& row) noexcept
{
    if (row.isOnOff())
        return (state.*row.onOff).get();

    return (state.*row.number).get();
}

void createParameter (QuindleState& state, const ParameterRow& row)
{
    // An on/off parameter starts on when its default is 0.5 or more, so the table's 1.0 gives on
    // and 0.0 gives off.
    if (row.isOnOff())
        state.*row.onOff = std::make_shared<AudioParameterBoolChangeBroadcaster> (
            row.id, row.name, row.defaultValue >= 0.5f, juce::String(), nullptr, nullptr);
    else
        state.*row.number = std::make_shared<NonNormalisedParameterFloat> (row.id,
                                                                           row.name,
                                                                           juce::String(),
                                                                           row.minimum,
                                                                           row.maximum,
                                                                           row.interval,
                                                                           row.defaultValue,
                                                                           row.wrap);
}

} // namespace bf
