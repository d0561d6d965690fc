// gearpicture FOLDER: draws the main window's picture "Image1.bmp" (a worked internal gear pair,
// front view and axial section) and the window icon "ZalboW.ico" into FOLDER.

#include "support/core/WholeFile.h"
#include "tools/gearpicture/Canvas.h"
#include "tools/gearpicture/GearOutline.h"

#include <cmath>
#include <iostream>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// The colours the drawing is made of, then shades that only its smoothed edges take.
enum Colour { Paper, Ink, Ring, RingMid, RingDark, Pinion, PinionDark, Axis };

constexpr Palette Colours{{
    {255, 255, 255}, {0, 0, 0}, {206, 220, 236}, {152, 172, 200}, {70, 98, 140}, {244, 226, 186},
    {150, 104, 46}, {196, 26, 26},
    {72, 72, 72}, {128, 128, 128}, {190, 190, 190}, {104, 112, 124}, {226, 230, 236},
    {250, 244, 230}, {206, 176, 122}, {232, 150, 150},
}};

constexpr double Thick = 2, Thin = 1;
const std::vector<double> ChainLine{14, 2.5, 2, 2.5};

// A path in mm about a gear's centre (+y up), turned clockwise by `turn` and placed on the
// picture with its centre at `centre` px.
Path Place(const Path& path, Point centre, double scale, double turn = 0)
{
    Path out;
    for (const Point& p : path)
        out.push_back({centre.x + scale * (p.x * std::cos(turn) + p.y * std::sin(turn)),
                       centre.y - scale * (-p.x * std::sin(turn) + p.y * std::cos(turn))});
    return out;
}

Path Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}; }
Path Line(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y1}}; }

// Straight lines stay sharp in 16 colours when thick ones lie on pixel edges and thin ones
// through pixel middles.
double Edge(double v) { return std::round(v); }
double Middle(double v) { return std::floor(v) + 0.5; }

// The worked pair: 20/60 teeth, module 2, 20°, shifts 0.3/0.3; the ring cut by a 25-tooth cutter.
GearPair WorkedPair()
{
    GearPair p;
    p.Z1 = 20;
    p.Z2 = 60;
    p.Mn = 2;
    p.Alfn = 20 * Pi / 180;
    p.X1 = 0.3;
    p.X2 = 0.3;
    p.Zo2 = 25;
    p.Xo2 = 0.105;
    return p;
}

