// Any bytes read as a prepared-report file: the reader refuses them as damaged or takes them,
// and what it takes is saved as a text that reads back to the same report.

#include "support/core/ReportEngine.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PreparedReport report;
    try {
        report = ParsePreparedReport(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.frp");
    } catch (const ReportError&) {
        return 0;
    }
    FUZZ_CHECK(ParsePreparedReport(PreparedReportText(report), "fuzz.frp") == report);
    return 0;
}
