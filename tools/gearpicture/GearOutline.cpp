#include "tools/gearpicture/GearOutline.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int Steps = 12;  // points of a fillet and of a flank

// A point as radius and angle, the angle clockwise from +y (the tooth-space centre line).
struct Polar {
    double R = 0, Beta = 0;
};

Point Cartesian(Polar p) { return {p.R * std::sin(p.Beta), p.R * std::cos(p.Beta)}; }
Polar PolarOf(Point p) { return {std::hypot(p.x, p.y), std::atan2(p.x, p.y)}; }
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }
double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
Point Direction(double gamma) { return {std::sin(gamma), std::cos(gamma)}; }

double Inv(double a) { return std::tan(a) - a; }
double InvAt(double baseR, double r) { return Inv(std::acos(baseR / r)); }

double InverseInv(double inv)
{
    double a = std::cbrt(3 * inv);
    for (int i = 0; i < 30; ++i)
        a -= (Inv(a) - inv) / std::pow(std::tan(a), 2);
    return a;
}

// One flank of a tooth space from the root (on the centre line) to the tip, and the same
// flank mirrored: the outline of the whole gear.
Path WholeOutline(const std::vector<Polar>& halfSpace, int z, double tipR)
{
    Path out;
    const double pitch = 2 * Pi / z;
    const double tipBeta = halfSpace.back().Beta;
    for (int k = 0; k < z; ++k) {
        const double centre = k * pitch;
        for (auto p = halfSpace.rbegin(); p != halfSpace.rend(); ++p)
            out.push_back(Cartesian({p->R, centre - p->Beta}));
        for (auto p = halfSpace.begin() + 1; p != halfSpace.end(); ++p)
            out.push_back(Cartesian({p->R, centre + p->Beta}));
        for (int i = 1; i < Steps / 2; ++i)
            out.push_back(Cartesian({tipR, centre + tipBeta + (pitch - 2 * tipBeta) * i / (Steps / 2)}));
    }
    out.push_back(out.front());
    return out;
}

// The root arc from the space centre line to where the fillet starts, then the fillet.
std::vector<Polar> RootAndFillet(const std::vector<Polar>& fillet)
{
    std::vector<Polar> half;
    for (int i = 0; i < Steps / 3; ++i)
        half.push_back({fillet.front().R, fillet.front().Beta * i / (Steps / 3)});
    half.insert(half.end(), fillet.begin(), fillet.end());
    return half;
}

// Appends the involute flank from the fillet's last point to the tip; `beta` gives the flank's
// angle at a radius. The fillet must end on that flank, else the tool was drawn wrongly.
void AppendFlank(std::vector<Polar>& half, double tipR, auto beta)
{
    const Polar form = half.back();
    if (!(std::abs(beta(form.R) - form.Beta) * form.R <= 1e-9))
        throw GearOutlineError("the fillet does not meet the involute");
    for (int i = 1; i <= Steps; ++i) {
        const double r = form.R + (tipR - form.R) * i / Steps;
        half.push_back({r, beta(r)});
        if (!std::isfinite(half.back().Beta))
            throw GearOutlineError("the flank reaches into the base circle");
    }
}

// The pinion's tooth space, cut by the rack. Rack frame: along the datum line, the datum line
// X1·m above the rolling line; the rack tooth that cuts the space points to the gear centre.
std::vector<Polar> PinionHalfSpace(const GearPair& p, double ra)
{
    const double m = p.Mn, alf = p.Alfn, r = m * p.Z1 / 2, rb = r * std::cos(alf);
    const double rho = p.Rof * m;
    const Point centre{Pi * m / 4 + (rho - (p.Ha + p.C) * m) * std::tan(alf) - rho / std::cos(alf),
                       rho - (p.Ha + p.C) * m};
    if (centre.x < 0)
        throw GearOutlineError("the rack's tip round does not fit");
    std::vector<Polar> fillet;
    // Each contact direction on the tip round, from the tip line to the flank, meets the
    // rolling line at the pitch point of its moment; that fixes the rack's travel u.
    for (int i = 0; i <= Steps; ++i) {
        const double gamma = Pi - (Pi / 2 - alf) * i / Steps;
        const Point d = Direction(gamma);
        const Point pitchPoint = centre - ((centre.y + p.X1 * m) / d.y) * d;
        const double u = -pitchPoint.x;
        const Point contact = centre + rho * d;
        const Polar fixed = PolarOf({contact.x + u, contact.y + r + p.X1 * m});
        fillet.push_back({fixed.R, fixed.Beta - u / r});
    }
    std::vector<Polar> half = RootAndFillet(fillet);
    const double s = m * (Pi / 2 + 2 * p.X1 * std::tan(alf));
    AppendFlank(half, ra, [&](double R) { return Pi / p.Z1 - (s / (2 * r) + Inv(alf) - InvAt(rb, R)); });
    return half;
}

