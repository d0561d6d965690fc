#include "calc/core/Quin_MIN.h"

#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "support/core/ClipStr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

std::function<void(const std::string&)> QuinMinTraceBox;

namespace {

// The working set: four points (abscissa and value), numbered 1 to 4.
struct Points {
    double x[5]{};
    double f[5]{};

    void Exchange(int i, int j)
    {
        std::swap(x[i], x[j]);
        std::swap(f[i], f[j]);
    }

    // The determinant of the parabola through points 1 to 3 (zero: no vertex).
    double D() const
    {
        return (x[2] - x[3]) * f[1] + (x[3] - x[1]) * f[2] + (x[1] - x[2]) * f[3];
    }

    // Brings the point of least value (first of equals, below 1e6) into place 1 and evaluates
    // f again at both places it touched. With no value below 1e6, point 1 stays.
    void ChooseBest(MinFunction fn)
    {
        int best = 1;
        double least = 1.0e6;
        for (int i = 1; i <= 4; ++i)
            if (f[i] < least) {
                least = f[i];
                best = i;
            }
        Exchange(1, best);
        f[1] = fn(x[1]);
        f[best] = fn(x[best]);
    }

    void Sort()
    {
        for (int i = 1; i <= 3; ++i)
            for (int j = i + 1; j <= 4; ++j)
                if (f[i] > f[j])
                    Exchange(i, j);
    }
};

void Trace(const Points& p, std::int32_t pass)
{
    if (!QuinMinTraceBox)
        return;
    QuinMinTraceBox("Итерация " + IntToStrW(pass, 6));
    for (int i = 1; i <= 4; ++i)
        QuinMinTraceBox("X[" + std::to_string(i) + "] = " + FloatToStrWD(p.x[i], 9, 6) +
                        " F = " + FloatToStrWD(p.f[i], 9, 6));
}

} // namespace

double QuinMin(MinFunction f, std::int32_t trace, std::int32_t maxIter, double x0, double h, double eps)
{
    Points p;
    p.x[1] = x0;
    p.f[1] = f(p.x[1]);
    p.x[2] = x0 + h;
    p.f[2] = f(p.x[2]);
    p.x[3] = p.f[1] < p.f[2] ? x0 - h : x0 + 2 * h;
    p.f[3] = f(p.x[3]);

    double d = p.D();
    if (d == 0)
        return p.x[1];
    const double n = (p.x[2] * p.x[2] - p.x[3] * p.x[3]) * p.f[1] +
                     (p.x[3] * p.x[3] - p.x[1] * p.x[1]) * p.f[2] +
                     (p.x[1] * p.x[1] - p.x[2] * p.x[2]) * p.f[3];
    p.x[4] = n / 2 / d;
    p.f[4] = f(p.x[4]);

    std::int32_t pass = 0;
    double previousF1 = 0;
    bool rebracketed = false;
    double rebracketX1 = 0;
    for (;;) {
        p.Sort();
        p.ChooseBest(f);

        ++pass;
        if (pass >= maxIter || std::fabs(p.x[1] - p.x[2]) <= eps)
            return p.x[1];

        if (trace == 1)
            Trace(p, pass);

        // Keep the minimum bracketed: points 2 and 3 on one side of point 1, point 4 on the other.
        auto side = [&](double v) { return v - p.x[1] > 0 ? 1 : -1; };
        if (side(p.x[2]) == side(p.x[3]) && side(p.x[4]) == -side(p.x[2])) {
            p.x[3] = p.x[4];
            p.f[3] = p.f[4];
        }

        d = p.D();
        if (d == 0)
            return p.x[1];
        p.x[4] = (p.x[1] + p.x[2]) / 2 + ((p.f[1] - p.f[2]) / 2 / d) * (p.x[2] - p.x[3]) * (p.x[3] - p.x[1]);
        p.f[4] = f(p.x[4]);

        // A pass that did not improve point 1 brackets it anew, more narrowly when it recurs.
        if (pass > 1 && p.f[1] == previousF1) {
            p.x[2] = p.x[1] + 0.1 * h;
            p.f[2] = f(p.x[2]);
            p.x[3] = p.x[1] - 0.1 * h;
            p.f[3] = f(p.x[3]);
            if (rebracketed && rebracketX1 == p.x[1])
                h = h / 2;
            rebracketX1 = p.x[1];
            rebracketed = true;
            p.ChooseBest(f);
        }
        previousF1 = p.f[1];
    }
}

