#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
/** The look-and-feel of the plug-in window.

    A LookAndFeel_V4 with a colour scheme of its own. Every time the scheme is set, V4 writes its
    colour table from it and this class writes over that only where the plug-in differs: text
    buttons when on, the text editors' background and outlines, the highlighted menu item's text,
    the alert windows' background, the selected row of file lists, and three colours whose alpha
    of 0.5 the plug-in gives as 0x7f. Buttons, labels, popup menus, alert windows and file rows use
    the embedded Jura typeface; buttons are pills, tick boxes are discs, toggle buttons show a power
    symbol, text editors are underlined, and bar sliders and knobs have their own drawing.
    Everything else is drawn as LookAndFeel_V4 draws it, from this class's scheme.

    The colours, fonts, labels and text editors are in LookAndFeel_BF.cpp; each widget family's
    drawing is in a file of its own: LookAndFeel_BF_Buttons.cpp, _FileRows.cpp, _Sliders.cpp,
    _Progress.cpp and _Windows.cpp. */
class LookAndFeel_BF : public juce::LookAndFeel_V4
{
public:
    /** Starts with LookAndFeel_V4's dark scheme. */
    LookAndFeel_BF();
    ~LookAndFeel_BF() override;

    /** Takes the scheme and rewrites the colour table from it. */
    void setColourScheme (juce::LookAndFeel_V4::ColourScheme newScheme);

    /** The scheme that all drawing of this look-and-feel reads. */
    const juce::LookAndFeel_V4::ColourScheme& getColourScheme() const noexcept { return colourScheme; }

    //==============================================================================
    // Fonts, labels and text editors (LookAndFeel_BF.cpp).

    juce::Font getLabelFont (juce::Label&) override;
    juce::Font getPopupMenuFont() override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    //==============================================================================
    // Buttons (LookAndFeel_BF_Buttons.cpp).

    juce::Path getTickShape (float height) override;
    void drawButtonBackground (juce::Graphics&,
                               juce::Button&,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&,
                           juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&,
                      juce::Component&,
                      float x,
                      float y,
                      float w,
                      float h,
                      bool ticked,
                      bool isEnabled,
                      bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

    //==============================================================================
    // File rows (LookAndFeel_BF_FileRows.cpp).

    const juce::Drawable* getDefaultFolderImage() override;
    void drawFileBrowserRow (juce::Graphics&,
                             int width,
                             int height,
                             const juce::File& file,
                             const juce::String& filename,
                             juce::Image* icon,
                             const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription,
                             bool isDirectory,
                             bool isItemSelected,
                             int itemIndex,
                             juce::DirectoryContentsDisplayComponent&) override;
    void layoutFileBrowserComponent (juce::FileBrowserComponent&,
                                     juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*,
                                     juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox,
                                     juce::Button* goUpButton) override;

    //==============================================================================
    // Sliders (LookAndFeel_BF_Sliders.cpp).

    void drawLinearSlider (juce::Graphics&,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPos,
                           float minSliderPos,
                           float maxSliderPos,
                           juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    /** Two horizontal strips over 0 .. h, separated by a gap of barGap, between a and b along x;
        under them the whole band is filled in the backing colour. The strips are drawn in the
        graphics context's current colour. */
    void drawHorizontalBar (juce::Graphics&, float h, juce::Colour backing, float a, float b) const;
    /** The same turned: two vertical strips over 0 .. w, between a and b along y. */
    void drawVerticalBar (juce::Graphics&, float w, juce::Colour backing, float a, float b) const;

    //==============================================================================
    // Progress bars (LookAndFeel_BF_Progress.cpp).

    void drawProgressBar (juce::Graphics&,
                          juce::ProgressBar&,
                          int width,
                          int height,
                          double progress,
                          const juce::String& textToShow) override;

    //==============================================================================
    // Windows: alert windows, document windows, call-out boxes (LookAndFeel_BF_Windows.cpp).

    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    juce::Button* createDocumentWindowButton (int buttonType) override;

    /** The bubble of a call-out box as LookAndFeel_V4 draws it (filled in the scheme's
        widgetBackground and outlined in its outline colour, both at alpha 0.8), over a soft
        shadow of black at the plug-in's alpha byte for 0.7. */
    void drawCallOutBoxBackground (juce::CallOutBox&,
                                   juce::Graphics&,
                                   const juce::Path&,
                                   juce::Image& cachedImage) override;

private:
    /** Writes, over the table LookAndFeel_V4 wrote from the same scheme, the colours in which the
        plug-in differs from it, computed from colourScheme. */
    void initialiseColours();

    /** A font on the Jura typeface, at the framework's default height of 14. */
    juce::Font getJuraFont() const;

    void drawLinearProgress (juce::Graphics&,
                             juce::ProgressBar&,
                             int width,
                             int height,
                             double progress,
                             const juce::String& textToShow) const;
    void drawCircularProgress (juce::Graphics&, juce::ProgressBar&, const juce::String& textToShow) const;

    juce::String fontName;
    float barGap = 2.0f;
    juce::LookAndFeel_V4::ColourScheme colourScheme;
    std::unique_ptr<juce::Drawable> folderImage;
    std::unique_ptr<juce::DrawablePath> folderRowIcon;
    std::unique_ptr<juce::DrawablePath> fileRowIcon;
    /** The tick's path as its data holds it, read on the first request for the tick shape. */
    juce::Path tickData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel_BF)
};
} // namespace bf
