/*
 * Holds the slicing settings as plain values and recomputes every derived quantity on each call,
 * so the setters need no particular order. The normalised shift places the grid, the slice count
 * decides how many banks exist and how full the last one is, and a note number then picks a slot
 * of the current bank that getSliceRange turns into a beat range.
 */
#include "core/midi/SliceMap.h"

#include "core/midi/NoteUtilities.h"

#include <cmath>
#include <limits>

namespace bf
{

namespace
{
/** floor/ceil results as int, saturating; NaN gives 0. Only reachable with sizes or lengths that
    the parameters and the loader never produce, but a conversion must not be undefined. */
int toIntSaturating (double value) noexcept
{
    if (std::isnan (value))
        return 0;

    if (value >= static_cast<double> (std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();

    if (value <= static_cast<double> (std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();

    return static_cast<int> (value);
}
} // namespace

bool SliceMap::setSize (double newSizeInBeats) noexcept
{
    const bool changed = !(newSizeInBeats == sliceSizeBeats);
    sliceSizeBeats = newSizeInBeats;
    return changed;
}

bool SliceMap::setShift (double newShiftInBeats) noexcept
{
    const bool changed = !(newShiftInBeats == sliceShiftBeats);
    sliceShiftBeats = newShiftInBeats;
    return changed;
}

bool SliceMap::setBankIndex (int newBankIndex) noexcept
{
    const bool changed = newBankIndex != sliceBankIndex;
    sliceBankIndex = newBankIndex;
    return changed;
}

//==============================================================================
double SliceMap::getNormalisedShift() const noexcept
{
    const auto size = sliceSizeBeats;
    // The inner fmod plus size lifts negative shifts, and the outer fmod maps the result into [0,
    // size): shift -0.5 with size 1 gives -0.5, plus 1 is 0.5, so the grid starts at beat 0.5.
    const auto normalised = std::fmod (std::fmod (sliceShiftBeats, size) + size, size);

    // The shift passes through single precision, as the slice grid has always been placed: which
    // notes fall into which slice of a stored project depends on it.
    return roundThroughFloat (normalised);
}

double SliceMap::getResultingShift() const noexcept
{
    // A normalised shift of 0 gives fmod (-1, 1) = -0.0, which hasPreSlice does not count as below
    // zero; a shift of 0.5 gives -0.5, where the pre-slice starts.
    return std::fmod (getNormalisedShift() - sliceSizeBeats, sliceSizeBeats);
}

bool SliceMap::hasPreSlice() const noexcept { return getResultingShift() < 0.0; }

bool SliceMap::hasPartialSlice() const noexcept { return std::fmod (lengthBeats, sliceSizeBeats) != 0.0; }

int SliceMap::getNumSlices() const noexcept
{
    // The + 1 counts the slot before the first whole slice: length 4.5 with size 1 gives floor 4 +
    // 1 = 5, and the partial tail makes 6.
    const auto whole = std::floor (lengthBeats / sliceSizeBeats) + 1.0;
    return toIntSaturating (whole + (hasPartialSlice() ? 1.0 : 0.0));
}

int SliceMap::getNumBanks() const noexcept
{
    const auto banks = std::ceil (static_cast<double> (getNumSlices()) / bankSize);
    return std::max (1, toIntSaturating (banks));
}

int SliceMap::getBankIndex() const noexcept { return sliceBankIndex % getNumBanks(); }

int SliceMap::getNumSlicesInBank() const noexcept
{
    if (getBankIndex() < getNumBanks() - 1)
        return bankSize;

    // With 300 slices the last bank holds 300 % 128 = 44 slots; a rest of 0 means the last bank is
    // exactly full.
    const auto rest = getNumSlices() % bankSize;
    return rest == 0 ? bankSize : rest;
}

//==============================================================================
int SliceMap::getSliceIndex (int noteNumber) const noexcept
{
    const auto slotsInBank = getNumSlicesInBank();

    if (slotsInBank <= 0)
        return -1;

    // Notes wrap within the bank: with 44 slots in bank 2, note 60 gives 60 % 44 + 256 = 272.
    const auto slot = (noteNumber % slotsInBank) + getBankIndex() * bankSize;

    if (hasPreSlice())
        return slot;

    // Without a pre-slice, slot 0 selects nothing and the other slots move down by one, so index 0
    // always names the slice that starts at the resulting shift.
    return slot == 0 ? -1 : slot - 1;
}

juce::Range<double> SliceMap::getSliceRange (int noteNumber) const noexcept
{
    const auto sliceIndex = getSliceIndex (noteNumber);

    if (sliceIndex < 0)
        return kInvalidRange;

    // With shift 0.5 and size 1, index 0 covers [-0.5, 0.5) and index 1 covers [0.5, 1.5).
    const auto start = sliceIndex * sliceSizeBeats + getResultingShift();

    if (start >= lengthBeats)
        return kInvalidRange;

    return { start, start + sliceSizeBeats };
}

} // namespace bf
