// Any file given to the DBF reader either does not open or reads every record it holds and every
// field without leaving its buffer; a record missing from the file ends with a CalcError.

#include "calc/core/CalcError.h"
#include "calc/core/Dbf.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The input goes through a file, as the reader reads files; removed when the run ends.
struct FuzzFileName {
    std::string path = "/tmp/zalbo_fuzz_dbf_" + std::to_string(getpid()) + ".DBF";
    ~FuzzFileName() { std::remove(path.c_str()); }
};

const std::string& FuzzFile()
{
    static const FuzzFileName name;
    return name.path;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzFile();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    TDbfTable t;
    try {
        if (!DbfOpen(t, path))
            return 0;
    } catch (const CalcError&) {
        return 0; // the first record is not in the file
    }
    const std::int32_t count = DbfRecordCount(t);
    for (std::int32_t n = 0; n <= count + 1 && n <= 1000; ++n) {
        try {
            DbfGoTo(t, n);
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