double InvResidual(double x) { return std::fabs(Pair.InvTarget - Inv(x)); }

namespace {

// tan x − x to full relative precision for 0 <= x < π/2: below 0.25 rad tan x − x loses the
// digits that x and tan x share, so there it is (sin x − x·cos x)/cos x by its series, whose
// terms alternate and fall off at once.
double AccurateInv(double x)
{
    if (x >= 0.25)
        return std::tan(x) - x;
    const double xx = x * x;
    double power = x; // x^(2k+1)/(2k+1)!
    double sum = 0;
    for (int k = 1; k < 12; ++k) {
        power *= -xx / ((2 * k) * (2 * k + 1));
        const double term = -2 * k * power;
        sum += term;
        if (std::fabs(term) <= 1e-17 * sum)
            break;
    }
    return sum / std::cos(x);
}

// The root of tan α − α = t for t > 0, by Newton's method from `x` kept inside a bracket of the
// root. tan α − α rises and is convex on (0, π/2), so from the right of the root Newton's steps
// fall monotonically onto it; a step that leaves the bracket is replaced by halving it. The root
// lies below cbrt(3t) (tan α − α > α³/3) and below atan(t + π/2) (tan α = t + α); a start
// outside (0, that bound) is on another branch or is no start, and the bound serves instead.
double InvoluteRoot(double t, double x)
{
    double lo = 0;
    double hi = std::min(std::cbrt(3 * t), std::atan(t + std::numbers::pi / 2));
    if (!(x > lo && x < hi))
        x = hi;
    for (int i = 0; i < 100; ++i) {
        const double g = AccurateInv(x) - t;
        if (g == 0)
            break;
        (g < 0 ? lo : hi) = x;
        const double slope = std::tan(x) * std::tan(x);
        double next = x - g / slope;
        if (!(next > lo && next < hi))
            next = lo + (hi - lo) / 2;
        const bool settled = std::fabs(next - x) <= 2 * std::numeric_limits<double>::epsilon() * x;
        x = next;
        if (settled)
            break;
    }
    return x;
}

// The values of InvResidual in the present solve at its latest abscissae: each pass of the
// minimiser evaluates its best point twice more, and that point's value is known. A solve starts
// with none.
struct RememberedValues {
    static constexpr unsigned Size = 8;
    double X[Size]{}, F[Size]{};
    unsigned Count = 0;
};
RememberedValues Remembered;

double RememberedInvResidual(double x)
{
    RememberedValues& r = Remembered;
    const unsigned held = std::min(r.Count, RememberedValues::Size);
    for (unsigned back = 1; back <= held; ++back) {
        const unsigned at = (r.Count - back) % RememberedValues::Size;
        if (r.X[at] == x)
            return r.F[at];
    }
    const double f = InvResidual(x);
    const unsigned at = r.Count++ % RememberedValues::Size;
    r.X[at] = x;
    r.F[at] = f;
    return f;
}

} // namespace

double InverseInvolute(double target, double h)
{
    Pair.InvTarget = target;
    Remembered.Count = 0;
    const double found = QuinMin(RememberedInvResidual, 0, 1000, 0.0, h, 1.0e-9);
    // The minimiser stops when its points are close, not at the root, and may stop on another
    // branch of the involute or at 0: the search is finished on the root itself. The involute
    // is odd, so a negative target has the mirror root.
    const double sign = target < 0 ? -1 : 1;
    return sign * InvoluteRoot(sign * target, sign * found);
}
