#pragma once

#include <juce_core/juce_core.h>

/** Every colour of the plug-in window, as 32-bit ARGB values (0xAARRGGBB), each named once.

    The colour scheme of the look-and-feel, the look-and-feel's own drawing and every component
    that paints a colour of its own take their colours from here. A colour that some part shows
    with a fixed alpha is listed with that alpha, under the name of what it is used for. */
namespace bf::palette
{
//==============================================================================
// The plug-in's colours.

/** The window's background behind every strip, and the panel of the pages and dialogs. */
constexpr juce::uint32 windowBackground = 0xff2c3a47;
/** The background of buttons, lists, menus and the feedback form's fields. */
constexpr juce::uint32 widgetBackground = 0xff1e272e;
/** Text, icons, the slice view's notes and shade, and the fill of highlighted things. */
constexpr juce::uint32 foreground = 0xffd2dae2;
/** Scroll-bar thumbs, carets and text selections. */
constexpr juce::uint32 defaultFill = 0xffd8d8d8;
/** Text on highlighted things: buttons that are on, selected rows, tooltips. */
constexpr juce::uint32 highlightedText = 0xfffefefe;
/** The brighter text of dialogs and info bubbles, and a tile under the mouse. */
constexpr juce::uint32 whitesmoke = 0xfff5f5f5;
/** The lower end of the icon buttons' gradient, under the foreground at its upper end. */
constexpr juce::uint32 iconShade = 0xff969ba1;
/** The background of the feedback form. */
constexpr juce::uint32 feedbackBackground = 0xff1f2932;

//==============================================================================
// The plug-in's colours at a fixed alpha.

/** The foreground at alpha 0x7f: link icons at rest, the outline of unlit stars. */
constexpr juce::uint32 dimForeground = 0x7fd2dae2;
/** The foreground at alpha 0xb3: the version line of the about page. */
constexpr juce::uint32 versionText = 0xb3d2dae2;
/** Whitesmoke at alpha 0xb3: section titles and the value boxes' captions. */
constexpr juce::uint32 captionText = 0xb3f5f5f5;
/** Whitesmoke at alpha 0x3f: the outline of the pages, the dialogs and the feedback form. */
constexpr juce::uint32 frameLine = 0x3ff5f5f5;
/** Whitesmoke at alpha 0x1e: the line under the title of the pages and the dialogs. */
constexpr juce::uint32 separatorLine = 0x1ef5f5f5;
/** Black at alpha 0x7f: what a page or a dialog lays over the window below it. */
constexpr juce::uint32 dimming = 0x7f000000;
/** Black at alpha 0x4c: the slice view's background. */
constexpr juce::uint32 sliceViewBackground = 0x4c000000;
/** White at alpha 0x4c: the about page's logo and product name. */
constexpr juce::uint32 logo = 0x4cffffff;

//==============================================================================
// Neutral colours.

constexpr juce::uint32 transparent = 0x00000000;
constexpr juce::uint32 black = 0xff000000;
constexpr juce::uint32 white = 0xffffffff;
/** A power symbol that is off, the empty track list's text, and title-bar buttons outside the
    plug-in's windows. */
constexpr juce::uint32 grey = 0xff808080;
/** The size and time columns of wide file rows. */
constexpr juce::uint32 darkGrey = 0xff555555;

//==============================================================================
// The look-and-feel's own drawing of sliders, knobs, shadows and title-bar buttons.

/** The soft shadows under a toggle button's power symbol and a bar slider's value marker. */
constexpr juce::uint32 shadow = 0x88000000;
/** Laid over a bar slider's whole area. */
constexpr juce::uint32 sliderShade = 0x22000000;
/** The strips of a bar slider's track. */
constexpr juce::uint32 sliderTrack = 0xff2a2a2a;
/** Under the strips of a bar slider's value part. */
constexpr juce::uint32 sliderValueBacking = 0x55ffffff;
/** A knob's arc track. */
constexpr juce::uint32 knobTrack = 0xff4a4a4a;
/** The box in which a whole-number knob shows its value. */
constexpr juce::uint32 knobValueBox = 0xff464646;
/** A knob's value text and pointer. */
constexpr juce::uint32 knobText = 0xff999999;
/** The ring drawn on a knob. */
constexpr juce::uint32 knobRim = 0xff666666;
/** The title-bar buttons of a document window: close, minimise, maximise. */
constexpr juce::uint32 closeButton = 0xff9a131d;
constexpr juce::uint32 minimiseButton = 0xffaa8811;
constexpr juce::uint32 maximiseButton = 0xff0a830a;
} // namespace bf::palette
