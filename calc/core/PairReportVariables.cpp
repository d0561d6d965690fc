/*
 * Turns a report variable's name into display text by testing it against groups of names in turn;
 * the first match answers. Values are read from the shared `Pair` at the time of the call, and
 * nothing here changes it. The small formatters before the lookup settle how numbers and angles
 * look.
 */
#include "calc/core/PairReportVariables.h"

#include "calc/core/GearPairData.h"
#include "support/core/ClipStr.h"

#include <charconv>
#include <cstdint>
#include <numbers>

std::string TrimmedNumber(double x, int width, int decimals) { return TrimBoth(FloatToStrWD(x, width, decimals)); }

std::string ReportAngle(double radians, double extraDegrees)
{
    // An angle of 20° may come back from radians as 19.9999999°, which would be cut to 19°59′59″;
    // 0.0001° is 0.36″, enough to lift it over.
    return AngleToDMS(radians * 180 / std::numbers::pi + extraDegrees);
}

std::string WholeNumber(std::int64_t n)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room. No terminating zero is written, hence the string is built up to `end`.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return std::string(buffer, end);
}

namespace {

std::string ShortestReal(double x)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
}

// Tells only "Zo" names apart and treats every other name as a shift, so the caller must pass just
// the Zo and Xo names.
std::optional<std::string> CutterVariable(std::string_view name, std::uint8_t kind, std::uint16_t zo, double xo)
{
    const bool shaper = kind == kpGearShaperCutter;
    if (name.starts_with("Zo"))
        return shaper ? WholeNumber(zo) : std::string(ReportNoValue);
    return shaper ? TrimmedNumber(xo, 8, 3) : std::string(ReportNoValue);
}

} // namespace

std::optional<std::string> PairReportVariable(std::string_view name)
{
    const GearPairData& p = Pair;
    if (name == "KindOfProcess_1" || name == "KindOfProcess_2") {
        const std::uint8_t kind = name.back() == '1' ? p.KindOfProcess_1 : p.KindOfProcess_2;
        // Any kind other than the shaper cutter is shown as a rack.
        return std::string(KindOfProcessText(kind == kpGearShaperCutter ? kpGearShaperCutter : kpRack));
    }
    if (name == "Zo1" || name == "Xo1")
        return CutterVariable(name, p.KindOfProcess_1, p.Zo1, p.Xo1);
    if (name == "Zo2" || name == "Xo2")
        return CutterVariable(name, p.KindOfProcess_2, p.Zo2, p.Xo2);
    struct Whole {
        std::string_view name;
        std::int64_t value;
    };
    const Whole wholes[] = {
        {"Z1", p.Z1}, {"Z2", p.Z2}, {"Typ_Gear", p.Typ_Gear}, {"HRC_1", p.HRC[1]}, {"HRC_2", p.HRC[2]},
    };
    for (const Whole& w : wholes)
        if (w.name == name)
            return WholeNumber(w.value);
    struct Real {
        std::string_view name;
        double value;
    };
    const Real reals[] = {
        {"Mn", p.Mn}, {"Ha", p.Ha}, {"C", p.C}, {"Rof", p.Rof}, {"B1", p.B1}, {"B2", p.B2}, {"X1", p.X1}, {"X2", p.X2},
    };
    for (const Real& r : reals)
        if (r.name == name)
            return TrimmedNumber(r.value, 8, 3);
    if (name == "Betn")
        return ReportAngle(p.Betn, 0.0001);
    if (name == "Alfn")
        return ReportAngle(p.Alfn, 0.0001);
    // Neither rounded nor raised by 0.0001° like "Betn" above, so a spur pair gives exactly "0".
    if (name == "Betn_Value")
        return ShortestReal(p.Betn);
    if (name == "Gear_Step_1")
        return TrimBoth(p.DegreeOfAccuracy_1);
    if (name == "Gear_Step_2")
        return TrimBoth(p.DegreeOfAccuracy_2);
    if (name == "Mater_Gears_1")
        return p.Mater_Gears[1];
    if (name == "Mater_Gears_2")
        return p.Mater_Gears[2];
    // Distinguishes an unknown name from a known variable whose text is empty.
    return std::nullopt;
}
