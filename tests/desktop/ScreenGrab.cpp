/*
 * Reads screen pixels over a fresh X connection and compares images of them. grabScreen checks
 * that the area lies on the root window, fetches it with XGetImage, and converts each pixel with
 * the image's own channel masks, using maskShape and channelOf. screenPixel is a 1 by 1 grab.
 * differingPixels and differingArea compare images exactly, while sameColour allows one step per
 * channel. The unique_ptr deleters release the connection and the image on every return path.
 */
#include "tests/desktop/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <memory>

namespace bf::test
{

namespace
{
struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};

struct ImageDestroyer
{
    void operator() (XImage* image) const { XDestroyImage (image); }
};

/** The position of the lowest set bit of a channel mask and the channel's number of bits. */
void maskShape (unsigned long mask, int& shift, int& bits)
{
    // For the mask 0xff0000, shift comes out as 16 and bits as 8. A zero mask gives 0 and 0.
    shift = 0;
    bits = 0;

    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }

    while ((mask & 1) != 0)
    {
        mask >>= 1;
        ++bits;
    }
}

juce::uint8 channelOf (unsigned long pixel, unsigned long mask)
{
    int shift = 0, bits = 0;
    maskShape (mask, shift, bits);

    if (bits == 0)
        return 0;

    // The channel is scaled to 0 to 255. For the 5-bit mask 0xf800, shift is 11 and the maximum is
    // 31, so 31 maps to 255 and 16 maps to 16 * 255 / 31 = 131.
    const auto value = (pixel & mask) >> shift;
    const auto maximum = (1ul << bits) - 1;
    return static_cast<juce::uint8> (value * 255 / maximum);
}
} // namespace

juce::Image grabScreen (juce::Rectangle<int> area)
{
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));

    if (display == nullptr || area.isEmpty())
        return {};

    const auto root = DefaultRootWindow (display.get());
    XWindowAttributes rootAttributes;

    // The area is checked against the root's size before XGetImage, so an area off the screen
    // yields an invalid image.
    if (XGetWindowAttributes (display.get(), root, &rootAttributes) == 0
        || !juce::Rectangle<int> (rootAttributes.width, rootAttributes.height).contains (area))
        return {};

    std::unique_ptr<XImage, ImageDestroyer> ximage (XGetImage (display.get(),
                                                               root,
                                                               area.getX(),
                                                               area.getY(),
                                                               static_cast<unsigned int> (area.getWidth()),
                                                               static_cast<unsigned int> (area.getHeight()),
                                                               AllPlanes,
                                                               ZPixmap));

    if (ximage == nullptr)
        return {};

    // The image is not cleared, because the loop sets every pixel.
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), false);

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (ximage.get(), x, y);
            // A Colour built from three channels is opaque, so the alpha of every grabbed pixel is
            // 255.
            image.setPixelAt (x,
                              y,
                              juce::Colour (channelOf (pixel, ximage->red_mask),
                                            channelOf (pixel, ximage->green_mask),
                                            channelOf (pixel, ximage->blue_mask)));
        }
    }

    return image;
}

juce::Colour screenPixel (juce::Point<int> screenPosition)
{
    const auto image = grabScreen ({ screenPosition.x, screenPosition.y, 1, 1 });
    // An invalid grab gives a default Colour.
    return image.isValid() ? image.getPixelAt (0, 0) : juce::Colour();
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    if (!image.isValid())
        return false;

    // The old file is deleted first, because FileOutputStream writes after any existing content.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // The flush comes before the status check, so a failed final write makes the result false.
    return out.openedOk() && png.writeImageToStream (image, out) && (out.flush(), out.getStatus().wasOk());
}

bool sameColour (juce::Colour a, juce::Colour b)
{
    // Alpha is ignored. For example, (10, 20, 30) and (11, 19, 30) count as the same colour.
    return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1
           && std::abs (a.getBlue() - b.getBlue()) <= 1;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds())
        return -1;

    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds())
        return {};

    juce::Rectangle<int> area;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                      : area.getUnion (juce::Rectangle<int> (x, y, 1, 1));

    return area;
}

} // namespace bf::test
