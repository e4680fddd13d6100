/*
 * Helpers for the view tests: building a MIDI file from loose notes, drawing expected fills,
 * comparing two images pixel by pixel, snapshotting a component, finding pixels of one colour,
 * making mouse events, counting repaint requests, and waiting for posted messages and timers.
 * Renders and comparisons work in pairs: a test draws what it expects with renderFills or its own
 * Graphics calls, snapshots the real component with renderComponent, and passes both to
 * describeDifferences, whose empty result means a match. RepaintCounter and ScopedDesktopWindow
 * rely on widgetsSettled or deliverPostedMessages to flush what construction posted before
 * counting starts.
 */
#include "ViewTestSupport.h"

#include <sstream>

namespace bf::test
{
juce::MidiFile makeFixtureFile (const std::vector<FixtureNote>& notes, short ticksPerQuarterNote)
{
    // The track count is the highest track number used plus one, so notes on tracks 0 and 2 give
    // three tracks, with track 1 written empty.
    int numTracks = 0;

    for (const auto& note : notes)
        numTracks = juce::jmax (numTracks, note.track + 1);

    // No notes means no sequences, and the file comes back with no tracks.
    std::vector<juce::MidiMessageSequence> tracks (static_cast<size_t> (numTracks));

    for (const auto& note : notes)
    {
        auto& track = tracks[static_cast<size_t> (note.track)];
        // Beats become ticks by multiplying and rounding: a start at 1.5 beats with 96 ticks per
        // quarter note lands on tick 144.
        track.addEvent (juce::MidiMessage::noteOn (note.channel, note.noteNumber, (juce::uint8) note.velocity)
                            .withTimeStamp (std::round (note.startBeat * ticksPerQuarterNote)));
        track.addEvent (juce::MidiMessage::noteOff (note.channel, note.noteNumber)
                            .withTimeStamp (std::round (note.endBeat * ticksPerQuarterNote)));
    }

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarterNote);

    for (auto& track : tracks)
    {
        // Note-ons are paired with their note-offs only after every event of the track has been
        // added, so each pairing sees all of that track's events.
        track.updateMatchedPairs();
        file.addTrack (track);
    }

    return file;
}

//==============================================================================
juce::Image renderFills (int width, int height, const std::vector<ExpectedFill>& fills)
{
    // The final true clears the image, so pixels that no fill touches stay fully transparent.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);

    // Fills are drawn in the order given, and a later fill blends over an earlier one wherever
    // their areas overlap.
    for (const auto& fill : fills)
    {
        g.setColour (fill.colour);
        g.fillRect (fill.area);
    }

    return image;
}

std::string describeDifferences (const juce::Image& actual,
                                 const juce::Image& expected,
                                 const std::vector<int>& ignoredColumns)
{
    std::ostringstream text;

    // A size mismatch is reported on its own and no pixels are compared.
    if (actual.getBounds() != expected.getBounds())
    {
        text << "size " << actual.getWidth() << "x" << actual.getHeight() << ", expected "
             << expected.getWidth() << "x" << expected.getHeight();
        return text.str();
    }

    const juce::Image::BitmapData actualData (actual, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData expectedData (expected, juce::Image::BitmapData::readOnly);
    int differences = 0;

    for (int y = 0; y < actual.getHeight(); ++y)
    {
        for (int x = 0; x < actual.getWidth(); ++x)
        {
            // Columns listed in ignoredColumns are skipped on every row.
            if (std::find (ignoredColumns.begin(), ignoredColumns.end(), x) != ignoredColumns.end())
                continue;

            const auto got = actualData.getPixelColour (x, y);
            const auto want = expectedData.getPixelColour (x, y);

            // The comparison covers the full ARGB value, so a difference in alpha alone still
            // counts.
            if (got.getARGB() != want.getARGB())
            {
                // At most the first eight differences are listed, but every differing pixel is
                // added to the total given at the end.
                if (differences < 8)
                    text << "(" << x << ", " << y << "): " << got.toDisplayString (true) << ", expected "
                         << want.toDisplayString (true) << "\n";
                ++differences;
            }
        }
    }

    if (differences > 0)
        text << differences << " pixels differ";

    return text.str();
}

juce::Image renderComponent (juce::Component& component)
{
    // The true argument paints the children as well, and a scale of 1 makes the image exactly the
    // size of the component's local bounds.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

juce::Rectangle<int> boundsOfColour (const juce::Image& image, juce::Colour colour)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    juce::Rectangle<int> bounds;
    // The found flag, not an empty rectangle, marks the first match, because a match is itself a
    // one-pixel rectangle; with no match the result stays an empty rectangle.
    bool found = false;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            if (data.getPixelColour (x, y).getARGB() != colour.getARGB())
                continue;

            const juce::Rectangle<int> pixel (x, y, 1, 1);
            bounds = found ? bounds.getUnion (pixel) : pixel;
            found = true;
        }
    }

    return bounds;
}

