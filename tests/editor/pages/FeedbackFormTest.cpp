// The feedback form and its star rating, as components: the rating's rules, the hover preview
// under real pointer moves and clicks from another X client, the stars' squares, the form's layout
// at several sizes, its paint and look-and-feel, and its buttons hiding it.

#include "PagesTestSupport.h"

#include "TestEnvironment.h"
#include "editor/pages/FeedbackComponent.h"
#include "editor/pages/RatingComponent.h"
#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
// Counts the lit stars; the tests print this count when a check of the lit pattern fails.
int numLit (const RatingComponent& rating)
{
    int lit = 0;

    for (int i = 0; i < rating.getNumStars(); ++i)
        lit += rating.isStarLit (i) ? 1 : 0;

    return lit;
}

/** True when exactly the first count stars are lit. */
bool litUpTo (const RatingComponent& rating, int count)
{
    // Each star must be lit exactly when its index is below count, so a count of 0 expects none
    // lit and a count at or above getNumStars() expects all lit.
    for (int i = 0; i < rating.getNumStars(); ++i)
        if (rating.isStarLit (i) != (i < count))
            return false;

    return true;
}
} // namespace

TEST (Rating, StoresOneForValuesOutOfRangeAndLightsStarsBelowTheRating)
{
    // Each pair is the requested rating and the rating then stored. Values outside 1 to 5 fall
    // back to 1 rather than to the nearest end, so 6 and 100 store 1, not 5.
    const std::pair<int, int> cases[] = { { 3, 3 },  { 1, 1 }, { 5, 5 },  { 0, 1 },
                                          { -2, 1 }, { 6, 1 }, { 100, 1 } };

    for (const auto& [requested, stored] : cases)
    {
        RatingComponent rating (5);
        rating.setRating (requested);
        EXPECT_EQ (rating.getRating(), stored) << requested;
        EXPECT_TRUE (litUpTo (rating, stored)) << requested << ": " << numLit (rating) << " lit";
    }
}

TEST (Rating, StarsAreSquaresOfAnEqualShareOfTheWidth)
{
    // Each pair is the width and the expected star side, which is the width split five ways and
    // rounded down: 203 / 5 gives 40, 99 / 5 gives 19, and 4 / 5 gives 0, leaving empty stars.
    const std::pair<int, int> cases[] = { { 200, 40 }, { 203, 40 }, { 99, 19 }, { 4, 0 } };

    for (const auto& [width, side] : cases)
    {
        RatingComponent rating (5);
        rating.setSize (width, 40);

        // Stars sit edge to edge from x 0, so star i starts at i * side.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (rating.getStar (i).getBounds(), juce::Rectangle<int> (i * side, 0, side, side))
                << width;
    }

    // A rating with no stars still stores 1 when asked for 3, the same fallback as for other
    // out-of-range values.
    RatingComponent none (0);
    none.setSize (200, 40);
    none.setRating (3);
    EXPECT_EQ (none.getRating(), 1);
}

TEST (Rating, HoverPreviewsAndLeavingRestoresClickSets)
{
    RatingComponent rating (5);
    rating.setSize (200, 40);
    rating.setRating (5);
    // Putting the rating in a window on the desktop lets real pointer events from the other X
    // client reach it.
    ScopedDesktopWindow window (rating, { 200, 200 });
    ASSERT_TRUE (window.isReady());

    const auto starCentre = [&rating] (int index)
    { return rating.getStar (index).getScreenBounds().getCentre(); };

    // Hovering over the third star lights three stars, yet the stored rating stays 5, so hovering
    // only previews.
    ASSERT_TRUE (movePointerTo (starCentre (2)));
    // The pointer moves arrive asynchronously, so the check polls until the lit pattern settles.
    EXPECT_TRUE (waitUntil ([&rating] { return litUpTo (rating, 3); })) << numLit (rating);
    EXPECT_EQ (rating.getRating(), 5);

    ASSERT_TRUE (movePointerTo (starCentre (0)));
    EXPECT_TRUE (waitUntil ([&rating] { return litUpTo (rating, 1); })) << numLit (rating);

    // Moving 50 pixels past the bottom-right corner leaves the component, and the display goes
    // back to the stored rating of 5.
    ASSERT_TRUE (movePointerTo (rating.getScreenBounds().getBottomRight() + juce::Point<int> (50, 50)));
    EXPECT_TRUE (waitUntil ([&rating] { return litUpTo (rating, 5); })) << numLit (rating);
    EXPECT_EQ (rating.getRating(), 5);

    // Clicking the second star stores 2. After the pointer leaves, two stars stay lit, which shows
    // that the click set the rating rather than previewed it.
    ASSERT_TRUE (clickOnScreen (starCentre (1)));
    EXPECT_TRUE (waitUntil ([&rating] { return rating.getRating() == 2; }));
    ASSERT_TRUE (movePointerTo (rating.getScreenBounds().getBottomRight() + juce::Point<int> (50, 50)));
    EXPECT_TRUE (waitUntil ([&rating] { return litUpTo (rating, 2); })) << numLit (rating);
}

