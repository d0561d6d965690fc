/*
 * Finds the shaper cutters that suit a gear of Pair and transfers a chosen one into it. The helix
 * angle selects a table, whose records are filtered by module and tooth count and rounded into
 * rows. SetGearCutter stores such a row, and HelixFieldsOfBetaS reads back the angle text that
 * BetaText formed.
 */
#include "calc/core/CutterChoice.h"

#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"
#include "support/core/Rounding.h"

namespace {

// A little above the stored value of an angle entered as 20°0'0", so that such an angle still
// takes the table of the smaller angles.
constexpr long double HelixThreshold = 0.3490658503988659L;

// DDMMSS as «DD°MM'SS"».
std::string BetaText(const std::string& bet)
{
    // The bound check keeps substr from throwing on a short field; the absent part is left blank.
    // "152530" becomes 15°25'30".
    auto part = [&](std::size_t at) { return at < bet.size() ? bet.substr(at, 2) : std::string(); };
    return part(0) + "°" + part(2) + "'" + part(4) + "\"";
}

}

std::string CutterTable(double Betn)
{
    if (Betn == 0)
        return "gear_b03.DBF";
    if (Betn > 0 && static_cast<long double>(Betn) < HelixThreshold)
        return "gear_b04.DBF";
    if (static_cast<long double>(Betn) >= HelixThreshold)
        return "gear_b05.DBF";
    return {};
}

CutterList ListCutters(std::uint16_t Gear, std::uint16_t ZoCurrent)
{
    CutterList list;
    const std::int32_t z = Gear == 1 ? Pair.Z1 : Pair.Z2;
    const std::string table = CutterTable(Pair.Betn);
    TDbfTable t;
    // No table for the angle, or one that cannot be opened, gives an empty list with Current 0. A
    // damaged table throws, and the destructor of t then closes the file.
    if (table.empty() || !DbfOpen(t, Pair.DataDir + table))
        return list;
    const std::int32_t count = DbfRecordCount(t);
    for (std::int32_t n = 1; n <= count; ++n) {
        DbfGoTo(t, n);
        // Compared exactly, so the module in Pair must equal the parsed table value to the last
        // bit.
        if (DbfReadFloat(t, "MODUL") != Pair.Mn)
            continue;
        const std::int32_t zo = StrToIntVal(DbfReadString(t, "ZO"));
        // Rejects equal counts and those where one divides the other: for 40 teeth, 20 and 80 are
        // dropped and 25 stays. The order prevents division by zero: zo is checked before z % zo,
        // and a z of 0 is caught there before zo % z.
        if (zo <= 0 || zo == z || z % zo == 0 || zo % z == 0)
            continue;
        CutterRow row;
        row.Zo = RoundToStep(DbfReadFloat(t, "ZO"), 0.001);
        row.Dao = RoundToStep(DbfReadFloat(t, "DAO"), 0.001);
        row.Fo = RoundToStep(DbfReadFloat(t, "FO"), 0.001);
        row.Sno = RoundToStep(DbfReadFloat(t, "SNO"), 0.001);
        if (Pair.Betn != 0)
            row.BetaS = BetaText(DbfReadString(t, "BET"));
        list.Rows.push_back(row);
    }
    DbfClose(t);
    if (list.Rows.empty())
        return list;
    // The first row is the fallback when no row has the wanted tooth count.
    list.Current = 1;
    for (std::size_t i = 0; i < list.Rows.size(); ++i)
        if (list.Rows[i].Zo == ZoCurrent) {
            list.Current = static_cast<int>(i) + 1;
            break;
        }
    return list;
}

void SetGearCutter(std::uint16_t Gear, const CutterRow& cutter)
{
    GearPairData& p = Pair;
    const bool first = Gear == 1;
    (first ? p.Zo1 : p.Zo2) = RoundToUInt16(cutter.Zo);
    (first ? p.Dao1 : p.Dao2) = cutter.Dao;
    (first ? p.Fo1 : p.Fo2) = cutter.Fo;
    (first ? p.Sno1 : p.Sno2) = cutter.Sno;
}

HelixFields HelixFieldsOfBetaS(std::string_view betaS)
{
    const std::u32string chars = Utf8ToU32(betaS);
    // Positions 0, 3 and 6 step over the one-character separators, giving 15, 25 and 30 for
    // 15°25'30". The guard makes the empty text of a spur cutter yield three zeros.
    auto field = [&](std::size_t at) { return at < chars.size() ? StrToIntVal(U32ToUtf8(chars.substr(at, 2))) : 0; };
    return {field(0), field(3), field(6)};
}
