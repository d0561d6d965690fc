// Any file read as a table held in memory, as the tolerance look-ups read their tables: it is a
// table exactly when the record reader opens it and reads every record its header announces, it
// ends the operation with a CalcError exactly when the reader does on one of them (the first
// record or a later one that the file does not hold), and every field of every record has the
// value the reader reads.

#include "calc/core/CalcError.h"
#include "calc/core/Dbf.h"
#include "tests/fuzz/DbfInMemory.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

template <typename Step>
bool EndsWithCalcError(Step step)
{
    try {
        step();
    } catch (const CalcError&) {
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = HoldInMemory(data, size);
    if (path.empty())
        return 0;

    std::shared_ptr<const TDbfTableImage> image;
    const bool imageFailed = EndsWithCalcError([&] { image = DbfTableImage(path); });
    TDbfTable t;
    bool opened = false;
    bool readerFailed = EndsWithCalcError([&] { opened = DbfOpen(t, path); });
    // Counted wide, as a header may announce 2^31 - 1 records; a file holds fewer than its bytes.
    for (std::int64_t n = 2; opened && !readerFailed && n <= DbfRecordCount(t); ++n)
        readerFailed = EndsWithCalcError([&] { DbfGoTo(t, static_cast<std::int32_t>(n)); });
    FUZZ_CHECK(readerFailed == imageFailed);
    FUZZ_CHECK(bool(image) == (opened && !readerFailed));
    if (!image)
        return 0;
    FUZZ_CHECK(image->RecordCount() == DbfRecordCount(t));

    // Every name a descriptor carries, and one that none does.
    std::vector<std::string> names{"DIAM"};
    for (int k = 1; k <= t.FieldCount; ++k)
        names.push_back(FieldName(t, k));
    const std::int32_t last = std::min(DbfRecordCount(t), 1000);
    for (std::int32_t n = 1; n <= last; ++n) {
        DbfGoTo(t, n);
        for (const std::string& name : names) {
            FUZZ_CHECK(image->StringColumn(name)[n - 1] == DbfReadString(t, name));
            FUZZ_CHECK(image->IntegerColumn(name)[n - 1] == DbfReadInteger(t, name));
            const double value = DbfReadFloat(t, name);
            FUZZ_CHECK(std::memcmp(&image->FloatColumn(name)[n - 1], &value, sizeof value) == 0);
        }
    }
    DbfClose(t);
    return 0;
}
