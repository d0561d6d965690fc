#include "calc/core/GearTolerances.h"

#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace {

constexpr std::initializer_list<double> DiameterBoundsB06 = {125, 400, 800, 1600};
constexpr std::initializer_list<double> WidthBoundsB07 = {40, 100, 160, 250, 400, 630};
constexpr std::initializer_list<double> DiameterBoundsB08 = {80, 125, 180, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600};
constexpr std::initializer_list<double> RunoutBoundsB09 = {8,  10, 12,  16,  20,  25,  32,  40,  50,  60, 80,
                                                           100, 125, 160, 200, 250, 320, 400, 500, 630, 800};

// A size computed from other values may miss a bound by a rounding error.
constexpr double AtBound = 1e-6;

enum class RangeEnd { Included, Excluded };

// "D1".."Dn" for the size; empty past the last bound.
std::string ColumnName(std::initializer_list<double> bounds, double size, RangeEnd end)
{
    std::size_t column = 1;
    for (double bound : bounds) {
        if (end == RangeEnd::Included ? size <= bound + AtBound : size < bound)
            return "D" + std::to_string(column);
        ++column;
    }
    return {};
}

TolValue LookUp(const char* table, std::initializer_list<double> bounds, RangeEnd end, double size,
                const std::function<bool(const TDbfTable&)>& matches)
{
    TDbfTable t;
    if (!DbfOpen(t, Pair.DataDir + table))
        return {};
    const std::string column = ColumnName(bounds, size, end);
    const std::int32_t count = column.empty() ? 0 : DbfRecordCount(t);
    for (std::int32_t n = 1; n <= count; ++n) {
        DbfGoTo(t, n);
        if (matches(t)) {
            const double value = DbfReadFloat(t, column);
            DbfClose(t);
            return {value, false};
        }
    }
    DbfClose(t);
    return {0, true};
}

bool FirstCharIs(const TDbfTable& t, const char* field, char letter)
{
    const std::string text = DbfReadString(t, field);
    return !text.empty() && text.front() == letter;
}

// gear_b06 and gear_b07: TIP, then STEP exactly, then a module bound strictly above Mn.
bool GradeAndModuleMatch(const TDbfTable& t, std::uint16_t tip, std::uint16_t grade)
{
    return DbfReadInteger(t, "TIP") == tip && DbfReadFloat(t, "STEP") == grade &&
           DbfReadFloat(t, "MODULN") > Pair.Mn;
}

}

TolValue GetTolB06(std::uint16_t Tip, std::uint16_t Grade, double D)
{
    return LookUp("gear_b06.DBF", DiameterBoundsB06, RangeEnd::Included, D,
                  [&](const TDbfTable& t) { return GradeAndModuleMatch(t, Tip, Grade); });
}

TolValue GetTolB07(std::uint16_t Tip, std::uint16_t Grade, double B)
{
    return LookUp("gear_b07.DBF", WidthBoundsB07, RangeEnd::Excluded, B,
                  [&](const TDbfTable& t) { return GradeAndModuleMatch(t, Tip, Grade); });
}

TolValue GetTolB08(char Mating, std::uint16_t Grade, double D)
{
    return LookUp("gear_b08.DBF", DiameterBoundsB08, RangeEnd::Included, D, [&](const TDbfTable& t) {
        return FirstCharIs(t, "SOPR", Mating) && DbfReadFloat(t, "STEP") >= Grade;
    });
}

TolValue GetTolB09(char Kind, double Fr)
{
    return LookUp("gear_b09.DBF", RunoutBoundsB09, RangeEnd::Included, Fr,
                  [&](const TDbfTable& t) { return FirstCharIs(t, "DOP", Kind); });
}

TolValue GetTolB18(char Kind, double Fr)
{
    return LookUp("gear_b18.DBF", RunoutBoundsB09, RangeEnd::Included, Fr,
                  [&](const TDbfTable& t) { return FirstCharIs(t, "DOP", Kind); });
}
