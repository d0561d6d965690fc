/*
 * Formats the results held in Pair as text keys of one ini section and puts them into a task file.
 * WriteCalcData passes values to CalcDataWriter in a fixed order, and the writer applies one of a
 * few number forms to each run of keys. Non-finite numbers end the work with a CalcError before
 * their key is written. WriteCheckTaskFile wraps this: it empties the content, writes this
 * section, lets the caller add more and updates the file last, so an exception on the way skips
 * the update.
 */
#include "calc/core/CalcData.h"

#include "calc/core/CalcError.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "support/core/ClipStr.h"
#include "support/core/IniFile.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>

namespace {
constexpr const char* Section = "CalcData";
// Factor from radians, in which Pair holds its angles, to degrees: π/6 is written as 30.
constexpr double Degrees = 180 / std::numbers::pi;

class CalcDataWriter {
public:
    // Keeps a reference, so the IniFile must outlive the writer.
    explicit CalcDataWriter(IniFile& ini) : FIni(ini) {}

    void Integer(const char* key, std::int32_t value) { FIni.WriteInteger(Section, key, value); }
    // A negative zero (a deviation of a missing table row) is written as zero.
    void Real(const char* key, double value, int width, int decimals)
    {
        // Adding 0.0 turns -0.0 into +0.0 and changes no other value. Finite comes first and names
        // the key in its error.
        FIni.WriteString(Section, key, TrimBoth(FloatToStrWD(Finite(value, key) + 0.0, width, decimals)));
    }
    void Text(const char* key, std::string_view value) { FIni.WriteString(Section, key, TrimBoth(value)); }

    // Runs of keys in one of the section's forms: lengths 8:3, fine values 10:6, angles 10:6 in
    // degrees.
    using Keys = std::initializer_list<std::pair<const char*, double>>;
    void Lengths(Keys keys) { Run(keys, 1, 8, 3); }
    void Fine(Keys keys) { Run(keys, 1, 10, 6); }
    void Angles(Keys keys) { Run(keys, Degrees, 10, 6); }

    // The cutting of a gear and, after a shaper cutter, the cutter's keys.
    void Cutting(const char* kindKey, std::uint8_t kind, const char* const (&keys)[5], std::uint16_t zo, double xo,
                 double dao, double fo, double sno)
    {
        // A process kind without a word writes nothing for the gear, not even the kind key. Other
        // kinds than the shaper cutter stop after that key.
        const std::string_view word = KindOfProcessText(kind);
        if (word.empty())
            return;
        Text(kindKey, word);
        if (kind != kpGearShaperCutter)
            return;
        // The five names must come in the order tooth count, shift, tip diameter, Fo, Sno, because
        // each position fixes the value and its number form.
        Integer(keys[0], zo);
        Fine({{keys[1], xo}});
        Lengths({{keys[2], dao}, {keys[3], fo}, {keys[4], sno}});
    }

private:
    void Run(Keys keys, double factor, int width, int decimals)
    {
        for (const auto& [key, value] : keys)
            Real(key, value * factor, width, decimals);
    }

    IniFile& FIni;
};

// Converts a deviation of the base tangent length into one of the size over rollers or balls.
double ToRollerSize(double deviation, double alfD, const char* what)
{
    // A zero sine or cosine makes the quotient non-finite and so ends in a CalcError naming the
    // key. With alfD at 30° and Betb at 0, a deviation of 0.05 becomes 0.05 / 0.5 = 0.1.
    return Finite(deviation / (std::sin(alfD) * std::cos(Pair.Betb)), what);
}
} // namespace

