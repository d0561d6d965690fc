#include "calc/core/CalcData.h"

#include "calc/core/CalcError.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "support/core/ClipStr.h"
#include "support/core/IniFile.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {
constexpr const char* Section = "CalcData";
constexpr double Degrees = 180 / std::numbers::pi;

class CalcDataWriter {
public:
    explicit CalcDataWriter(IniFile& ini) : FIni(ini) {}

    void Integer(const char* key, std::int32_t value) { FIni.WriteInteger(Section, key, value); }
    // A negative zero (a deviation of a missing table row) is written as zero.
    void Real(const char* key, double value, int width, int decimals)
    {
        FIni.WriteString(Section, key, TrimBoth(FloatToStrWD(Finite(value, key) + 0.0, width, decimals)));
    }
    void Text(const char* key, std::string_view value) { FIni.WriteString(Section, key, TrimBoth(value)); }

    // The cutting of a gear and, after a shaper cutter, the cutter's keys.
    void Cutting(const char* kindKey, std::uint8_t kind, const char* const (&keys)[5], std::uint16_t zo, double xo,
                 double dao, double fo, double sno)
    {
        const std::string_view word = KindOfProcessText(kind);
        if (word.empty())
            return;
        Text(kindKey, word);
        if (kind != kpGearShaperCutter)
            return;
        Integer(keys[0], zo);
        Real(keys[1], xo, 10, 6);
        Real(keys[2], dao, 8, 3);
        Real(keys[3], fo, 8, 3);
        Real(keys[4], sno, 8, 3);
    }

private:
    IniFile& FIni;
};

// Converts a deviation of the base tangent length into one of the size over rollers or balls.
double ToRollerSize(double deviation, double alfD, const char* what)
{
    return Finite(deviation / (std::sin(alfD) * std::cos(Pair.Betb)), what);
}
} // namespace

void WriteCalcData(IniFile& ini)
{
    const auto& p = Pair;
    CalcDataWriter w(ini);
    w.Integer("Z1", p.Z1);
    w.Integer("Z2", p.Z2);
    w.Real("Mn", p.Mn, 8, 3);
    w.Real("Betn", p.Betn * Degrees, 10, 6);
    w.Real("Alfn", p.Alfn * Degrees, 10, 6);
    w.Real("Ha", p.Ha, 8, 3);
    w.Real("C", p.C, 8, 3);
    w.Real("Rof", p.Rof, 8, 3);
    w.Real("B1", p.B1, 8, 3);
    w.Real("B2", p.B2, 8, 3);
    w.Real("X1", p.X1, 10, 5);
    w.Real("X2", p.X2, 10, 5);
    w.Text("DegreeOfAccuracy_1", p.DegreeOfAccuracy_1);
    w.Text("DegreeOfAccuracy_2", p.DegreeOfAccuracy_2);
    w.Cutting("KindOfProcess_1", p.KindOfProcess_1, {"Zo1", "Xo1", "Dao1", "Fo1", "Sno1"}, p.Zo1, p.Xo1, p.Dao1,
              p.Fo1, p.Sno1);
    w.Cutting("KindOfProcess_2", p.KindOfProcess_2, {"Zo2", "Xo2", "Dao2", "Fo2", "Sno2"}, p.Zo2, p.Xo2, p.Dao2,
              p.Fo2, p.Sno2);
    w.Real("Aw", p.Aw, 8, 3);
    w.Real("Aw_DopuskUp", MaxFloat(p.fi__1, p.fi__2), 10, 6);
    w.Real("Aw_DopuskDown", -MaxFloat(p.AwDevLow1, p.AwDevLow2), 10, 6);
    w.Real("D1", p.D1, 8, 3);
    w.Real("D2", p.D2, 8, 3);
    w.Real("Da1", p.Da1, 8, 3);
    w.Real("Da2", p.Da2, 8, 3);
    w.Real("Df1", p.Df1, 8, 3);
    w.Real("Df2", p.Df2, 8, 3);
    w.Real("Dr1", p.Dr1, 8, 3);
    w.Real("Dr2", p.Dr2, 8, 3);
    w.Real("Mr1", p.Mr1, 8, 3);
    w.Real("Mr1_DopuskUp", ToRollerSize(-p.EWs1, p.AlfD1, "Mr1_DopuskUp"), 10, 6);
    w.Real("Mr1_DopuskDown", ToRollerSize(-(p.EWs1 + p.TWm1), p.AlfD1, "Mr1_DopuskDown"), 10, 6);
    w.Real("Mr2", p.Mr2, 8, 3);
    w.Real("Mr2_DopuskUp", ToRollerSize(p.EWs2, p.AlfD2, "Mr2_DopuskUp"), 10, 6);
    w.Real("Mr2_DopuskDown", ToRollerSize(p.EWs2 + p.TWm2, p.AlfD2, "Mr2_DopuskDown"), 10, 6);
    w.Real("AlfD1", p.AlfD1 * Degrees, 10, 6);
    w.Real("AlfD2", p.AlfD2 * Degrees, 10, 6);
    w.Real("Rop1", p.Rop1, 8, 3);
    w.Real("Rop2", p.Rop2, 8, 3);
    w.Real("W1", p.W1, 8, 3);
    w.Real("W1_DopuskUp", -p.EWs1, 10, 6);
    w.Real("W1_DopuskDown", -p.EWs1 - p.TWm1, 10, 6);
    w.Real("W2", p.W2, 8, 3);
    w.Real("W2_DopuskUp", p.EWs2, 10, 6);
    w.Real("W2_DopuskDown", p.EWs2 + p.TWm2, 10, 6);
    w.Real("Betb", p.Betb * Degrees, 10, 6);
    // The tolerances of gear 1, then of gear 2; each key is its name and the gear's number.
    const char* const names[] = {"Fr", "Fvw", "Fi_", "fpt", "ff", "fi__", "Fb"};
    const double tolerances[2][7] = {{p.Fr1, p.Fvw1, p.Fi_1, p.fpt1, p.ff1, p.fi__1, p.Fb1},
                                     {p.Fr2, p.Fvw2, p.Fi_2, p.fpt2, p.ff2, p.fi__2, p.Fb2}};
    for (int gear = 0; gear < 2; ++gear)
        for (int i = 0; i < 7; ++i)
            w.Real((names[i] + std::to_string(gear + 1)).c_str(), tolerances[gear][i], 10, 6);
}

void WriteCheckTaskFile(const std::string& fileName, const std::function<void(IniFile&)>& addSections)
{
    IniFile ini(fileName);
    ini.Clear();
    WriteCalcData(ini);
    if (addSections)
        addSections(ini);
    ini.UpdateFile();
}
