// Any bytes read as a report template: the loader refuses it as malformed or takes it, and a
// template it takes prepares into pages that keep their height and their columns within the line,
// and that a prepared-report file holds exactly.

#include "support/core/CodePage.h"
#include "support/core/ReportEngine.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Names answer by their first letter, so that inputs reach every kind of value: numbers, texts,
// empty and several-line values, and names the call-back does not know.
std::optional<std::string> Variable(std::string_view name)
{
    switch (name.front()) {
    case 'A': return "1";
    case 'B': return "  12.500";
    case 'E': return "";
    case 'M': return "first\nsecond\nthird";
    case 'S': return "Сталь 40Х";
    case 'X': return "[X]";
    default: return std::nullopt;
    }
}

const ReportRows Rows = {
    {{"TH_K", "100.000"}, {"SIGHR", "50"}},
    {{"TH_K", "200.000"}, {"SIGHR", "150"}, {"M", "row"}},
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReportTemplate report;
    try {
        report.LoadFromText(Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const ReportError&) {
        return 0;
    }
    const PreparedReport prepared = report.Prepare(Variable, Rows);
    FUZZ_CHECK(prepared.PageLines >= 10 && prepared.PageLines <= 200);
    for (const ReportPage& page : prepared.Pages) {
        FUZZ_CHECK(!page.Lines.empty());
        int units = 0;
        for (const ReportLine& line : page.Lines) {
            units += line.Units();
            int width = 0;
            for (const ReportColumn& column : line.Columns) {
                FUZZ_CHECK(column.Width > 0 && column.Width <= 100 - width);
                width += column.Width;
            }
            FUZZ_CHECK(!line.Columns.empty() && line.Cells.size() <= line.Columns.size());
        }
        FUZZ_CHECK(units <= prepared.PageLines);
    }
    FUZZ_CHECK(ParsePreparedReport(PreparedReportText(prepared), "fuzz.frp") == prepared);
    return 0;
}
