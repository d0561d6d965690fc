// Any file given to the DBF reader either does not open or reads every record it holds and every
// field without leaving its buffer; a record missing from the file ends with a CalcError.

#include "calc/core/CalcError.h"
#include "calc/core/Dbf.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The reader opens tables by name; the name of a file in memory serves, so that nothing is
// written to a disk and nothing stays behind when a run ends.
int MemoryFile()
{
    static const int fd = memfd_create("fuzz_dbf", MFD_CLOEXEC);
    return fd;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = MemoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);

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
            std::string name;
            for (int i = 0; i < 11 && IsNameChar(static_cast<char>(t.Fields[k][i])); ++i)
                name += static_cast<char>(t.Fields[k][i]);
            (void)DbfReadString(t, name);
            (void)DbfReadInteger(t, name);
            (void)DbfReadFloat(t, name);
        }
        (void)DbfReadFloat(t, "DIAM");
    }
    DbfClose(t);
    return 0;
}
