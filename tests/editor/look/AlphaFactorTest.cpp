// Opacity factors become alpha bytes as the plug-in's colours are given: the factor times 255.996,
// truncated, with the ends and undefined factors pinned.

#include "editor/look/AlphaFactor.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
struct AlphaCase
{
    const char* name;
    float factor;
    int alpha;
};

class AlphaFactor : public testing::TestWithParam<AlphaCase>
{
};

TEST_P (AlphaFactor, GivesTheStatedAlphaByte)
{
    const auto& c = GetParam();
    EXPECT_EQ (bf::alphaByteOf (c.factor), c.alpha);

    // The colour keeps its red, green and blue; only the alpha changes.
    const auto colour = bf::withAlphaFactor (juce::Colour (0xffd2dae2), c.factor);
    EXPECT_EQ (colour.getAlpha(), c.alpha);
    EXPECT_EQ (colour.getRed(), 0xd2);
    EXPECT_EQ (colour.getGreen(), 0xda);
    EXPECT_EQ (colour.getBlue(), 0xe2);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    AlphaFactor,
    testing::Values (AlphaCase{ "zero", 0.0f, 0x00 },
                     AlphaCase{ "negative", -0.5f, 0x00 },
                     AlphaCase{ "notANumber", std::numeric_limits<float>::quiet_NaN(), 0x00 },
                     AlphaCase{ "threeTenths", 0.3f, 0x4c },
                     AlphaCase{ "fourTenths", 0.4f, 0x66 },
                     AlphaCase{ "half", 0.5f, 0x7f },
                     AlphaCase{ "sixTenths", 0.6f, 0x99 },
                     AlphaCase{ "sevenTenths", 0.7f, 0xb3 },
                     AlphaCase{ "eightTenths", 0.8f, 0xcc },
                     AlphaCase{ "almostOne", 0.999f, 0xff },
                     AlphaCase{ "one", 1.0f, 0xff },
                     AlphaCase{ "aboveOne", 2.0f, 0xff },
                     AlphaCase{ "infinity", std::numeric_limits<float>::infinity(), 0xff }),
    [] (const testing::TestParamInfo<AlphaCase>& param) { return std::string (param.param.name); });
} // namespace
