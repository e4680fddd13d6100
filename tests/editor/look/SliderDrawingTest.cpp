// Sliders drawn by the look-and-feel, rendered into images: the bar styles with their two strips,
// gap, value marker and backing; the styles that draw nothing; and the knob of rotary sliders with
// its track, value arc, value box and pointer.

#include "LookTestSupport.h"

#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bf::test
{
namespace
{
const juce::Colour fill (0xffd2dae2); // the plug-in scheme's rotary-slider fill
const juce::Colour track (0xff2a2a2a);
const juce::Colour shade (0x22000000);
const juce::Colour valueBacking (0x55ffffff);

/** A pixel and the colours filled over it, from the first; the expected pixel is worked out when
    the test runs (rendering needs the framework running, which it is not while tests are listed). */
struct Probe
{
    juce::Point<int> at;
    std::vector<juce::Colour> layers;
};

struct LinearCase
{
    const char* name;
    juce::Slider::SliderStyle style;
    int width, height;
    float sliderPos;
    std::vector<Probe> probes; // empty: nothing is drawn at all

    friend void PrintTo (const LinearCase& c, std::ostream* out) { *out << c.name; }
};

class LinearSlider : public testing::TestWithParam<LinearCase>
{
};

TEST_P (LinearSlider, DrawsTheBarsOfItsStyle)
{
    const auto& c = GetParam();
    PluginLook look;
    juce::Slider slider (c.style, juce::Slider::NoTextBox);
    slider.setLookAndFeel (look.get());
    slider.setSize (c.width, c.height);

    // The bounds passed in are ignored: the slider's own size counts.
    const auto image =
        renderWith (c.width,
                    c.height,
                    [&] (juce::Graphics& g)
                    { look->drawLinearSlider (g, 5, 5, 10, 10, c.sliderPos, 0.0f, 0.0f, c.style, slider); });

    if (c.probes.empty())
    {
        EXPECT_TRUE (inkBounds (image).isEmpty());
    }

    for (const auto& probe : c.probes)
        EXPECT_EQ (image.getPixelAt (probe.at.x, probe.at.y), composite (probe.layers))
            << probe.at.toString();

    slider.setLookAndFeel (nullptr);
}

// A 200 x 20 bar at position 100: the marker (p = 99) is white over x 99..100; the strips are 9
// high (rows 0..8 and 11..19) around a 2-pixel gap (rows 9 and 10); left of the marker the fill
// over the light backing, right of it the dark track over the shade. The vertical styles are the
// same turned.
INSTANTIATE_TEST_SUITE_P (
    Table,
    LinearSlider,
    testing::Values (
        LinearCase{ "bar",
                    juce::Slider::LinearBar,
                    200,
                    20,
                    100.0f,
                    { { { 50, 4 }, { fill } },
                      { { 50, 15 }, { fill } },
                      { { 50, 9 }, { shade, valueBacking } },
                      { { 150, 4 }, { track } },
                      { { 150, 15 }, { track } },
                      { { 150, 10 }, { shade } },
                      { { 99, 4 }, { juce::Colours::white } },
                      { { 100, 15 }, { juce::Colours::white } } } },
        LinearCase{ "barVertical",
                    juce::Slider::LinearBarVertical,
                    20,
                    200,
                    100.0f,
                    { { { 4, 50 }, { fill } },
                      { { 15, 50 }, { fill } },
                      { { 9, 50 }, { shade, valueBacking } },
                      { { 4, 150 }, { track } },
                      { { 10, 150 }, { shade } },
                      { { 4, 99 }, { juce::Colours::white } },
                      { { 15, 100 }, { juce::Colours::white } } } },
        LinearCase{ "verticalHasNoValuePart",
                    juce::Slider::LinearVertical,
                    20,
                    200,
                    100.0f,
                    { { { 4, 50 }, { track } },
                      { { 9, 50 }, { shade } },
                      { { 4, 150 }, { track } },
                      { { 4, 99 }, { juce::Colours::white } } } },
        LinearCase{ "horizontalDrawsNothing", juce::Slider::LinearHorizontal, 200, 20, 100.0f, {} },
        LinearCase{ "rotaryDrawsNothing", juce::Slider::Rotary, 100, 100, 50.0f, {} },
        LinearCase{ "twoValueDrawsNothing", juce::Slider::TwoValueHorizontal, 200, 20, 100.0f, {} }),
    [] (const testing::TestParamInfo<LinearCase>& param) { return std::string (param.param.name); });

// The marker has a soft shadow, offset to the left, over the bars next to it.
TEST (LinearSliderMarker, CastsAShadowToItsLeft)
{
    PluginLook look;
    juce::Slider slider (juce::Slider::LinearBar, juce::Slider::NoTextBox);
    slider.setSize (200, 20);
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::white);

    const auto image = renderWith (
        200,
        20,
        [&] (juce::Graphics& g)
        { look->drawLinearSlider (g, 0, 0, 200, 20, 100.0f, 0, 0, juce::Slider::LinearBar, slider); });

    EXPECT_LT (image.getPixelAt (97, 4).getRed(), 0xff);
    EXPECT_EQ (image.getPixelAt (90, 4), juce::Colours::white);
}

//==============================================================================
struct RotaryCase
{
    const char* name;
    double interval;
    double value; // of 0 .. 10
    bool valueBox;
    juce::Colour leftOfRing; // at 9 o'clock, 0.19 of the way along the arc

    friend void PrintTo (const RotaryCase& c, std::ostream* out) { *out << c.name; }
};

class RotarySlider : public testing::TestWithParam<RotaryCase>
{
};

// A 100 x 100 knob: R = 50, inner 31.5, ring 10 (radii 28.2 .. 38.2 around (50, 50)), the black
// knob (18, 18, 63, 63), the value box (32.5, 50, 35, 50) in 0xff464646 only for whole-number
// sliders.
TEST_P (RotarySlider, DrawsTrackValueKnobAndBox)
{
    const auto& c = GetParam();
    PluginLook look;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (look.get());
    slider.setRange (0.0, 10.0, c.interval);
    slider.setValue (c.value, juce::dontSendNotification);
    slider.setSize (100, 100);

    const auto image = renderComponent (slider);

    EXPECT_EQ (image.getPixelAt (35, 95),
               c.valueBox ? juce::Colour (0xff464646) : juce::Colours::transparentBlack);
    EXPECT_EQ (image.getPixelAt (14, 50), c.leftOfRing);
    EXPECT_EQ (image.getPixelAt (50, 30), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);

    // The rim of the knob, in 0xff666666 around radius 28.5.
    const auto rim = image.getPixelAt (50, 21);
    EXPECT_GT (rim.getRed(), 0x20);
    EXPECT_LE (rim.getRed(), 0x66);

    slider.setLookAndFeel (nullptr);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    RotarySlider,
    testing::Values (RotaryCase{ "wholeAtMinimum", 1.0, 0.0, true, juce::Colour (0xff4a4a4a) },
                     RotaryCase{ "wholeAtMaximum", 1.0, 10.0, true, fill },
                     RotaryCase{ "halfStepsShowNoValue", 0.5, 10.0, false, fill },
                     RotaryCase{ "continuousShowsNoValue", 0.0, 0.0, false, juce::Colour (0xff4a4a4a) }),
    [] (const testing::TestParamInfo<RotaryCase>& param) { return std::string (param.param.name); });

// The pointer runs from the centre towards the value's angle, in 0xff999999: at the minimum it
// points down-left (angle 1.2 pi), at the maximum down-right.
TEST (RotarySliderPointer, PointsAtTheValue)
{
    PluginLook look;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (look.get());
    slider.setRange (0.0, 10.0, 0.0);
    slider.setSize (100, 100);

    const auto brightness = [] (juce::Colour colour) { return colour.getRed(); };

    slider.setValue (0.0, juce::dontSendNotification);
    auto image = renderComponent (slider);
    EXPECT_GT (brightness (image.getPixelAt (42, 60)), 0x30);
    EXPECT_EQ (image.getPixelAt (57, 60), juce::Colours::black);

    slider.setValue (10.0, juce::dontSendNotification);
    image = renderComponent (slider);
    EXPECT_EQ (image.getPixelAt (42, 60), juce::Colours::black);
    EXPECT_GT (brightness (image.getPixelAt (57, 60)), 0x30);

    slider.setLookAndFeel (nullptr);
}

// A whole-number knob shows its value in 0xff999999 inside the box.
TEST (RotarySliderValue, IsWrittenInTheBox)
{
    PluginLook look;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (look.get());
    slider.setRange (0.0, 10.0, 1.0);
    slider.setValue (8.0, juce::dontSendNotification);
    slider.setSize (200, 200);

    const auto image = renderComponent (slider);
    // Below the knob (which ends at y = 163) only the box and its text remain.
    const auto below = image.getClippedImage ({ 65, 170, 70, 30 });
    bool lighter = false;

    for (int y = 0; y < below.getHeight(); ++y)
        for (int x = 0; x < below.getWidth(); ++x)
            lighter = lighter || below.getPixelAt (x, y).getRed() > 0x60;

    EXPECT_TRUE (lighter);
    slider.setLookAndFeel (nullptr);
}
} // namespace
} // namespace bf::test
