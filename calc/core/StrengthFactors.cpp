/*
 * Turns the geometry results, accuracy grades and hardness held in `Pair` into the factors of the
 * strength calculation, by closed formulas and small coefficient tables. The Calc functions read
 * `Pair` and write their results back into it, while the hardness conversion, the tooth form
 * look-up and the transverse load factor work on their arguments alone. The hardness limits
 * compare `Pair.HB` with 350, so a hardness given as HRC must be converted before the stress and
 * face load factors are worked out.
 */
#include "calc/core/StrengthFactors.h"

#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// A change to an axis in the header needs the matching change here: in the second block, 3.56 in
// the fourth row and fourth column belongs to Zo 20, zv 70 and X 0.
const std::array<ToothFormBlock, 4> ToothFormTable{{
    {{
        {3.46, 3.46, 3.26, 2.97, 2.83, 2.68, 2.6, 2.52, 2.42},
        {3.46, 3.34, 3.14, 2.96, 2.83, 2.75, 2.67, 2.6, 2.57},
        {3.46, 3.26, 3.09, 2.97, 2.85, 2.79, 2.72, 2.66, 2.63},
        {3.43, 3.2, 3.06, 2.98, 2.89, 2.83, 2.76, 2.71, 2.68},
        {3.34, 3.16, 3.045, 2.99, 2.93, 2.85, 2.79, 2.75, 2.72},
        {3.29, 3.14, 3.04, 3.01, 2.95, 2.88, 2.82, 2.78, 2.74},
        {3.26, 3.14, 3.05, 3.03, 2.97, 2.92, 2.84, 2.81, 2.77},
        {3.18, 3.1, 3.07, 3.05, 3, 2.97, 2.93, 2.91, 2.87},
        {3.18, 3.1, 3.07, 3.05, 3, 2.97, 2.93, 2.91, 2.87},
    }},
    {{
        {4.05, 4.05, 3.8, 3.54, 3.27, 3.08, 2.9, 2.9, 2.9},
        {4, 3.97, 3.65, 3.56, 3.36, 3.18, 3.02, 2.9, 2.9},
        {4, 3.79, 3.61, 3.57, 3.44, 3.27, 3.14, 3.03, 2.9},
        {3.9, 3.72, 3.6, 3.56, 3.49, 3.35, 3.23, 3.14, 3.04},
        {3.81, 3.69, 3.6, 3.55, 3.5, 3.42, 3.31, 3.22, 3.13},
        {3.76, 3.68, 3.59, 3.54, 3.5, 3.47, 3.37, 3.28, 3.19},
        {3.73, 3.67, 3.57, 3.54, 3.53, 3.51, 3.41, 3.32, 3.23},
        {3.68, 3.62, 3.59, 3.57, 3.55, 3.53, 3.49, 3.46, 3.4},
        {3.66, 3.62, 3.59, 3.57, 3.55, 3.53, 3.51, 3.49, 3.46},
    }},
    {{
        {3.91, 3.91, 3.91, 3.63, 3.45, 3.25, 3.2, 3.2, 3.2},
        {3.91, 3.91, 3.91, 3.63, 3.45, 3.25, 3.2, 3.2, 3.2},
        {3.87, 3.87, 3.87, 3.69, 3.52, 3.37, 3.23, 3.2, 3.2},
        {3.86, 3.86, 3.86, 3.73, 3.57, 3.45, 3.33, 3.21, 3.2},
        {3.86, 3.86, 3.86, 3.75, 3.6, 3.5, 3.4, 3.3, 3.22},
        {3.87, 3.87, 3.87, 3.77, 3.63, 3.54, 3.44, 3.36, 3.29},
        {3.9, 3.9, 3.9, 3.8, 3.67, 3.58, 3.49, 3.39, 3.33},
        {3.9, 3.9, 3.9, 3.82, 3.74, 3.68, 3.64, 3.56, 3.51},
        {3.92, 3.92, 3.92, 3.84, 3.8, 3.74, 3.71, 3.65, 3.59},
    }},
    {{
        {3.91, 3.91, 3.91, 3.77, 3.62, 3.48, 3.4, 3.4, 3.4},
        {3.91, 3.91, 3.91, 3.77, 3.62, 3.48, 3.4, 3.4, 3.4},
        {3.91, 3.91, 3.91, 3.77, 3.62, 3.48, 3.4, 3.4, 3.4},
        {3.91, 3.91, 3.91, 3.77, 3.62, 3.48, 3.4, 3.4, 3.4},
        {3.91, 3.91, 3.91, 3.8, 3.67, 3.55, 3.41, 3.4, 3.4},
        {3.92, 3.92, 3.92, 3.81, 3.71, 3.6, 3.49, 3.4, 3.4},
        {3.93, 3.93, 3.93, 3.83, 3.74, 3.63, 3.54, 3.48, 3.4},
        {3.98, 3.98, 3.98, 3.9, 3.81, 3.74, 3.69, 3.6, 3.54},
        {4, 4, 4, 3.92, 3.86, 3.81, 3.76, 3.7, 3.63},
    }},
}};