TEST (FeedbackForm, LaysOutLabelsRatingAndButtonsAtEverySize)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> right, left;
    };

    // The buttons sit 30 pixels above the bottom edge and are 20 high. At 500 wide the right
    // button ends 12 pixels from the edge (372 + 116 = 488) and the left one ends 4 pixels before
    // it (252 + 116 = 368). At 150 wide the right button keeps 116 and the left one shrinks to 6.
    // At 15 x 30 both shrink to zero width.
    const Case cases[] = {
        { 500, 600, { 372, 570, 116, 20 }, { 252, 570, 116, 20 } },
        { 150, 500, { 22, 470, 116, 20 }, { 12, 470, 6, 20 } },
        { 15, 30, { 12, 10, 0, 10 }, { 12, 10, 0, 10 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        FeedbackComponent form;
        form.setSize (c.w, c.h);
        // Labels and rating are centred on half the width at every size, so at 150 wide a label
        // starts at 75 - 150 = -75 and is not shrunk to fit.
        const auto centreX = c.w / 2;

        EXPECT_EQ (form.getTitle().getText(), "FEEDBACK");
        EXPECT_TRUE (form.getTitle().isVisible());
        // The title is inset 5 pixels on each side within a band of at most 40 pixels; at 15 x 30
        // that gives 5 x 20.
        EXPECT_EQ (
            form.getTitle().getBounds(),
            juce::Rectangle<int> (5, 5, juce::jmax (0, c.w - 10), juce::jmax (0, juce::jmin (c.h, 40) - 10)));
        EXPECT_EQ (form.getFormLabel (0).getBounds(), juce::Rectangle<int> (centreX - 150, 85, 300, 30));
        EXPECT_EQ (form.getFormLabel (1).getBounds(), juce::Rectangle<int> (centreX - 150, 135, 300, 30));
        EXPECT_EQ (form.getFormLabel (2).getBounds(), juce::Rectangle<int> (centreX - 150, 185, 300, 30));
        EXPECT_EQ (form.getRating().getBounds(), juce::Rectangle<int> (centreX - 100, 230, 200, 40));
        EXPECT_EQ (form.getFormLabel (3).getBounds(), juce::Rectangle<int> (centreX - 150, 285, 300, 30));
        EXPECT_EQ (form.getFormLabel (4).getBounds(), juce::Rectangle<int> (centreX - 150, 335, 300, 80));
        EXPECT_EQ (form.getRightButton().getBounds(), c.right);
        EXPECT_EQ (form.getLeftButton().getBounds(), c.left);
    }
}

TEST (FeedbackForm, TextsAndEditableFields)
{
    FeedbackComponent form;
    // Indices 1 and 4 are the empty, editable fields under the captions at 0 and 3.
    const std::tuple<int, const char*, bool> labels[] = { { 0, "Name/Email", false },
                                                          { 1, "", true },
                                                          { 2, "Rating", false },
                                                          { 3, "Comment", false },
                                                          { 4, "", true } };

    for (const auto& [index, text, editable] : labels)
    {
        EXPECT_EQ (form.getFormLabel (index).getText(), text) << index;
        EXPECT_EQ (form.getFormLabel (index).isEditable(), editable) << index;
    }

    EXPECT_EQ (form.getRightButton().getButtonText(), "Submit");
    EXPECT_EQ (form.getLeftButton().getButtonText(), "Cancel");
    EXPECT_EQ (form.getRating().getNumStars(), 5);
}

TEST (FeedbackForm, PaintsItsBackgroundAndTakesItsOwnLookAndFeel)
{
    FeedbackComponent form;
    form.setSize (500, 600);
    const auto& defaultLook = form.getLookAndFeel();

    // The image starts fully transparent, and the inner scope ends the Graphics so that all
    // drawing is done before the pixels are compared.
    juce::Image image (juce::Image::ARGB, 500, 600, true);
    {
        juce::Graphics g (image);
        form.paint (g);
    }

    // The expected image is the background plus a 1-pixel translucent border. The side strips skip
    // the corner rows so that no corner is blended twice.
    const auto expected = renderFills (500,
                                       600,
                                       { { { 0, 0, 500, 600 }, juce::Colour (0xff1f2932) },
                                         { { 0, 0, 500, 1 }, juce::Colour (0x3ff5f5f5) },
                                         { { 0, 599, 500, 1 }, juce::Colour (0x3ff5f5f5) },
                                         { { 0, 1, 1, 598 }, juce::Colour (0x3ff5f5f5) },
                                         { { 499, 1, 1, 598 }, juce::Colour (0x3ff5f5f5) } });
    // An empty description means no pixel differs.
    EXPECT_EQ (describeDifferences (image, expected), "");

    EXPECT_NE (&form.getLookAndFeel(), &defaultLook);
    EXPECT_NE (dynamic_cast<LookAndFeel_BF*> (&form.getLookAndFeel()), nullptr);
    EXPECT_EQ (form.getRightButton().findColour (juce::TextButton::buttonColourId),
               juce::Colour (0xff1e272e));
    EXPECT_EQ (form.getRightButton().findColour (juce::TextButton::textColourOffId),
               juce::Colour (0xffd2dae2));
}

TEST (FeedbackForm, EitherButtonHidesTheForm)
{
    for (const auto right : { true, false })
    {
        // Each pass builds a fresh parent and form, so the second button is clicked on a form that
        // is still visible.
        juce::Component parent;
        parent.setSize (500, 600);
        FeedbackComponent form;
        parent.addAndMakeVisible (form);
        form.setBounds (parent.getLocalBounds());
        ScopedDesktopWindow window (parent, { 100, 100 });
        ASSERT_TRUE (window.isReady());

        ASSERT_TRUE (
            clickOn (right ? static_cast<juce::Component&> (form.getRightButton()) : form.getLeftButton()));
        EXPECT_TRUE (waitUntil ([&form] { return !form.isVisible(); })) << (right ? "Submit" : "Cancel");
        // Only the form hides itself; its parent stays visible.
        EXPECT_TRUE (parent.isVisible());
    }
}
} // namespace bf::test
