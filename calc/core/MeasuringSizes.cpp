#include "calc/core/MeasuringSizes.h"

#include "calc/core/CalcError.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "calc/core/PairReportVariables.h"
#include "calc/core/Pl_StrConst.h"
#include "calc/core/Quin_MIN.h"
#include "support/core/brvTranslator.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;

// The fields of one gear that the span-count adjustment reads and writes. The internal gear
// has its radii in reverse order, Roa < Row < Rop, so its loop runs with Orientation −1.
struct SpanGear {
    double Orientation;
    double Z, X, Da, Alfa, B, Rop;
    double &Zn, &Alfx, &W, &Row, &Roa, &Wb;
    int FitFlag, MeasureFlag, FitMessage;
};

void Recompute(SpanGear& g)
{
    g.W = Finite(BaseTangentLength(g.Zn, g.Z, g.X), "W");
    g.Row = Finite(0.5 * g.W * std::cos(Pair.Betb), "Row");
}

void Fail(CheckRun& run, int flag, int id, int code, std::uint16_t& settled)
{
    run.Message(id, code);
    Pair.CheckFlags[flag] = false;
    settled = 1;
}

void AdjustSpanCount(CheckRun& run, SpanGear g)
{
    auto& p = Pair;
    auto& settled = p.WSettled;
    const double s = g.Orientation;
    const bool helical = p.Betn > 0;
    g.Zn = StartSpanCount(g.Z, g.X, g.Alfx);
    double previous = 0.0;
    std::uint16_t passes = 0;
    p.CheckFlags[g.MeasureFlag] = true;
    p.CheckFlags[g.FitFlag] = true;
    settled = 0;
    do {
        // The count moves by a tooth or two a pass and an ordinary gear settles within a few
        // passes; one still counting when the 16-bit pass counter runs out has a shift or tip
        // circle far beyond any gear and would count on for ages.
        if (passes == std::numeric_limits<std::uint16_t>::max())
            throw CalcError(s > 0 ? "Число зубьев в длине общей нормали шестерни не подбирается"
                                  : "Число зубьев в длине общей нормали колеса не подбирается");
        Recompute(g);
        g.Roa = Finite(0.5 * g.Da * std::sin(g.Alfa), "Roa");
        if (s * g.Row <= s * g.Rop) {
            settled = 0;
            g.Zn += s;
        } else {
            settled = 1;
        }
        Recompute(g);
        if (s * g.Row >= s * g.Roa) {
            settled = 0;
            g.Zn -= s;
            Recompute(g);
            if (g.Zn < 2)
                Fail(run, g.FitFlag, g.FitMessage, 2, settled);
        } else {
            settled = 1;
        }
        if (s * g.Row < s * g.Rop && s * g.Row > s * g.Roa)
            Fail(run, g.FitFlag, g.FitMessage, 2, settled);
        if (helical) {
            g.Wb = Finite(g.B / std::sin(p.Betb), "Wb");
            if (g.W >= g.Wb) {
                settled = 0;
                g.Zn -= 1;
                Recompute(g);
                if (g.Zn < 2)
                    Fail(run, g.MeasureFlag, 65209, 3, settled);
            } else {
                settled = 1;
            }
            if ((s * g.Row < s * g.Rop || g.W > g.Wb) && g.Zn <= 2)
                Fail(run, g.MeasureFlag, 65209, 3, settled);
        }
        if (g.Zn == previous && passes > 10)
            Fail(run, g.MeasureFlag, 65209, 3, settled);
        previous = g.Zn;
        ++passes;
    } while (settled == 0);
    Recompute(g);
}

// Centre-circle pressure angle, centre circle, contact curvature and measuring size of a gear;
// `s` is +1 for the pinion (over the rollers) and −1 for the internal gear (between them).
struct RollerGear {
    double s;
    std::uint16_t z;
    double x, dr, d, db;
    double &alfD, &dd, &rom, &mr;
};

