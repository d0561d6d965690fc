// Any file given to the DBF reader either does not open or reads every record it holds and every
// field without leaving its buffer; a record missing from the file ends with a CalcError.

#include "calc/core/CalcError.h"
#include "calc/core/Dbf.h"
#include "tests/fuzz/DbfInMemory.h"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = HoldInMemory(data, size);
    if (path.empty())
        return 0;

    TDbfTable t;
    try {
        if (!DbfOpen(t, path))
            return 0;
    } catch (const CalcError&) {
        return 0; // the first record is not in the file
    }
    // One past the last record too, which changes nothing; counted wide, as a header may
    // announce 2^31 - 1 records.
    const std::int64_t last = std::min<std::int64_t>(std::int64_t(DbfRecordCount(t)) + 1, 1000);
    for (std::int64_t n = 0; n <= last; ++n) {
        try {
            DbfGoTo(t, static_cast<std::int32_t>(n));
        } catch (const CalcError&) {
            break; // the file is shorter than its header announces
        }
        for (int k = 1; k <= t.FieldCount; ++k) {
            const std::string name = FieldName(t, k);
            (void)DbfReadString(t, name);
            (void)DbfReadInteger(t, name);
            (void)DbfReadFloat(t, name);
        }
        (void)DbfReadFloat(t, "DIAM");
    }
    DbfClose(t);
    return 0;
}