namespace {

constexpr double HelixLimit42 = 0.7330382858376184; // 42° in radians

// a and b are the linear and square terms of Akhb in the width ratio, c and d those of Akfb.
struct FaceLoadCoefficients {
    double a, b, c, d;
};
// Per scheme 1..7: hard pair, then soft pair.
constexpr std::array<std::array<FaceLoadCoefficients, 2>, 7> FaceLoadTable{{
    {{{0.78, 0.83, 1.233, 1.333}, {0.33, 0.34, 0.5184, 0.893}}},
    {{{0.42, 0.58, 0.89, 0.524}, {0.22, 0.17, 0.35, 0.437}}},
    {{{0.27, 0.11, 0.428, 0.148}, {0.09, 0.05, 0.24, 0.08}}},
    {{{0.17, 0.11, 0.133, 0.264}, {0.05, 0.05, 0.2, 0.24}}},
    {{{0.13, 0.077, 0.067, 0.22}, {0.043, 0.03, 0.04, 0.12}}},
    {{{0.04, 0.08, 0.224, 0.2}, {0.014, 0.05, 0.015, 0.075}}},
    {{{0.03, 0.04, 0.035, 0.075}, {0.01, 0.22, 0.033, 0.04}}},
}};

struct DynamicRow {
    double WmaxSmall, G0Small, WmaxLarge, G0Large; // Mn below 3.55, then from 3.55
};
// Smoothness grades 4..8, then every other grade.
constexpr std::array<DynamicRow, 6> DynamicTable{{
    {32, 17, 53, 22},
    {85, 28, 105, 31},
    {160, 38, 194, 42},
    {240, 47, 310, 53},
    {380, 56, 410, 61},
    {700, 73, 880, 82},
}};

// Zero-based lower index of the interval of an axis that serves V; the end intervals extrapolate.
template <std::size_t N>
std::size_t LowerIndex(const std::array<double, N>& axis, double v)
{
    // The result stays within 0..N-2, so callers may read the entry after it. In ToothFormZv, 55
    // gives 1 (the interval 50 to 60) and 200 gives 7 (140 to 180).
    std::size_t upper = 1;
    for (std::size_t k = 1; k + 1 < N; ++k)
        if (v >= axis[k])
            upper = k + 1;
    return upper - 1;
}

} // namespace

void ConvertHardness(std::int32_t& a, std::int32_t& b)
{
    if (a <= 100) {
        b = a;
        if (b >= 67) {
            a = 700;
            return;
        }
        // The end rows are left out: 67 and above was handled before, and an HRC of 20 or less
        // finds no row and ends as 220 HB.
        for (std::size_t i = 1; i + 1 < HardnessTable.size(); ++i)
            if (HardnessTable[i].HRC == b) {
                a = HardnessTable[i].HB;
                return;
            }
        a = 220;
        return;
    }
    if (a >= 700) {
        b = 67;
        return;
    }
    // HB falls along the table, so the first row below A closes its interval. The nearer end wins,
    // the harder one on a tie: 350 lies between 353 and 343 with the middle at 348, so B becomes
    // 38.
    for (std::size_t i = 1; i + 1 < HardnessTable.size(); ++i)
        if (a > HardnessTable[i].HB) {
            const double mid = (HardnessTable[i - 1].HB + HardnessTable[i].HB) / 2.0;
            b = a >= mid ? HardnessTable[i - 1].HRC : HardnessTable[i].HRC;
            return;
        }
    b = 20;
}

void CalcStressFactors()
{
    GearPairData& p = Pair;
    p.ZH = std::sqrt(2 * std::cos(p.Betb) / std::tan(p.Alftw)) / std::cos(p.Alft);
    const std::int32_t contact = MaxInteger(p.Accuracy_1.Contact, p.Accuracy_2.Contact);
    // The three forms meet at their limits, so ZEps has no jump: with EpsAlf 1.6 it goes from
    // 0.894 at EpsBet 0 to 0.791 at EpsBet 1.
    if (p.EpsBet == 0)
        p.ZEps = std::sqrt((4 - p.EpsAlf) / 3);
    else if (p.EpsBet < 1)
        p.ZEps = std::sqrt((4 - p.EpsAlf) * (1 - p.EpsBet) / 3 + p.EpsBet / p.EpsAlf);
    else
        p.ZEps = std::sqrt(1 / p.EpsAlf);
    const bool spur = p.Betn == 0;
    if (MaxInteger(p.HB[1], p.HB[2]) >= 350)
        p.DeltaH = spur ? 0.014 : 0.004;
    else
        p.DeltaH = spur ? 0.006 : 0.002;
    p.YMul = 1;
    p.DeltaF = 0.006;
    // Betn is in radians and is turned into degrees first: 30° gives 1 - 30 / 120 = 0.75. Spur
    // pairs and angles above 42° overwrite this value below.
    p.YBet = 1 - p.Betn * 180 / std::numbers::pi / 120;
    if (spur) {
        p.DeltaF = 0.016;
        p.YBet = 1;
    }
    if (p.Betn > HelixLimit42)
        p.YBet = 0.7;
    p.ZE = 190;
    p.KHalf = 1;
    p.KFalf = 1;
    if (p.EpsBet >= 1) {
        // A grade outside 5..9 counts as the nearer limit, which keeps KFalf between 1 / EpsAlf at
        // grade 5 and 1 at grade 9. Grade 7 with EpsAlf 1.6 gives 5.2 / 6.4 = 0.8125.
        const double m = std::clamp(contact, 5, 9);
        p.KFalf = (4 + (p.EpsAlf - 1) * (m - 5)) / (4 * p.EpsAlf);
    }
    p.YDelta = 1.08 - 0.16 * std::log10(p.Mn);
    const double d[2] = {p.D1, p.D2};
    const double da[2] = {p.Da1, p.Da2};
    for (std::size_t i = 1; i <= 2; ++i) {
        p.ZX[i] = d[i - 1] > 700 ? std::sqrt(1.07 - 0.0001 * d[i - 1]) : 1;
        if (da[i - 1] <= 300)
            p.YX[i] = 1;
        else if (da[i - 1] <= 2000)
            p.YX[i] = 1 - 0.2 * da[i - 1] / 1700;
        else
            p.YX[i] = 0.8;
    }
}

