#include "IconShapes.h"

#include <cmath>
#include <functional>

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

//==============================================================================
// Smooth curves traced from parametric shapes.

/** A point of a parametric curve, in double precision. */
struct CurvePoint
{
    double x = 0.0, y = 0.0;
};

using Curve = std::function<CurvePoint (double)>;

Point<float> toFloat (CurvePoint p) { return { static_cast<float> (p.x), static_cast<float> (p.y) }; }

CurvePoint derivative (const Curve& curve, double t)
{
    constexpr double h = 1.0e-5;
    const auto a = curve (t - h), b = curve (t + h);
    return { (b.x - a.x) / (2.0 * h), (b.y - a.y) / (2.0 * h) };
}

/** The curves below are evaluated a little beyond their ends for the derivative there, so their
    width functions use std::abs where a power of a negative number would have no value. */

/** Appends the curve from t0 to t1 (the path's current point must be curve (t0)) as the given
    number of cubic or quadratic pieces, each matching the curve's position and direction at both
    of its ends (Hermite interpolation; a quadratic piece takes the mean of the two handles). */
void traceCurve (Path& p, const Curve& curve, double t0, double t1, int pieces, bool cubic)
{
    const auto step = (t1 - t0) / pieces;

    for (int i = 0; i < pieces; ++i)
    {
        const auto a = t0 + step * i;
        const auto b = i == pieces - 1 ? t1 : a + step;
        const auto pa = curve (a), pb = curve (b);
        const auto da = derivative (curve, a), db = derivative (curve, b);

        if (cubic)
        {
            const CurvePoint c1{ pa.x + da.x * step / 3.0, pa.y + da.y * step / 3.0 };
            const CurvePoint c2{ pb.x - db.x * step / 3.0, pb.y - db.y * step / 3.0 };
            p.cubicTo (toFloat (c1), toFloat (c2), toFloat (pb));
        }
        else
        {
            const CurvePoint c{ (pa.x + da.x * step / 2.0 + pb.x - db.x * step / 2.0) / 2.0,
                                (pa.y + da.y * step / 2.0 + pb.y - db.y * step / 2.0) / 2.0 };
            p.quadraticTo (toFloat (c), toFloat (pb));
        }
    }
}

/** A curve offset sideways from a centre line by a varying distance: positive distances go to
    the left of the direction of travel as seen on screen (upwards for a line running right). */
Curve offsetCurve (Curve centre, std::function<double (double)> distance, double side)
{
    return [centre = std::move (centre), distance = std::move (distance), side] (double t)
    {
        const auto c = centre (t);
        const auto d = derivative (centre, t);
        const auto length = std::hypot (d.x, d.y);
        const auto offset = side * distance (t) / length;
        return CurvePoint{ c.x + d.y * offset, c.y - d.x * offset };
    };
}

Curve ellipseCurve (double cx, double cy, double rx, double ry)
{
    return [=] (double angle) {
        return CurvePoint{ cx + rx * std::cos (angle), cy + ry * std::sin (angle) };
    };
}