void Roller(RollerGear g)
{
    const auto& p = Pair;
    const double target = Finite(Inv(p.Alft) + g.s * g.dr / (g.z * p.Mn * std::cos(p.Alfn))
                                     - g.s * (Pi / 2 - g.s * 2 * g.x * Tan(p.Alfn)) / g.z,
                                 "AlfD");
    // The centre of a roller or ball that touches both flanks lies outside the base circle, where
    // the involute is positive; otherwise there is no measuring size.
    if (target <= 0) {
        const bool balls = p.Betn != 0;
        throw CalcError(FillPlaces(Translate(g.s > 0 ? RollerTooSmallRefusal : RollerTooLargeRefusal),
                                   {Msg(balls ? 65080 : 65079), Msg(balls ? 65082 : 65081), TrimmedNumber(g.dr, 9, 5)}));
    }
    g.alfD = Finite(InverseInvolute(target, 0.5), "AlfD");
    g.dd = Finite(g.d * std::cos(p.Alft) / std::cos(g.alfD), "Dd");
    g.rom = Finite(0.5 * (g.db * Tan(g.alfD) - g.s * g.dr * std::cos(p.Betn)), "Rom");
    const bool odd = g.z - 2 * FloorInt(g.z / 2.0) > 0;
    g.mr = Finite((odd ? g.dd * std::cos(Pi / (2 * g.z)) : g.dd) + g.s * g.dr, "Mr");
}
} // namespace

double BaseTangentLength(double n, double z, double x)
{
    const auto& p = Pair;
    return std::cos(p.Alfn) * p.Mn * ((n - 0.5) * Pi + 2 * x * Tan(p.Alfn) + z * Inv(p.Alft));
}

double StartSpanCount(double z, double x, double& alfx)
{
    const auto& p = Pair;
    const double q = Finite(z * std::cos(p.Alft) / (z + 2 * x * std::cos(p.Betn)), "Zn");
    if (q >= 1)
        return 3;
    alfx = ArcCos(q);
    const double cosBetb = std::cos(p.Betb);
    const double zn = (z / Pi) * (Tan(alfx) / (cosBetb * cosBetb) - 2 * x * Tan(p.Alfn) / z - Inv(p.Alft)) + 0.5;
    // A count beyond the whole numbers (a shift far out of range) overflows like a division.
    return FloorInt(Finite(std::abs(zn) < 1e9 ? zn : HUGE_VAL, "Zn") + 0.5);
}

void BaseTangent1(CheckRun& run)
{
    auto& p = Pair;
    AdjustSpanCount(run, {1, double(p.Z1), p.X1, p.Da1, p.Alfa1, p.B1, p.Rop1, p.Zn1, p.Alfx1, p.W1, p.Row1,
                          p.Roa1, p.Wb1, 15, 18, 65208});
}

void BaseTangent2(CheckRun& run)
{
    auto& p = Pair;
    AdjustSpanCount(run, {-1, double(p.Z2), p.X2, p.Da2, p.Alfa2, p.B2, p.Rop2, p.Zn2, p.Alfx2, p.W2, p.Row2,
                          p.Roa2, p.Wb2, 16, 19, 65210});
}

void RollerSizes(CheckRun& run)
{
    auto& p = Pair;
    Roller({1, p.Z1, p.X1, p.Dr1, p.D1, run.Db1, p.AlfD1, p.Dd1, p.Rom1, p.Mr1});
    Roller({-1, p.Z2, p.X2, p.Dr2, p.D2, p.Db2, p.AlfD2, p.Dd2, p.Rom2, p.Mr2});

    // The roller texts for a spur pair, the ball texts for a helical one. All six checks hang on
    // Dr1 alone, as the window only starts the calculation with both diameters positive.
    const bool balls = p.Betn != 0;
    auto check = [&](int flag, bool passed, int roller, int ball, int code) {
        run.Check(flag, passed, balls ? ball : roller, code);
    };
    for (int flag = 3; flag <= 8; ++flag)
        p.CheckFlags[flag] = false;
    if (p.Dr1 > 0) {
        check(3, p.Rom1 < p.Roa1, 65211, 65212, 4);
        check(4, p.Rom2 > p.Roa2, 65213, 65214, 4);
        check(5, p.Dd1 + p.Dr1 > p.Da1, 65215, 65184, 5);
        check(6, p.Dd2 - p.Dr2 < p.Da2, 65185, 65186, 5);
        check(7, p.Dd1 - p.Dr1 > p.Df1, 65187, 65188, 6);
        check(8, p.Dd2 + p.Dr2 < p.Df2, 65189, 65190, 6);
    }
}
