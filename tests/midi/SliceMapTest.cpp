/*
 * Checks SliceMap, which divides a length in beats into slices of a given size, offset by a shift,
 * and maps note keys to slots and their beat ranges through banks of 128 slots. Tests configure a
 * map through makeMap's setters, then read slice and bank counts, the pre-slice and partial-slice
 * flags, and the range each key resolves to. kInvalidRange marks a key with no slice. When there
 * is a pre-slice it sits in slot 0, and keys beyond a bank's slot count wrap around inside that
 * bank.
 */
#include "core/midi/SliceMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using bf::kInvalidRange;
using bf::SliceMap;

SliceMap makeMap (double length, double size, double shift, int bank = 0)
{
    SliceMap map;
    map.setLength (length);
    map.setSize (size);
    map.setShift (shift);
    map.setBankIndex (bank);
    return map;
}

TEST (MidiSliceMap, StartsWithItsDefaults)
{
    const SliceMap map;
    EXPECT_EQ (map.getSize(), 1.0);
    EXPECT_EQ (map.getShift(), 0.0);
    EXPECT_EQ (map.getStoredBankIndex(), 0);
    EXPECT_EQ (map.getBankSize(), 128);
    EXPECT_EQ (map.getLength(), 0.0);
    // kInvalidRange is (-1, -1), the range getSliceRange returns for a slot that holds no slice.
    EXPECT_EQ (kInvalidRange, juce::Range<double> (-1.0, -1.0));
}

TEST (MidiSliceMap, SettersReportChanges)
{
    SliceMap map;
    // Each setter returns true only when the stored value changes; 1.0 is already the default
    // size, so this first call reports false.
    EXPECT_FALSE (map.setSize (1.0));
    EXPECT_TRUE (map.setSize (4.0));
    EXPECT_FALSE (map.setSize (4.0));
    EXPECT_TRUE (map.setShift (0.5));
    EXPECT_FALSE (map.setShift (0.5));
    EXPECT_TRUE (map.setBankIndex (2));
    EXPECT_FALSE (map.setBankIndex (2));

    // NaN on either side counts as a change.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // Because NaN compares unequal even to itself, storing NaN over NaN still reports true.
    EXPECT_TRUE (map.setShift (nan));
    EXPECT_TRUE (map.setShift (nan));
    EXPECT_TRUE (map.setShift (0.0));
}

TEST (MidiSliceMap, MapsKeysToSlotsAndSlices)
{
    struct Case
    {
        const char* what;
        double length, size, shift;
        int bank;
        int numSlices, numBanks;
        bool preSlice, partialSlice;
        std::vector<std::pair<int, juce::Range<double>>> keys;
    };

    // Worked example, "16 beats in 4": four slices plus slot 0 make 5 slots. With no shift, slot 0
    // is empty, so key 0 and key 5 (5 mod 5 = 0) read kInvalidRange, and key 6 wraps to slot 1
    // with range 0..4. In "17 beats in 4, shift 1" a pre-slice -3..1 fills slot 0, and key 6 wraps
    // onto it.
    const Case cases[] = {
        { "empty file, no shift",
          0,
          4,
          0,
          0,
          1,
          1,
          false,
          false,
          { { 0, kInvalidRange }, { 60, kInvalidRange } } },
        { "empty file, shifted: only the pre-slice",
          0,
          4,
          1,
          0,
          1,
          1,
          true,
          false,
          { { 0, { -3, 1 } }, { 61, { -3, 1 } } } },
        { "16 beats in 4",
          16,
          4,
          0,
          0,
          5,
          1,
          false,
          false,
          { { 0, kInvalidRange },
            { 1, { 0, 4 } },
            { 2, { 4, 8 } },
            { 4, { 12, 16 } },
            { 5, kInvalidRange },
            { 6, { 0, 4 } } } },
        { "17 beats in 4, shift 1",
          17,
          4,
          1,
          0,
          6,
          1,
          true,
          true,
          { { 0, { -3, 1 } },
            { 1, { 1, 5 } },
            { 2, { 5, 9 } },
            { 3, { 9, 13 } },
            { 4, { 13, 17 } },
            { 5, kInvalidRange },
            { 6, { -3, 1 } } } },
        { "16 beats in 4, shift a whole multiple",
          16,
          4,
          4,
          0,
          5,
          1,
          false,
          false,
          { { 0, kInvalidRange }, { 1, { 0, 4 } }, { 4, { 12, 16 } } } },
        { "negative shift",
          16,
          4,
          -1,
          0,
          5,
          1,
          true,
          false,
          { { 0, { -1, 3 } }, { 1, { 3, 7 } }, { 4, { 15, 19 } } } },
        { "130 slots, bank 0",
          129,
          1,
          0,
          0,
          130,
          2,
          false,
          false,
          { { 0, kInvalidRange }, { 1, { 0, 1 } }, { 127, { 126, 127 } } } },
        { "130 slots, bank 1: two slots repeating",
          129,
          1,
          0,
          1,
          130,
          2,
          false,
          false,
          { { 0, { 127, 128 } }, { 1, { 128, 129 } }, { 2, { 127, 128 } }, { 127, { 128, 129 } } } },
        { "a stored bank of 5 with 2 banks selects bank 1",
          129,
          1,
          0,
          5,
          130,
          2,
          false,
          false,
          { { 0, { 127, 128 } }, { 1, { 128, 129 } } } },
        { "a full bank maps note 127 to slot 127",
          400,
          1,
          0,
          1,
          401,
          4,
          false,
          false,
          { { 127, { 254, 255 } }, { 0, { 127, 128 } } } },
        { "the last bank holds the rest",
          400,
          1,
          0,
          3,
          401,
          4,
          false,
          false,
          { { 0, { 383, 384 } }, { 16, { 399, 400 } }, { 17, { 383, 384 } } } },
    };

    // Bank examples: 130 slots make two banks, and bank 1 holds slots 128 and 129, so key 0 gives
    // 127..128 and key 2 wraps back to it. With 401 slots and bank 3, the last bank holds slots
    // 384 to 400, so key 16 reaches 399..400 and key 17 wraps to 383..384. A stored bank of 5 with
    // only two banks resolves to bank 1.
    for (const auto& c : cases)
    {
        const auto map = makeMap (c.length, c.size, c.shift, c.bank);
        EXPECT_EQ (map.getNumSlices(), c.numSlices) << c.what;
        EXPECT_EQ (map.getNumBanks(), c.numBanks) << c.what;
        EXPECT_EQ (map.hasPreSlice(), c.preSlice) << c.what;
        EXPECT_EQ (map.hasPartialSlice(), c.partialSlice) << c.what;

        for (const auto& [key, range] : c.keys)
        {
            const auto actual = map.getSliceRange (key);
            EXPECT_EQ (actual.getStart(), range.getStart()) << c.what << ", key " << key;
            EXPECT_EQ (actual.getEnd(), range.getEnd()) << c.what << ", key " << key;
        }
    }
}

