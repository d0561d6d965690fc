#include "calc/core/GearTolerances.h"

#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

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

// The first matching record of the table as it is now in DataDir, scanned in memory. `test`
// takes the columns it reads from the table once and gives the test of record N.
template <typename Test>
TolValue LookUp(const char* table, std::initializer_list<double> bounds, RangeEnd end, double size, Test test)
{
    const std::shared_ptr<const TDbfTableImage> t = DbfTableImage(Pair.DataDir + table);
    if (!t)
        return {};
    const std::string column = ColumnName(bounds, size, end);
    const std::int32_t count = column.empty() ? 0 : t->RecordCount();
    if (count == 0)
        return {0, true};
    const auto matches = test(*t);
    for (std::int32_t n = 1; n <= count; ++n) {
        if (matches(n)) {
            // A blank cell, or a column the table does not have, would read as a 0 of the standard.
            if (t->StringColumn(column)[n - 1].find_first_of("0123456789") == std::string::npos)
                return {0, true};
            return {t->FloatColumn(column)[n - 1], false};
        }
    }
    return {0, true};
}

auto FirstCharIs(const TDbfTableImage& t, const char* field, char letter)
{
    const std::vector<std::string>& texts = t.StringColumn(field);
    return [&texts, letter](std::int32_t n) {
        const std::string& text = texts[n - 1];
        return !text.empty() && text.front() == letter;
    };
}

// gear_b06 and gear_b07: TIP, then STEP exactly, then a module bound strictly above Mn.
auto GradeAndModuleMatch(const TDbfTableImage& t, std::uint16_t tip, std::uint16_t grade)
{
    const std::vector<std::int32_t>& tips = t.IntegerColumn("TIP");
    const std::vector<double>& steps = t.FloatColumn("STEP");
    const std::vector<double>& modules = t.FloatColumn("MODULN");
    return [&tips, &steps, &modules, tip, grade](std::int32_t n) {
        return tips[n - 1] == tip && steps[n - 1] == grade && modules[n - 1] > Pair.Mn;
    };
}

}

TolValue GetTolB06(std::uint16_t Tip, std::uint16_t Grade, double D)
{
    return LookUp("gear_b06.DBF", DiameterBoundsB06, RangeEnd::Included, D,
                  [&](const TDbfTableImage& t) { return GradeAndModuleMatch(t, Tip, Grade); });
}

TolValue GetTolB07(std::uint16_t Tip, std::uint16_t Grade, double B)
{
    return LookUp("gear_b07.DBF", WidthBoundsB07, RangeEnd::Excluded, B,
                  [&](const TDbfTableImage& t) { return GradeAndModuleMatch(t, Tip, Grade); });
}

TolValue GetTolB08(char Mating, std::uint16_t Grade, double D)
{
    return LookUp("gear_b08.DBF", DiameterBoundsB08, RangeEnd::Included, D, [&](const TDbfTableImage& t) {
        const auto mating = FirstCharIs(t, "SOPR", Mating);
        const std::vector<double>& steps = t.FloatColumn("STEP");
        return [mating, &steps, Grade](std::int32_t n) { return mating(n) && steps[n - 1] >= Grade; };
    });
}

TolValue GetTolB09(char Kind, double Fr)
{
    return LookUp("gear_b09.DBF", RunoutBoundsB09, RangeEnd::Included, Fr,
                  [&](const TDbfTableImage& t) { return FirstCharIs(t, "DOP", Kind); });
}

TolValue GetTolB18(char Kind, double Fr)
{
    return LookUp("gear_b18.DBF", RunoutBoundsB09, RangeEnd::Included, Fr,
                  [&](const TDbfTableImage& t) { return FirstCharIs(t, "DOP", Kind); });
}