int highestAlpha (const juce::Image& image)
{
    // The result is 0 for a fully transparent image.
    int highest = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            highest = juce::jmax (highest, static_cast<int> (image.getPixelAt (x, y).getAlpha()));

    return highest;
}

juce::MouseEvent makeMouseEvent (juce::Component& component,
                                 juce::Point<float> position,
                                 juce::ModifierKeys modifiers,
                                 int numberOfClicks)
{
    // One timestamp serves as both the event time and the mouse-down time, and the down position
    // equals the event position, so the event reads as a press made at that spot.
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             numberOfClicks,
             false };
}

//==============================================================================
RepaintCounter& RepaintCounter::attachTo (juce::Component& component)
{
    // The counter is created with new because setCachedComponentImage hands its ownership to the
    // component.
    auto* counter = new RepaintCounter (component);
    component.setCachedComponentImage (counter);

    // Attaching repaints the component once; counting starts after that.
    counter->reset();
    return *counter;
}

// The counter draws the component in full itself, so a window that shows the component still
// paints it as usual.
void RepaintCounter::paint (juce::Graphics& g) { component.paintEntireComponent (g, false); }

bool RepaintCounter::invalidateAll()
{
    // Both invalidate calls count one repaint request each, whether they cover the whole component
    // or only part of it.
    ++count;
    return true;
}

bool RepaintCounter::invalidate (const juce::Rectangle<int>&)
{
    ++count;
    return true;
}

//==============================================================================
bool widgetsSettled()
{
    // Posted messages are delivered first, then two 33 ms timer ticks pass, then the messages
    // those ticks posted are delivered; any step that times out makes the result false.
    return deliverPostedMessages (4) && waitForTimerTicks (33, 2) && deliverPostedMessages (4);
}

ScopedDesktopWindow::ScopedDesktopWindow (juce::Component& componentToShow, juce::Point<int> topLeft)
    : component (componentToShow)
{
    // The component is placed and added to the desktop before it is made visible, so it appears at
    // the position given.
    component.setTopLeftPosition (topLeft);
    component.addToDesktop (0);
    component.setVisible (true);

    // The window counts as ready only once it has a peer, is showing, and the peer's top-left
    // corner matches the component's screen position.
    ready = waitUntil (
        [this]
        {
            auto* peer = component.getPeer();
            return peer != nullptr && component.isShowing()
                   && peer->getBounds().getTopLeft() == component.getScreenPosition();
        });

    // What showing the window posted (its first paint among it) is delivered before the test
    // starts counting anything.
    ready = ready && deliverPostedMessages (2);
}

ScopedDesktopWindow::~ScopedDesktopWindow()
{
    // Messages that removing the window posted are delivered here, so they do not reach the next
    // test.
    component.removeFromDesktop();
    deliverPostedMessages();
}

} // namespace bf::test