void CalcFaceLoadFactors()
{
    GearPairData& p = Pair;
    if (p.Typ_Gear < 1 || p.Typ_Gear > 7)
        return;
    const double psi = MinFloat(p.B1, p.B2) / MinFloat(p.D1, p.D2);
    // Both gears must exceed 350 for the hard coefficients; one softer gear is enough for the soft
    // ones. Scheme 1, hard, with a width ratio of 0.5 gives Akhb = 1 + 0.39 + 0.2075 = 1.5975.
    const bool hard = p.HB[1] > 350 && p.HB[2] > 350;
    const FaceLoadCoefficients& k = FaceLoadTable[p.Typ_Gear - 1][hard ? 0 : 1];
    p.Akhb = 1 + k.a * psi + k.b * psi * psi;
    p.Akfb = 1 + k.c * psi + k.d * psi * psi;
}

void CalcDynamicConstants()
{
    GearPairData& p = Pair;
    const std::int32_t smooth = MaxInteger(p.Accuracy_1.Smooth, p.Accuracy_2.Smooth);
    const DynamicRow& row = DynamicTable[smooth >= 4 && smooth <= 8 ? smooth - 4 : 5];
    // The limit itself belongs to the larger modules: grade 7 gives Wmax 240 and G0 47 at Mn 3,
    // but 310 and 53 at Mn 3.55.
    if (p.Mn < 3.55) {
        p.Wmax = row.WmaxSmall;
        p.G0 = row.G0Small;
    } else {
        p.Wmax = row.WmaxLarge;
        p.G0 = row.G0Large;
    }
}

double ToothFormFactor(double zo, double zv, double x)
{
    const std::size_t lo = LowerIndex(ToothFormZo, zo);
    const std::size_t lz = LowerIndex(ToothFormZv, zv);
    const std::size_t lx = LowerIndex(ToothFormX, x);
    const auto& t = ToothFormTable;
    // Only the corner and its three neighbours are read, not all eight corners, so the axes do not
    // interact. At Zo 20, zv 50 and X 0.1 the corner is 3.56 and only X adds, (3.36 - 3.56) * 0.5,
    // which gives 3.46.
    const double t0 = t[lo][lz][lx];
    return t0 + (t[lo + 1][lz][lx] - t0) * (zo - ToothFormZo[lo]) / (ToothFormZo[lo + 1] - ToothFormZo[lo])
        + (t[lo][lz + 1][lx] - t0) * (zv - ToothFormZv[lz]) / (ToothFormZv[lz + 1] - ToothFormZv[lz])
        + (t[lo][lz][lx + 1] - t0) * (x - ToothFormX[lx]) / (ToothFormX[lx + 1] - ToothFormX[lx]);
}

void CalcToothFormFactors()
{
    GearPairData& p = Pair;
    const double c3 = IntPower(3, std::cos(p.Betn));
    const double zv1 = p.Z1 / c3;
    // Gear 1 has a closed formula where gear 2 uses the table: 20 equivalent teeth without profile
    // shift give 3.47 + 0.66 = 4.13.
    p.YF[1] = 3.47 + 13.2 / zv1 - 29.7 * p.X1 / zv1 + 0.092 * p.X1 * p.X1;
    p.YF[2] = ToothFormFactor(p.Zo2, p.Z2 / c3, p.X2);
}

double TransverseLoadFactor(std::int32_t smoothGrade, double v, bool grade4AsGrade5)
{
    // At V 10 grade 4 gives 1.008 when counted with grade 5; otherwise it falls to the default and
    // gives 1.112.
    if (smoothGrade == 4 && grade4AsGrade5)
        smoothGrade = 5;
    switch (smoothGrade) {
    case 5: return 1 + 0.0008 * v;
    case 6: return 1 + 0.0027 * v;
    case 7: return 1.02 + 0.005 * v;
    case 8: return 1.05 + 0.008 * v;
    default: return 1.1 + 0.0012 * v;
    }
}