void WriteCalcData(IniFile& ini)
{
    const auto& p = Pair;
    CalcDataWriter w(ini);
    w.Integer("Z1", p.Z1);
    w.Integer("Z2", p.Z2);
    w.Lengths({{"Mn", p.Mn}});
    w.Angles({{"Betn", p.Betn}, {"Alfn", p.Alfn}});
    w.Lengths({{"Ha", p.Ha}, {"C", p.C}, {"Rof", p.Rof}, {"B1", p.B1}, {"B2", p.B2}});
    w.Real("X1", p.X1, 10, 5);
    w.Real("X2", p.X2, 10, 5);
    w.Text("DegreeOfAccuracy_1", p.DegreeOfAccuracy_1);
    w.Text("DegreeOfAccuracy_2", p.DegreeOfAccuracy_2);
    w.Cutting("KindOfProcess_1", p.KindOfProcess_1, {"Zo1", "Xo1", "Dao1", "Fo1", "Sno1"}, p.Zo1, p.Xo1, p.Dao1,
              p.Fo1, p.Sno1);
    w.Cutting("KindOfProcess_2", p.KindOfProcess_2, {"Zo2", "Xo2", "Dao2", "Fo2", "Sno2"}, p.Zo2, p.Xo2, p.Dao2,
              p.Fo2, p.Sno2);
    w.Lengths({{"Aw", p.Aw}});
    // The centre distance takes the wider limit of the two gears on both sides. The lower
    // deviations are held as positive amounts, so the sign is turned here.
    w.Fine({{"Aw_DopuskUp", MaxFloat(p.fi__1, p.fi__2)}, {"Aw_DopuskDown", -MaxFloat(p.AwDevLow1, p.AwDevLow2)}});
    w.Lengths({{"D1", p.D1}, {"D2", p.D2}, {"Da1", p.Da1}, {"Da2", p.Da2}, {"Df1", p.Df1}, {"Df2", p.Df2},
               {"Dr1", p.Dr1}, {"Dr2", p.Dr2}, {"Mr1", p.Mr1}});
    // Gear 1 holds its deviations as positive amounts that thin the tooth, hence the minus signs.
    // With EWs1 = 0.05 and TWm1 = 0.03 the tangent length limits are -0.05 and -0.08, and the
    // roller size limits are these two after conversion.
    w.Fine({{"Mr1_DopuskUp", ToRollerSize(-p.EWs1, p.AlfD1, "Mr1_DopuskUp")},
            {"Mr1_DopuskDown", ToRollerSize(-(p.EWs1 + p.TWm1), p.AlfD1, "Mr1_DopuskDown")}});
    w.Lengths({{"Mr2", p.Mr2}});
    w.Fine({{"Mr2_DopuskUp", ToRollerSize(p.EWs2, p.AlfD2, "Mr2_DopuskUp")},
            {"Mr2_DopuskDown", ToRollerSize(p.EWs2 + p.TWm2, p.AlfD2, "Mr2_DopuskDown")}});
    w.Angles({{"AlfD1", p.AlfD1}, {"AlfD2", p.AlfD2}});
    w.Lengths({{"Rop1", p.Rop1}, {"Rop2", p.Rop2}, {"W1", p.W1}});
    // The same two limits as for Mr1, here without the conversion.
    w.Fine({{"W1_DopuskUp", -p.EWs1}, {"W1_DopuskDown", -p.EWs1 - p.TWm1}});
    w.Lengths({{"W2", p.W2}});
    w.Fine({{"W2_DopuskUp", p.EWs2}, {"W2_DopuskDown", p.EWs2 + p.TWm2}});
    w.Angles({{"Betb", p.Betb}});
    w.Fine({{"Fr1", p.Fr1}, {"Fvw1", p.Fvw1}, {"Fi_1", p.Fi_1}, {"fpt1", p.fpt1}, {"ff1", p.ff1},
            {"fi__1", p.fi__1}, {"Fb1", p.Fb1}});
    w.Fine({{"Fr2", p.Fr2}, {"Fvw2", p.Fvw2}, {"Fi_2", p.Fi_2}, {"fpt2", p.fpt2}, {"ff2", p.ff2},
            {"fi__2", p.fi__2}, {"Fb2", p.Fb2}});
}

void WriteCheckTaskFile(const std::string& fileName, const std::function<void(IniFile&)>& addSections,
                        FileRule rule)
{
    // Constructed on the existing file so that the rule applies to it; Clear then drops the old
    // content, and no key of an earlier calculation survives in the new one.
    IniFile ini(fileName, rule);
    ini.Clear();
    WriteCalcData(ini);
    // An empty function is allowed and adds nothing; calling it unchecked would throw.
    if (addSections)
        addSections(ini);
    ini.UpdateFile();
}
