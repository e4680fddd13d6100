#pragma once

#include <juce_core/juce_core.h>

namespace bf
{

/** The beat range (-1, -1): no slice. */
inline constexpr juce::Range<double> kInvalidRange{ -1.0, -1.0 };

/** The slicing settings and the slice arithmetic.

    The loaded MIDI is cut into slices of sliceSizeBeats on a grid that starts at the normalised
    shift; the slices are grouped into banks of 128 slots, and a note number selects one slot of the
    current bank. Slot 0 is the pre-slice that ends at the normalised shift (it exists only when the
    shift is not a whole multiple of the size); slot s >= 1 is the slice beginning at
    (s - 1) x size + normalised shift. A small value type; nothing here clamps the stored values. */
class SliceMap
{
public:
    SliceMap() = default;

    /** Store the value; true when it differs from the old one (NaN counts as different). */
    bool setSize (double newSizeInBeats) noexcept;
    bool setShift (double newShiftInBeats) noexcept;
    bool setBankIndex (int newBankIndex) noexcept;
    void setLength (double newLengthInBeats) noexcept { lengthBeats = newLengthInBeats; }

    double getSize() const noexcept { return sliceSizeBeats; }
    double getShift() const noexcept { return sliceShiftBeats; }
    double getLength() const noexcept { return lengthBeats; }
    int getStoredBankIndex() const noexcept { return sliceBankIndex; }
    int getBankSize() const noexcept { return bankSize; }

    /** The shift brought into [0, size), passed through single precision. */
    double getNormalisedShift() const noexcept;
    /** fmod (normalised shift - size, size): the start of the pre-slice, in (-size, 0]. */
    double getResultingShift() const noexcept;
    bool hasPreSlice() const noexcept;
    bool hasPartialSlice() const noexcept;

    /** floor (length / size) + 1, plus 1 when the length ends in a partial slice. */
    int getNumSlices() const noexcept;
    /** At least 1. */
    int getNumBanks() const noexcept;
    /** The stored bank index modulo the number of banks. */
    int getBankIndex() const noexcept;
    /** Slots in the current bank: bankSize, except in the last bank, which holds the rest. */
    int getNumSlicesInBank() const noexcept;

    /** The slice that the note selects in the current bank, or -1 for none. */
    int getSliceIndex (int noteNumber) const noexcept;
    /** The beat range of that slice, or kInvalidRange for none or for a slice at or past the end. */
    juce::Range<double> getSliceRange (int noteNumber) const noexcept;

private:
    double sliceSizeBeats = 1.0;
    double sliceShiftBeats = 0.0;
    int sliceBankIndex = 0;
    int bankSize = 128;
    double lengthBeats = 0.0;
};

} // namespace bf
