/*
 * Answers requests for geometry report variables, one name at a time, from the current `Pair`.
 * PrepareGeomReport hands over the template path together with GeomReportVariable as the look-up.
 * The look-up tries the names shared with other reports first, then plain numbers, angles,
 * tolerance deviations, wording that depends on Betn, and the check flags. A name that matches
 * none of these gives nullopt.
 */
#include "calc/core/GeomReport.h"

#include "calc/core/CommonRoutines.h"
#include "calc/core/GearPairData.h"
#include "calc/core/PairReportVariables.h"
#include "calc/core/Pl_StrConst.h"
#include "support/core/ClipStr.h"


namespace {

// The pair's data that the geometry report shares with the strength and durability reports.
constexpr std::string_view CommonNames[] = {
    "KindOfProcess_1", "KindOfProcess_2", "Z1", "Z2", "Mn", "Betn", "Betn_Value", "Alfn", "Ha", "C", "Rof",
    "B1", "B2", "X1", "X2", "Gear_Step_1", "Gear_Step_2", "Zo1", "Xo1", "Zo2", "Xo2",
};

std::string Signed(double x)
{
    const std::string text = TrimmedNumber(x, 8, 4);
    // Only a value above 0 gets a plus; a negative one brings its own minus and zero stays
    // unsigned.
    return x > 0 ? "+" + text : text;
}

std::string Angle(double radians) { return ReportAngle(radians, 0); }

std::string CheckText(int entry)
{
    std::string word;
    NotWord(Pair.CheckFlags[entry], word);
    return word + Msg(65179);
}

// A set flag gives an empty text, so the message appears only while the flag is clear.
std::string AssemblyText(int entry, int message) { return Pair.CheckFlags[entry] ? std::string() : Msg(message); }

} // namespace

std::string GeomReportTemplate() { return Pair.DataDir + "Forms/Report/Zalbo_GM.frf"; }

std::optional<std::string> GeomReportVariable(std::string_view name)
{
    // Shared names go to PairReportVariable, which keeps their formatting in one place; a name
    // listed here never reaches the tables below.
    for (std::string_view common : CommonNames)
        if (common == name)
            return PairReportVariable(name);
    const GearPairData& p = Pair;
    struct Number {
        std::string_view name;
        double value;
        int width, decimals;
    };
    // Built anew on each call, so the values are those `Pair` holds now. The figures after a value
    // are width and decimals: Dr1 with 9 and 5 asks for five decimals, Zn1 with 8 and 0 for none.
    const Number numbers[] = {
        {"U", p.U, 10, 5},     {"Aw", p.Aw, 8, 3},     {"D1", p.D1, 8, 3},     {"D2", p.D2, 8, 3},
        {"Da1", p.Da1, 8, 3},  {"Da2", p.Da2, 8, 3},   {"Df1", p.Df1, 8, 3},   {"Df2", p.Df2, 8, 3},
        {"Dw1", p.Dw1, 8, 3},  {"Dw2", p.Dw2, 8, 3},   {"S_c1", p.S_c1, 8, 3}, {"S_c2", p.S_c2, 8, 3},
        {"H_c1", p.H_c1, 8, 3}, {"H_c2", p.H_c2, 8, 3}, {"Ros1", p.Ros1, 8, 3}, {"Ros2", p.Ros2, 8, 3},
        {"Rop1", p.Rop1, 8, 3}, {"Rop2", p.Rop2, 8, 3}, {"Zn1", p.Zn1, 8, 0},   {"Zn2", p.Zn2, 8, 0},
        {"W1", p.W1, 8, 3},    {"W2", p.W2, 8, 3},     {"Row1", p.Row1, 8, 3}, {"Row2", p.Row2, 8, 3},
        {"Roa1", p.Roa1, 8, 3}, {"Roa2", p.Roa2, 8, 3}, {"Wb1", p.Wb1, 8, 3},   {"Wb2", p.Wb2, 8, 3},
        {"Dr1", p.Dr1, 9, 5},  {"Dr2", p.Dr2, 9, 5},   {"Dd1", p.Dd1, 8, 3},   {"Dd2", p.Dd2, 8, 3},
        {"Rom1", p.Rom1, 8, 3}, {"Rom2", p.Rom2, 8, 3}, {"Mr1", p.Mr1, 8, 3},   {"Mr2", p.Mr2, 8, 3},
        {"Sn1", p.Sn1, 8, 3},  {"Sn2", p.Sn2, 8, 3},   {"Xmin1", p.Xmin1, 8, 3}, {"Xmin2", p.Xmin2, 8, 3},
        {"Rol1", p.Rol1, 8, 3}, {"Rol2", p.Rol2, 8, 3}, {"Sna1", p.Sna1, 8, 3}, {"Sna2", p.Sna2, 8, 3},
        {"Epsv", p.Epsv, 8, 3},
    };
    for (const Number& n : numbers)
        if (n.name == name)
            return TrimmedNumber(n.value, n.width, n.decimals);
    struct Value {
        std::string_view name;
        double value;
        std::string (*form)(double);
    };
    const Value values[] = {
        {"Alftw", p.Alftw, Angle},
        {"AlfD1", p.AlfD1, Angle},
        {"AlfD2", p.AlfD2, Angle},
    };
    for (const Value& v : values)
        if (v.name == name)
            return v.form(v.value);
    // A deviation that rests on a tolerance the tables do not give shows a dash, not a 0 that
    // would read as the standard's.
    struct Deviation {
        std::string_view name;
        double value;
        std::uint16_t notStandardised, rests;
    };
    // Gear 1 stores its deviations with the opposite sign: EWs1 = 0.1 and TWm1 = 0.05 show as -0.1
    // and -0.15, while gear 2 is taken as stored. The lower row rests on both tolerances, so
    // either mark turns it into a dash; the upper row depends on tolEWs alone.
    const Deviation deviations[] = {
        {"W1_DopuskUp", -p.EWs1, p.NotStandardised1, tolEWs},
        {"W1_DopuskDown", -(p.EWs1 + p.TWm1), p.NotStandardised1, tolEWs | tolTWm},
        {"W2_DopuskUp", p.EWs2, p.NotStandardised2, tolEWs},
        {"W2_DopuskDown", p.EWs2 + p.TWm2, p.NotStandardised2, tolEWs | tolTWm},
    };
    for (const Deviation& d : deviations)
        if (d.name == name)
            return d.notStandardised & d.rests ? std::string(ReportNoValue) : Signed(d.value);
    if (name == "Rolikam")
        return Msg(p.Betn > 0 ? 65080 : 65079);
    if (name == "Rolika")
        return Msg(p.Betn > 0 ? 65082 : 65081);
    if (name == "Flag_25")
        return AssemblyText(25, 65180);
    if (name == "Flag_26")
        return AssemblyText(26, 65181);
    if (name.starts_with("Flag_")) {
        // The listed numbers are the flags worded by CheckText. 25 and 26 were answered above with
        // messages of their own, and 17 is not listed, so "Flag_17" falls through to nullopt.
        for (int entry : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19})
            if (name.substr(5) == WholeNumber(entry))
                return CheckText(entry);
    }
    return std::nullopt;
}

PreparedReport PrepareGeomReport(ReportTemplate& frReport)
{
    return PrepareFromTemplate(frReport, GeomReportTemplate(), GeomReportVariable);
}