Canvas Picture()
{
    const GearPair pair = WorkedPair();
    const PairOutlines o = OutlinePair(pair);
    const double rimR = 73, boltR = 68.5, holeR = 2.25, boreR = 8, b1 = 30, b2 = 28;
    // A whole number of pixels between the centres puts both axes on pixel middles.
    const double centres = 77, k = centres / o.Aw;  // px a mm
    const Point o2{301.5, 196.5}, o1{o2.x, o2.y + centres};
    const double xs = 76;    // the middle of the section
    const double over = 5;   // of a centre line beyond its outline, px

    Canvas c(453, 365, Colours);

    // Front view: the pinion below the ring's centre, a tooth of it in the ring's space.
    const Path ring = Place(o.Ring, o2, k, Pi);
    const Path pinion = Place(o.Pinion, o1, k, Pi + Pi / pair.Z1);
    const Path rim = CirclePath(o2, k * rimR);
    const Path bore = CirclePath(o1, k * boreR);
    std::vector<Path> ringBody{rim, ring};
    for (int i = 0; i < 12; ++i) {
        const double a = Pi / 12 + i * Pi / 6;  // no hole in the plane of the section
        ringBody.push_back(CirclePath({o2.x + k * boltR * std::cos(a), o2.y + k * boltR * std::sin(a)}, k * holeR, 48));
    }
    c.Fill(ringBody, Ring);
    c.Fill({pinion, bore}, Pinion);
    for (const Path& p : ringBody)
        c.Stroke(p, Ink, Thick);
    c.Stroke(pinion, Ink, Thick);
    c.Stroke(bore, Ink, Thick);
    c.Stroke(Line(o2.x - k * rimR - over, o2.y, o2.x + k * rimR + over, o2.y), Axis, Thin, ChainLine);
    c.Stroke(Line(o2.x, o2.y - k * rimR - over, o2.x, o2.y + k * rimR + over), Axis, Thin, ChainLine);
    c.Stroke(Line(o1.x - k * o.Ra1 - over, o1.y, o1.x + k * o.Ra1 + over, o1.y), Axis, Thin, ChainLine);
    for (const double r : {o.Rw2, boltR})
        c.Stroke(CirclePath(o2, k * r), Axis, Thin, ChainLine);
    c.Stroke(CirclePath(o1, k * o.Rw1), Axis, Thin, ChainLine);

    // Axial section through both axes: each gear between its tip (or bore) and its rim, above
    // and below its axis, hatched the opposite way of the other; root lines thick, rolling
    // circles and axes as centre lines. The pinion's teeth lie in front of the ring's.
    auto section = [&](double axis, double inner, double outer, double width, int fill, int hatch, Hatching h) {
        const double x0 = Edge(xs - k * width / 2), x1 = Edge(xs + k * width / 2);
        const std::vector<Path> parts{Rect(x0, Edge(axis - k * outer), x1, Edge(axis - k * inner)),
                                      Rect(x0, Edge(axis + k * inner), x1, Edge(axis + k * outer))};
        c.Fill(parts, fill);
        c.Fill(parts, hatch, h);
        for (const Path& p : parts)
            c.Stroke(p, Ink, Thick);
    };
    auto across = [&](double axis, double radius, double width, bool centreLine) {
        for (const double y : {axis - k * radius, axis + k * radius}) {
            const double half = k * width / 2 + (centreLine ? over : 0);
            if (centreLine)
                c.Stroke(Line(xs - half, Middle(y), xs + half, Middle(y)), Axis, Thin, ChainLine);
            else
                c.Stroke(Line(Edge(xs - half), Edge(y), Edge(xs + half), Edge(y)), Ink, Thick);
        }
    };
    section(o2.y, o.Ra2, rimR, b2, Ring, RingDark, {true, 5});
    across(o2.y, o.Rf2, b2, false);
    section(o1.y, boreR, o.Ra1, b1, Pinion, PinionDark, {false, 4});
    across(o1.y, o.Rf1, b1, false);
    across(o2.y, o.Rw2, b2, true);
    across(o1.y, o.Rw1, b1, true);
    across(o2.y, 0, b1, true);
    across(o1.y, 0, b1, true);
    return c;
}

// A ring gear of few, bold teeth for 32 × 32 pixels.
Canvas Icon()
{
    GearPair p = WorkedPair();
    p.Z1 = 8;
    p.Z2 = 12;
    p.Mn = 1;
    p.Ha = 0.8;
    p.X1 = 0.6;
    p.X2 = 0.5;
    p.Zo2 = 8;
    p.Xo2 = 0;
    p.Rofo2 = 0.1;
    const PairOutlines o = OutlinePair(p);
    const Point centre{16, 16};
    const double rimR = 15.2, k = rimR / (o.Rf2 + 1.8);
    Canvas c(32, 32, Colours);
    const Path ring = Place(o.Ring, centre, k);
    const Path rim = CirclePath(centre, rimR, 96);
    c.Fill({rim, ring}, RingMid);
    c.Stroke(ring, Ink, 1.5);
    c.Stroke(rim, Ink, 1.5);
    return c;
}

bool Write(const std::string& name, const std::string& bytes)
{
    if (ReplaceFile(name, bytes))
        return true;
    std::cerr << "gearpicture: cannot write " << name << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: gearpicture FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    try {
        return Write(folder + "Image1.bmp", BmpImage(Picture())) && Write(folder + "ZalboW.ico", IcoImage(Icon())) ? 0 : 1;
    } catch (const GearOutlineError& e) {
        std::cerr << "gearpicture: " << e.what() << "\n";
        return 1;
    }
}
