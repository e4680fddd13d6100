#include "IconShapes.h"

#include <cmath>

namespace bf::icons
{
namespace
{
using juce::Path;
using juce::Point;

/** The handle length of a cubic quarter circle, as a fraction of the radius. */
constexpr float kQuarterCircleHandle = 0.5522847f;

/** The handle length, as a fraction of the radius, of a cubic that follows a circular arc. */
float arcHandle (float arcRadians) { return 4.0f / 3.0f * std::tan (arcRadians / 4.0f); }

Point<float> polar (Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::cos (angle), centre.y + radius * std::sin (angle) };
}

/** Appends a cubic that follows the circle around centre from angle a to angle b (the path's
    current point must be the arc's start). */
void arcTo (Path& p, Point<float> centre, float radius, float a, float b)
{
    const auto k = arcHandle (b - a) * radius;
    const auto start = polar (centre, radius, a);
    const auto end = polar (centre, radius, b);
    const Point<float> startTangent{ -std::sin (a), std::cos (a) };
    const Point<float> endTangent{ -std::sin (b), std::cos (b) };
    const auto c1 = start + startTangent * k;
    const auto c2 = end - endTangent * k;
    p.cubicTo (c1, c2, end);
}

//==============================================================================
// The small icons, point by point.

Path createTick()
{
    Path p;
    p.startNewSubPath (235.0f, 368.0f);
    p.cubicTo (199.654f, 368.0f, 171.0f, 339.346f, 171.0f, 304.0f);
    p.cubicTo (171.0f, 268.654f, 199.654f, 240.0f, 235.0f, 240.0f);
    p.cubicTo (270.346f, 240.0f, 299.0f, 268.654f, 299.0f, 304.0f);
    p.cubicTo (299.0f, 339.346f, 270.346f, 368.0f, 235.0f, 368.0f);
    p.closeSubPath();
    return p;
}

/** The diagonal cross of the pages' close buttons. Three of its coordinates sit one float step away
    from their decimal values, which keeps the data bit for bit equal to the framework's own cross
    shape (LookAndFeel_V4::getCrossShape). */
Path createClose()
{
    const auto up = [] (float v) { return std::nextafter (v, 1000.0f); };
    const auto down = [] (float v) { return std::nextafter (v, 0.0f); };

    Path p;
    p.startNewSubPath (127.6f, 0.0f);
    p.lineTo (141.8f, 14.2f);
    p.lineTo (85.0f, 70.9f);
    p.lineTo (141.7f, up (127.6f));
    p.lineTo (127.5f, 141.8f);
    p.lineTo (70.9f, 85.0f);
    p.lineTo (up (14.2f), 141.7f);
    p.lineTo (0.0f, 127.6f);
    p.lineTo (56.7f, down (70.9f));
    p.lineTo (0.0f, 14.2f);
    p.lineTo (14.2f, 0.0f);
    p.lineTo (70.9f, 56.7f);
    p.lineTo (127.6f, 0.0f);
    p.closeSubPath();
    return p;
}

Path createFolder()
{
    Path p;
    p.startNewSubPath (20.0f, 8.0f);
    p.lineTo (8.0f, 8.0f);
    p.cubicTo (5.79f, 8.0f, 4.02f, 9.79f, 4.02f, 12.0f);
    p.lineTo (4.0f, 36.0f);
    p.cubicTo (4.0f, 38.21f, 5.79f, 40.0f, 8.0f, 40.0f);
    p.lineTo (40.0f, 40.0f);
    p.cubicTo (42.21f, 40.0f, 44.0f, 38.21f, 44.0f, 36.0f);
    p.lineTo (44.0f, 16.0f);
    p.cubicTo (44.0f, 13.79f, 42.21f, 12.0f, 40.0f, 12.0f);
    p.lineTo (24.0f, 12.0f);
    p.lineTo (20.0f, 8.0f);
    p.closeSubPath();
    return p;
}

/** A bar outline of four explicit lines, for the letters and panes cut out of the small icons. */
void addBar (Path& p, Point<float> start, std::initializer_list<Point<float>> corners)
{
    p.startNewSubPath (start);
    for (auto corner : corners)
        p.lineTo (corner);
    p.closeSubPath();
}

Path createAbout()
{
    Path p;
    p.startNewSubPath (12.0f, 2.0f);
    p.cubicTo (6.48f, 2.0f, 2.0f, 6.48f, 2.0f, 12.0f);
    p.cubicTo (2.0f, 17.52f, 6.48f, 22.0f, 12.0f, 22.0f);
    p.cubicTo (17.52f, 22.0f, 22.0f, 17.52f, 22.0f, 12.0f);
    p.cubicTo (22.0f, 6.48f, 17.52f, 2.0f, 12.0f, 2.0f);
    p.closeSubPath();
    addBar (p, { 13.0f, 17.0f }, { { 11.0f, 17.0f }, { 11.0f, 11.0f }, { 13.0f, 11.0f }, { 13.0f, 17.0f } });
    addBar (p, { 13.0f, 9.0f }, { { 11.0f, 9.0f }, { 11.0f, 7.0f }, { 13.0f, 7.0f }, { 13.0f, 9.0f } });
    return p;
}

Path createInfo()
{
    auto p = createAbout();
    p.applyTransform (juce::AffineTransform::translation (937.0f, 92.0f));
    return p;
}

Path createContact()
{
    Path p;
    p.startNewSubPath (20.0f, 2.0f);
    p.lineTo (4.0f, 2.0f);
    p.cubicTo (2.9f, 2.0f, 2.01f, 2.9f, 2.01f, 4.0f);
    p.lineTo (2.0f, 22.0f);
    p.lineTo (6.0f, 18.0f);
    p.lineTo (20.0f, 18.0f);
    p.cubicTo (21.1f, 18.0f, 22.0f, 17.1f, 22.0f, 16.0f);
    p.lineTo (22.0f, 4.0f);
    p.cubicTo (22.0f, 2.9f, 21.1f, 2.0f, 20.0f, 2.0f);
    p.closeSubPath();
    addBar (p, { 13.0f, 14.0f }, { { 11.0f, 14.0f }, { 11.0f, 12.0f }, { 13.0f, 12.0f }, { 13.0f, 14.0f } });
    addBar (p, { 13.0f, 10.0f }, { { 11.0f, 10.0f }, { 11.0f, 6.0f }, { 13.0f, 6.0f }, { 13.0f, 10.0f } });
    return p;
}

Path createVideo()
{
    Path p;
    p.startNewSubPath (21.0f, 3.0f);
    p.lineTo (3.0f, 3.0f);
    p.cubicTo (1.9f, 3.0f, 1.0f, 3.9f, 1.0f, 5.0f);
    p.lineTo (1.0f, 19.0f);
    p.cubicTo (1.0f, 20.1f, 1.9f, 21.0f, 3.0f, 21.0f);
    p.lineTo (21.0f, 21.0f);
    p.cubicTo (22.1f, 21.0f, 23.0f, 20.1f, 23.0f, 19.0f);
    p.lineTo (23.0f, 5.0f);
    p.cubicTo (23.0f, 3.9f, 22.1f, 3.0f, 21.0f, 3.0f);
    p.closeSubPath();
    addBar (p, { 21.0f, 16.0f }, { { 3.0f, 16.0f }, { 3.0f, 5.0f }, { 21.0f, 5.0f }, { 21.0f, 16.0f } });
    return p;
}

Path createFeedback()
{
    Path p;
    p.startNewSubPath (21.0f, 6.0f);
    p.lineTo (19.0f, 6.0f);
    p.lineTo (19.0f, 15.0f);
    p.lineTo (6.0f, 15.0f);
    p.lineTo (6.0f, 17.0f);
    p.cubicTo (6.0f, 17.55f, 6.45f, 18.0f, 7.0f, 18.0f);
    p.lineTo (18.0f, 18.0f);
    p.lineTo (22.0f, 22.0f);
    p.lineTo (22.0f, 7.0f);
    p.cubicTo (22.0f, 6.45f, 21.55f, 6.0f, 21.0f, 6.0f);
    p.closeSubPath();
    p.startNewSubPath (17.0f, 12.0f);
    p.lineTo (17.0f, 3.0f);
    p.cubicTo (17.0f, 2.45f, 16.55f, 2.0f, 16.0f, 2.0f);
    p.lineTo (3.0f, 2.0f);
    p.cubicTo (2.45f, 2.0f, 2.0f, 2.45f, 2.0f, 3.0f);
    p.lineTo (2.0f, 17.0f);
    p.lineTo (6.0f, 13.0f);
    p.lineTo (16.0f, 13.0f);
    p.cubicTo (16.55f, 13.0f, 17.0f, 12.55f, 17.0f, 12.0f);
    p.closeSubPath();
    return p;
}

Path createManual()
{
    Path p;
    p.startNewSubPath (20.0f, 4.0f);
    p.lineTo (4.0f, 4.0f);
    p.cubicTo (2.9f, 4.0f, 2.01f, 4.9f, 2.01f, 6.0f);
    p.lineTo (2.0f, 18.0f);
    p.cubicTo (2.0f, 19.1f, 2.9f, 20.0f, 4.0f, 20.0f);
    p.lineTo (20.0f, 20.0f);
    p.cubicTo (21.1f, 20.0f, 22.0f, 19.1f, 22.0f, 18.0f);
    p.lineTo (22.0f, 6.0f);
    p.cubicTo (22.0f, 4.9f, 21.1f, 4.0f, 20.0f, 4.0f);
    p.closeSubPath();
    addBar (p, { 15.0f, 18.0f }, { { 4.0f, 18.0f }, { 4.0f, 14.0f }, { 15.0f, 14.0f }, { 15.0f, 18.0f } });
    addBar (p, { 15.0f, 13.0f }, { { 4.0f, 13.0f }, { 4.0f, 9.0f }, { 15.0f, 9.0f }, { 15.0f, 13.0f } });
    addBar (p, { 20.0f, 18.0f }, { { 16.0f, 18.0f }, { 16.0f, 9.0f }, { 20.0f, 9.0f }, { 20.0f, 18.0f } });
    return p;
}

Path createFile()
{
    Path p;
    addBar (p, { 15.0f, 6.0f }, { { 3.0f, 6.0f }, { 3.0f, 8.0f }, { 15.0f, 8.0f }, { 15.0f, 6.0f } });
    addBar (p, { 15.0f, 10.0f }, { { 3.0f, 10.0f }, { 3.0f, 12.0f }, { 15.0f, 12.0f }, { 15.0f, 10.0f } });
    addBar (p, { 3.0f, 16.0f }, { { 11.0f, 16.0f }, { 11.0f, 14.0f }, { 3.0f, 14.0f }, { 3.0f, 16.0f } });
    p.startNewSubPath (17.0f, 6.0f);
    p.lineTo (17.0f, 14.18f);
    p.cubicTo (16.69f, 14.07f, 16.35f, 14.0f, 16.0f, 14.0f);
    p.cubicTo (14.34f, 14.0f, 13.0f, 15.34f, 13.0f, 17.0f);
    p.cubicTo (13.0f, 18.66f, 14.34f, 20.0f, 16.0f, 20.0f);
    p.cubicTo (17.66f, 20.0f, 19.0f, 18.66f, 19.0f, 17.0f);
    p.lineTo (19.0f, 8.0f);
    p.lineTo (22.0f, 8.0f);
    p.lineTo (22.0f, 6.0f);
    p.lineTo (17.0f, 6.0f);
    p.closeSubPath();
    return p;
}

Path createDrag()
{
    Path p;
    addBar (p,
            { 52.214f, 59.728f },
            { { 52.182f, 68.707f },
              { 59.354f, 68.707f },
              { 50.0f, 78.061f },
              { 40.646f, 68.707f },
              { 47.817f, 68.707f },
              { 47.786f, 59.728f },
              { 52.214f, 59.728f } });
    addBar (p,
            { 68.707f, 40.646f },
            { { 68.707f, 47.817f },
              { 59.728f, 47.786f },
              { 59.728f, 52.214f },
              { 68.707f, 52.183f },
              { 68.707f, 59.354f },
              { 78.061f, 50.0f },
              { 68.707f, 40.646f } });
    addBar (p,
            { 31.293f, 40.646f },
            { { 21.939f, 50.0f },
              { 31.293f, 59.354f },
              { 31.293f, 52.183f },
              { 40.272f, 52.214f },
              { 40.272f, 47.786f },
              { 31.293f, 47.817f },
              { 31.293f, 40.646f } });
    addBar (p,
            { 50.0f, 21.939f },
            { { 59.354f, 31.293f },
              { 52.182f, 31.293f },
              { 52.214f, 40.272f },
              { 47.786f, 40.272f },
              { 47.817f, 31.293f },
              { 40.646f, 31.293f },
              { 50.0f, 21.939f } });
    return p;
}

//==============================================================================
// The large pictures, built from geometric shapes.

/** A rounded square from (3, 3) to (21, 21) with a six-toothed cog cut out of it, and a disc of
    radius 2 filled again in the middle of the cog. The square and the disc run clockwise, the cog
    anticlockwise, so under the non-zero rule the cog is a hole and the disc is solid. */
Path createSettings()
{
    Path p;

    // The square: corners of radius 2.
    const auto k = 2.0f * kQuarterCircleHandle;
    p.startNewSubPath (5.0f, 3.0f);
    p.lineTo (19.0f, 3.0f);
    p.cubicTo (19.0f + k, 3.0f, 21.0f, 5.0f - k, 21.0f, 5.0f);
    p.lineTo (21.0f, 19.0f);
    p.cubicTo (21.0f, 19.0f + k, 19.0f + k, 21.0f, 19.0f, 21.0f);
    p.lineTo (5.0f, 21.0f);
    p.cubicTo (5.0f - k, 21.0f, 3.0f, 19.0f + k, 3.0f, 19.0f);
    p.lineTo (3.0f, 5.0f);
    p.cubicTo (3.0f, 5.0f - k, 5.0f - k, 3.0f, 5.0f, 3.0f);
    p.closeSubPath();

    // The cog: six teeth with flat, rounded tips, joined by arcs on the root circle. Every tooth is
    // a rising flank, a rounded corner, the flat tip, a rounded corner, the falling flank and the arc
    // to the next tooth; the outline runs towards smaller angles (anticlockwise on screen).
    const Point<float> centre{ 12.0f, 12.0f };
    constexpr float tipRadius = 7.6f, rootRadius = 5.4f, corner = 0.7f;
    const auto tipHalf = juce::degreesToRadians (11.0f);
    const auto rootHalf = juce::degreesToRadians (16.0f);
    const auto pitch = juce::MathConstants<float>::twoPi / 6.0f;
    const auto firstTooth = -juce::MathConstants<float>::halfPi;

    const auto towards = [] (Point<float> from, Point<float> to, float distance)
    { return from + (to - from) * (distance / from.getDistanceFrom (to)); };

    const auto start = polar (centre, rootRadius, firstTooth + rootHalf);
    p.startNewSubPath (start);

    for (int tooth = 0; tooth < 6; ++tooth)
    {
        const auto angle = firstTooth - pitch * (float) tooth;
        const auto rootA = polar (centre, rootRadius, angle + rootHalf);
        const auto tipA = polar (centre, tipRadius, angle + tipHalf);
        const auto tipB = polar (centre, tipRadius, angle - tipHalf);
        const auto rootB = polar (centre, rootRadius, angle - rootHalf);

        const auto a1 = towards (tipA, rootA, corner), a2 = towards (tipA, tipB, corner);
        const auto b1 = towards (tipB, tipA, corner), b2 = towards (tipB, rootB, corner);

        p.lineTo (a1);
        p.cubicTo (a1 + (tipA - a1) * kQuarterCircleHandle, a2 + (tipA - a2) * kQuarterCircleHandle, a2);
        p.lineTo (b1);
        p.cubicTo (b1 + (tipB - b1) * kQuarterCircleHandle, b2 + (tipB - b2) * kQuarterCircleHandle, b2);
        p.lineTo (rootB);

        // The root arc turns towards smaller angles: a cubic from rootB to the next tooth's rootA.
        const auto from = angle - rootHalf;
        const auto to = angle - pitch + rootHalf;
        const auto handle = arcHandle (from - to) * rootRadius;
        const auto end = tooth == 5 ? start : polar (centre, rootRadius, to);
        p.cubicTo (rootB + Point<float>{ std::sin (from), -std::cos (from) } * handle,
                   end - Point<float>{ std::sin (to), -std::cos (to) } * handle,
                   end);
    }
    p.closeSubPath();

    // The disc in the middle: six arcs, clockwise.
    const auto discStart = -juce::MathConstants<float>::halfPi;
    p.startNewSubPath (polar (centre, 2.0f, discStart));
    for (int i = 0; i < 6; ++i)
        arcTo (p, centre, 2.0f, discStart + pitch * (float) i, discStart + pitch * (float) (i + 1));
    p.closeSubPath();

    return p;
}

/** A closed polygon from corner points. */
void addPolygon (Path& p, std::initializer_list<Point<float>> corners)
{
    auto it = corners.begin();
    p.startNewSubPath (*it);
    for (++it; it != corners.end(); ++it)
        p.lineTo (*it);
    p.closeSubPath();
}

/** The corners mirrored about x = 12, in reverse order so that the winding stays the same. */
std::vector<Point<float>> mirrored (std::initializer_list<Point<float>> corners)
{
    std::vector<Point<float>> result;
    for (auto it = std::rbegin (corners); it != std::rend (corners); ++it)
        result.push_back ({ 24.0f - it->x, it->y });
    return result;
}

/** A beetle in (4, 3) to (20, 21): an oval body, two curved antennae, three bent legs on each side,
    and two bars (10..14 by 10..12 and 10..14 by 14..16) cut out of the body. Everything runs
    clockwise except the bars. */
Path createBug()
{
    Path p;

    // Body: an ellipse from (7, 8.5) to (17, 21).
    const float cx = 12.0f, cy = 14.75f, rx = 5.0f, ry = 6.25f;
    const auto kx = rx * kQuarterCircleHandle, ky = ry * kQuarterCircleHandle;
    p.startNewSubPath (cx, cy - ry);
    p.cubicTo (cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    p.cubicTo (cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    p.cubicTo (cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    p.cubicTo (cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    p.closeSubPath();

    // The two bars, anticlockwise.
    addPolygon (p,
                { { 10.0f, 10.0f }, { 10.0f, 12.0f }, { 14.0f, 12.0f }, { 14.0f, 10.0f }, { 10.0f, 10.0f } });
    addPolygon (p,
                { { 10.0f, 14.0f }, { 10.0f, 16.0f }, { 14.0f, 16.0f }, { 14.0f, 14.0f }, { 10.0f, 14.0f } });

    // Antennae: thin curved spikes rising from the top of the body to y = 3.
    p.startNewSubPath (9.9f, 9.6f);
    p.quadraticTo (8.2f, 6.8f, 7.2f, 3.0f);
    p.lineTo (10.8f, 9.2f);
    p.closeSubPath();
    p.startNewSubPath (13.2f, 9.2f);
    p.lineTo (16.8f, 3.0f);
    p.quadraticTo (15.8f, 6.8f, 14.1f, 9.6f);
    p.closeSubPath();

    // Legs: each a bent bar from inside the body out to x = 4 (left) or x = 20 (right).
    const std::initializer_list<Point<float>> upperLeg{ { 4.0f, 8.2f },  { 6.7f, 10.6f }, { 9.4f, 10.6f },
                                                        { 9.4f, 11.8f }, { 6.2f, 11.8f }, { 4.0f, 9.8f } };
    const std::initializer_list<Point<float>> middleLeg{ { 4.0f, 13.6f }, { 6.4f, 14.1f }, { 9.4f, 14.1f },
                                                         { 9.4f, 15.3f }, { 6.3f, 15.3f }, { 4.0f, 14.8f } };
    const std::initializer_list<Point<float>> lowerLeg{ { 4.0f, 19.4f }, { 6.2f, 17.4f }, { 9.4f, 17.4f },
                                                        { 9.4f, 18.6f }, { 6.8f, 18.6f }, { 4.0f, 20.8f } };
    for (const auto& leg : { upperLeg, middleLeg, lowerLeg })
    {
        addPolygon (p, leg);
        const auto right = mirrored (leg);
        p.startNewSubPath (right.front());
        for (size_t i = 1; i < right.size(); ++i)
            p.lineTo (right[i]);
        p.closeSubPath();
    }

    return p;
}

/** First version of the flourish: a ring at the left, a horizontal stroke and a curl. */
Path createWebsite()
{
    Path p;
    p.addEllipse (190.0f, 310.0f, 120.0f, 120.0f);
    p.addEllipse (215.0f, 335.0f, 70.0f, 70.0f);
    p.addRectangle (300.0f, 365.0f, 270.0f, 20.0f);
    p.scaleToFit (186.549f, 300.31f, 581.602f - 186.549f, 495.69f - 300.31f, false);
    return p;
}

/** First version of the emblem: a disc with a tall triangle cut out from its bottom edge. */
Path createLogo()
{
    Path p;
    p.addEllipse (12.5f, -784.667f, 700.009f, 673.538f);
    p.startNewSubPath (300.0f, -111.129f);
    p.lineTo (362.5f, -700.0f);
    p.lineTo (425.0f, -111.129f);
    return p;
}
} // namespace

//==============================================================================
std::vector<IconShape> createIconShapes()
{
    return { { "settings", createSettings() }, { "about", createAbout() },     { "contact", createContact() },
             { "drag", createDrag() },         { "website", createWebsite() }, { "logo", createLogo() },
             { "feedback", createFeedback() }, { "bug", createBug() },         { "video", createVideo() },
             { "manual", createManual() },     { "close", createClose() },     { "file", createFile() },
             { "folder", createFolder() },     { "tick", createTick() },       { "info", createInfo() } };
}

juce::MemoryBlock createPathData (const juce::Path& path)
{
    juce::MemoryOutputStream out;
    path.writePathToStream (out);
    out.writeByte (0);
    out.writeByte (0);
    return out.getMemoryBlock();
}
} // namespace bf::icons