/** Where f changes sign between a and b (f (a) and f (b) must differ in sign). */
double findCrossing (const std::function<double (double)>& f, double a, double b)
{
    auto fa = f (a);
    for (int i = 0; i < 80; ++i)
    {
        const auto m = 0.5 * (a + b);
        const auto fm = f (m);
        if ((fm < 0.0) == (fa < 0.0))
        {
            a = m;
            fa = fm;
        }
        else
        {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

//==============================================================================
/** A calligraphic flourish in (186.549, 300.31) to (581.602, 495.69): a ring-shaped loop at the
    left, from which a long horizontal stroke runs to the right, and a tapering sweep that leaves
    the loop at its bottom, runs below the stroke and rises towards the stroke's right end; a small
    S-shaped curl ends the stroke.

    Three sub-paths: the outline of loop, stroke and sweep together (clockwise), the loop's inner
    hole (anticlockwise) and the curl (clockwise): 28 cubic and 30 quadratic pieces, 4 lines. */
Path createWebsite()
{
    // The loop: an outer ellipse, and a smaller hole set a little up and to the right, so that
    // the ring is heavier at the lower left as with a broad pen.
    const double loopX = 250.0, loopY = 362.0, loopRx = 58.0, loopRy = 56.0;
    const auto loop = ellipseCurve (loopX, loopY, loopRx, loopRy);
    const auto insideLoop = [=] (CurvePoint q)
    { return std::pow ((q.x - loopX) / loopRx, 2.0) + std::pow ((q.y - loopY) / loopRy, 2.0) - 1.0; };
    const auto angleOnLoop = [=] (CurvePoint q)
    { return std::atan2 ((q.y - loopY) / loopRy, (q.x - loopX) / loopRx); };

    // The stroke: a centre line rising slightly to the right, thinning from 16 to 7 units.
    const double strokeEnd = 545.0;
    const Curve strokeCentre = [] (double x) { return CurvePoint{ x, 376.0 - 6.0 * (x - 300.0) / 245.0 }; };
    const auto strokeHalfWidth = [] (double x) { return 8.0 - 4.5 * (x - 300.0) / 245.0; };
    const auto strokeTop = offsetCurve (strokeCentre, strokeHalfWidth, 1.0);
    const auto strokeBottom = offsetCurve (strokeCentre, strokeHalfWidth, -1.0);

    // The sweep: from inside the loop's lower left down, along the bottom and up to a fine point
    // below the stroke's end.
    const Curve sweepCentre = [] (double t)
    {
        const double u = 1.0 - t;
        const double b0 = u * u * u, b1 = 3.0 * u * u * t, b2 = 3.0 * u * t * t, b3 = t * t * t;
        return CurvePoint{ 228.0 * b0 + 245.0 * b1 + 470.0 * b2 + 548.0 * b3,
                           392.0 * b0 + 495.0 * b1 + 505.0 * b2 + 392.0 * b3 };
    };
    const auto sweepHalfWidth = [] (double t) { return 11.0 * std::pow (std::abs (1.0 - t), 1.2) + 0.4; };
    const auto sweepInner = offsetCurve (sweepCentre, sweepHalfWidth, 1.0);
    const auto sweepOuter = offsetCurve (sweepCentre, sweepHalfWidth, -1.0);

    // Where the stroke's and the sweep's edges leave the loop.
    const auto strokeTopStart =
        findCrossing ([&] (double x) { return insideLoop (strokeTop (x)); }, 280.0, 320.0);
    const auto strokeBottomStart =
        findCrossing ([&] (double x) { return insideLoop (strokeBottom (x)); }, 280.0, 320.0);
    const auto sweepInnerStart =
        findCrossing ([&] (double t) { return insideLoop (sweepInner (t)); }, 0.0, 0.5);
    const auto sweepOuterStart =
        findCrossing ([&] (double t) { return insideLoop (sweepOuter (t)); }, 0.0, 0.5);

    const auto pi = juce::MathConstants<double>::pi;
    const auto top = -pi / 2.0;
    const auto strokeTopAngle = angleOnLoop (strokeTop (strokeTopStart));
    const auto strokeBottomAngle = angleOnLoop (strokeBottom (strokeBottomStart));
    const auto sweepInnerAngle = angleOnLoop (sweepInner (sweepInnerStart));
    auto sweepOuterAngle = angleOnLoop (sweepOuter (sweepOuterStart));
    if (sweepOuterAngle < sweepInnerAngle)
        sweepOuterAngle += 2.0 * pi;

    const auto sweepInnerMiddle = sweepInnerStart + 0.4 * (1.0 - sweepInnerStart);
    const auto sweepOuterMiddle = sweepOuterStart + 0.4 * (1.0 - sweepOuterStart);

    Path p;

    // Loop, stroke and sweep as one outline, clockwise from the top of the loop.
    p.startNewSubPath (toFloat (loop (top)));
    traceCurve (p, loop, top, strokeTopAngle, 2, true);
    traceCurve (p, strokeTop, strokeTopStart, strokeEnd, 6, false);
    p.lineTo (toFloat (strokeBottom (strokeEnd)));
    traceCurve (p, strokeBottom, strokeEnd, strokeBottomStart, 6, false);
    traceCurve (p, loop, strokeBottomAngle, sweepInnerAngle, 1, true);
    traceCurve (p, sweepInner, sweepInnerStart, sweepInnerMiddle, 6, true);
    traceCurve (p, sweepInner, sweepInnerMiddle, 1.0, 9, false);
    p.lineTo (toFloat (sweepOuter (1.0)));
    traceCurve (p, sweepOuter, 1.0, sweepOuterMiddle, 9, false);
    traceCurve (p, sweepOuter, sweepOuterMiddle, sweepOuterStart, 6, true);
    traceCurve (p, loop, sweepOuterAngle, top + 2.0 * pi, 3, true);
    p.closeSubPath();

    // The loop's hole, anticlockwise.
    const auto hole = ellipseCurve (254.0, 358.0, 30.0, 30.0);
    p.startNewSubPath (toFloat (hole (top)));
    traceCurve (p, hole, top, top - 2.0 * pi, 4, true);
    p.closeSubPath();

    // The curl: one S-shaped wave leaving the stroke's end, thinning to a point.
    const Curve curlCentre = [pi] (double t) {
        return CurvePoint{ 532.0 + 46.0 * t, 371.0 - 22.0 * std::sin (2.0 * pi * t) * (1.0 - 0.3 * t) };
    };
    const auto curlHalfWidth = [] (double t) { return 4.5 * (1.0 - t) + 1.0; };
    const auto curlTop = offsetCurve (curlCentre, curlHalfWidth, 1.0);
    const auto curlBottom = offsetCurve (curlCentre, curlHalfWidth, -1.0);
    p.startNewSubPath (toFloat (curlTop (0.0)));
    traceCurve (p, curlTop, 0.0, 1.0, 3, true);
    p.lineTo (toFloat (curlBottom (1.0)));
    traceCurve (p, curlBottom, 1.0, 0.0, 3, true);
    p.lineTo (toFloat (curlTop (0.0)));
    p.closeSubPath();

    p.scaleToFit (186.549f, 300.31f, 581.602f - 186.549f, 495.69f - 300.31f, false);
    return p;
}

/** The round emblem of the About page, in (12.5, -784.667) to (712.509, -111.129): a disc,
    flattened at the bottom, with a tall pen nib cut out of it that rises from the flat edge; the
    nib's slit stays part of the emblem. Seven zero-area horizontal segments follow; they draw
    nothing when the path is filled.

    Nine sub-paths, none of them closed explicitly (filling closes them): the emblem's outline
    (anticlockwise, ending with a line along the flat bottom), the nib (clockwise) and the seven
    segments. */
Path createLogo()
{
    const double left = 12.5, right = 712.509, top = -784.667, bottom = -111.129;
    const double radius = (right - left) / 2.0;
    const double cx = left + radius, cy = top + radius;
    const auto pi = juce::MathConstants<double>::pi;
    const auto circle = ellipseCurve (cx, cy, radius, radius);

    // The flat bottom cuts the circle where it crosses y = bottom.
    const auto cut = std::asin ((bottom - cy) / radius);
    const auto rightEnd = cut, leftEnd = pi - cut;

    Path p;

    // The emblem, anticlockwise: from the right end of the flat bottom over the top to its left
    // end, split at the circle's extremes so that every handle stays within the circle's box.
    p.startNewSubPath (toFloat (circle (rightEnd)));
    traceCurve (p, circle, rightEnd, 0.0, 1, true);
    traceCurve (p, circle, 0.0, -pi / 2.0, 3, true);
    traceCurve (p, circle, -pi / 2.0, -pi, 3, true);
    traceCurve (p, circle, -pi, leftEnd - 2.0 * pi, 1, true);
    p.lineTo (toFloat (circle (rightEnd)));

    // The nib: a straight-sided base 140 wide and 130 high, shoulders a little wider, then a long
    // taper to the point 560 above the bottom. halfWidth gives its half width at a height.
    const double baseHeight = 130.0, taperHeight = 430.0;
    const auto baseHalfWidth = [] (double v) { return 70.0 + 10.0 * std::pow (std::abs (v) / 130.0, 1.5); };
    const auto taperHalfWidth = [] (double t)
    { return 2.5 + 77.5 * std::pow (std::abs (1.0 - t), 1.25) + 250.0 * t * std::pow (1.0 - t, 4.0); };

    const Curve baseLeft = [=] (double v) { return CurvePoint{ cx - baseHalfWidth (v), bottom - v }; };
    const Curve taperLeft = [=] (double t) {
        return CurvePoint{ cx - taperHalfWidth (t), bottom - baseHeight - taperHeight * t };
    };
    const Curve baseRight = [=] (double v) { return CurvePoint{ cx + baseHalfWidth (v), bottom - v }; };
    const Curve taperRight = [=] (double t) {
        return CurvePoint{ cx + taperHalfWidth (t), bottom - baseHeight - taperHeight * t };
    };

    // Clockwise: up the left side, down into the slit and up again, down the right side.
    p.startNewSubPath (toFloat (baseLeft (0.0)));
    traceCurve (p, baseLeft, 0.0, baseHeight, 3, false);
    traceCurve (p, taperLeft, 0.0, 1.0, 20, true);
    p.lineTo (toFloat (CurvePoint{ cx, bottom - 330.0 }));
    p.lineTo (toFloat (taperRight (1.0)));
    traceCurve (p, taperRight, 1.0, 0.0, 20, true);
    traceCurve (p, baseRight, baseHeight, 0.0, 3, false);

    // Six hatch strokes at the emblem's sides and one short dash at its top: lines of zero area.
    const struct
    {
        float x, y, length;
    } segments[] = { { 60.0f, -560.0f, 130.0f },  { 60.0f, -520.0f, 131.5f },  { 60.0f, -480.0f, 133.0f },
                     { 528.0f, -560.0f, 137.0f }, { 529.0f, -520.0f, 136.0f }, { 530.0f, -480.0f, 134.5f },
                     { 362.5f, -740.0f, 0.1f } };

    for (const auto& segment : segments)
    {
        p.startNewSubPath (segment.x, segment.y);
        p.lineTo (segment.x + segment.length, segment.y);
    }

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