TEST (MidiSliceMap, SlotsAndBanksFollowTheSliceCount)
{
    auto map = makeMap (129, 1, 0, 1); // 130 slots
    EXPECT_EQ (map.getBankIndex(), 1);
    EXPECT_EQ (map.getNumSlicesInBank(), 2);
    EXPECT_EQ (map.getSliceIndex (0), 127); // slot 128 without pre-slice: the slice before
    EXPECT_EQ (map.getSliceIndex (1), 128);

    // Back in bank 0, slot 0 has no slice and reports index -1, while key 127 gives slice 126.
    map.setBankIndex (0);
    EXPECT_EQ (map.getNumSlicesInBank(), 128);
    EXPECT_EQ (map.getSliceIndex (0), -1);
    EXPECT_EQ (map.getSliceIndex (127), 126);

    map.setLength (127.5); // 127 whole slices, a partial one and slot 0: 129 slots
    EXPECT_TRUE (map.hasPartialSlice());
    EXPECT_EQ (map.getNumSlices(), 129);
    EXPECT_EQ (map.getSliceRange (0), kInvalidRange);

    // Bank 1 now holds only slot 128, so key 60 wraps onto it and reads slice 127, range 127..128.
    map.setBankIndex (1);
    EXPECT_EQ (map.getNumSlicesInBank(), 1);
    EXPECT_EQ (map.getSliceRange (60), juce::Range<double> (127.0, 128.0));
}

TEST (MidiSliceMap, TheNormalisedShiftPassesThroughSinglePrecision)
{
    // The shift passes through a float, so 0.3 becomes the nearest float value. Slice starts are
    // offset by that value, not by exactly 0.3, and getResultingShift equals fmod(shift - size,
    // size), about -3.7 here.
    const auto map = makeMap (16, 4, 0.3);
    const auto single = static_cast<double> (0.3f);

    EXPECT_EQ (map.getNormalisedShift(), single);
    EXPECT_NE (map.getNormalisedShift(), 0.3);
    EXPECT_EQ (map.getResultingShift(), std::fmod (single - 4.0, 4.0));
    EXPECT_EQ (map.getSliceRange (1).getStart(), single);
    EXPECT_NEAR (map.getSliceRange (2).getStart(), 4.3, 1.0e-6);
    EXPECT_NE (map.getSliceRange (2).getStart(), 4.3);

    // A shift that the float rounds up to exactly the size leaves no pre-slice.
    const auto nearlySize = makeMap (16, 4, 4.0 - 1.0e-9);
    EXPECT_EQ (nearlySize.getNormalisedShift(), 4.0);
    // fmod(4 - 4, 4) is 0, the same result as no shift at all.
    EXPECT_EQ (nearlySize.getResultingShift(), 0.0);
    EXPECT_FALSE (nearlySize.hasPreSlice());
    EXPECT_EQ (nearlySize.getSliceRange (0), kInvalidRange);
}

} // namespace