// The ring gear's tooth space, cut by the shaper cutter rolling inside it. Cutter frame: its
// centre at the origin, the tooth that cuts the space on +y.
std::vector<Polar> RingHalfSpace(const GearPair& p, double ra)
{
    const double m = p.Mn, alf = p.Alfn;
    const double r0 = m * p.Zo2 / 2, rb0 = r0 * std::cos(alf), ra0 = r0 + m * (p.Ha + p.C + p.Xo2);
    const double rho = p.Rofo2 * m;
    const double alfw = InverseInv(Inv(alf) + 2 * std::tan(alf) * (p.X2 - p.Xo2) / (p.Z2 - p.Zo2));
    const double a02 = m * (p.Z2 - p.Zo2) / 2 * std::cos(alf) / std::cos(alfw);
    const double rw0 = a02 * p.Zo2 / (p.Z2 - p.Zo2), rw2 = rw0 + a02;
    auto toothHalf = [&](double R) { return m * (Pi / 2 + 2 * p.Xo2 * std::tan(alf)) / (2 * r0) + Inv(alf) - InvAt(rb0, R); };
    // The tip round's centre lies on the flank's parallel curve, itself an involute of the base
    // circle whose roll length is shorter by the round's radius.
    const double centreRoll = std::sqrt(std::pow(ra0 - rho, 2) - rb0 * rb0);
    const double tangencyRoll = (centreRoll + rho) / rb0;
    const double baseBeta = toothHalf(rb0) - tangencyRoll;  // where the normal touches the base circle
    const double centreBeta = baseBeta + std::atan(centreRoll / rb0);
    if (centreBeta < 0)
        throw GearOutlineError("the cutter's tip round does not fit");
    const Point centre = Cartesian({ra0 - rho, centreBeta});
    std::vector<Polar> fillet;
    for (int i = 0; i <= Steps; ++i) {
        const double gamma = centreBeta + (baseBeta + Pi / 2 - centreBeta) * i / Steps;
        const Point d = Direction(gamma);
        const double cd = Dot(centre, d);
        const Point pitchPoint = centre - (cd - std::sqrt(cd * cd - Dot(centre, centre) + rw0 * rw0)) * d;
        const double phi0 = PolarOf(pitchPoint).Beta;  // the cutter's turn at that moment
        const Polar contact = PolarOf(centre + rho * d);
        const Polar fixed = PolarOf(Point{0, a02} + Cartesian({contact.R, contact.Beta - phi0}));
        fillet.push_back({fixed.R, fixed.Beta + phi0 * p.Zo2 / p.Z2});
    }
    std::vector<Polar> half = RootAndFillet(fillet);
    const double rb2 = m * p.Z2 / 2 * std::cos(alf);
    const double spaceAtRw2 = toothHalf(rw0) * rw0 / rw2;
    AppendFlank(half, ra, [&](double R) { return spaceAtRw2 + Inv(alfw) - InvAt(rb2, R); });
    return half;
}

} // namespace

PairOutlines OutlinePair(const GearPair& p)
{
    const double m = p.Mn, alf = p.Alfn;
    const double alfw = InverseInv(Inv(alf) + 2 * std::tan(alf) * (p.X2 - p.X1) / (p.Z2 - p.Z1));
    PairOutlines o;
    o.Aw = m * (p.Z2 - p.Z1) / 2 * std::cos(alf) / std::cos(alfw);
    o.Rw1 = o.Aw * p.Z1 / (p.Z2 - p.Z1);
    o.Rw2 = o.Rw1 + o.Aw;
    // The pinion's tip is cut back by the shift that the centre distance does not take up.
    const double tipCut = (p.X2 - p.X1) - (o.Aw - m * (p.Z2 - p.Z1) / 2) / m;
    o.Ra1 = m * (p.Z1 / 2.0 + p.Ha + p.X1 - tipCut);
    o.Rf1 = m * (p.Z1 / 2.0 - p.Ha - p.C + p.X1);
    o.Ra2 = m * (p.Z2 / 2.0 - p.Ha + p.X2);
    o.Pinion = WholeOutline(PinionHalfSpace(p, o.Ra1), p.Z1, o.Ra1);
    const std::vector<Polar> ring = RingHalfSpace(p, o.Ra2);
    o.Rf2 = ring.front().R;
    o.Ring = WholeOutline(ring, p.Z2, o.Ra2);
    return o;
}
