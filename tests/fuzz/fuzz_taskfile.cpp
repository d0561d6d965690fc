// Task files come from users, hosts and other programs: any bytes must read, store, write back
// and preview without a fault.
#include "calc/core/GearPairData.h"
#include "shell/core/TaskFile.h"
#include "shell/core/TaskPreview.h"
#include "support/core/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The one file of this process that holds each input in turn.
class InputFile {
public:
    InputFile()
    {
        const char* folder = std::getenv("TMPDIR");
        FName = std::string(folder && *folder ? folder : "/tmp") + "/fuzz_taskfile_XXXXXX";
        const int fd = mkstemp(FName.data());
        if (fd < 0)
            std::abort();
        close(fd);
    }
    ~InputFile() { unlink(FName.c_str()); }

    const std::string& Hold(const std::uint8_t* data, std::size_t size) const
    {
        std::FILE* f = std::fopen(FName.c_str(), "wb");
        if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
            std::abort();
        return FName;
    }

private:
    std::string FName;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const InputFile input;
    const std::string& file = input.Hold(data, size);

    ResetGearPairData();
    const TaskFileData task = ReadTaskData(file);
    if (task.Regimes.RowCount() > RegimeTable::MaxRows)
        std::abort();
    StoreTaskData(task);
    // What was read has no line break in a value, so writing it back never fails.
    IniFile ini(file);
    WriteTaskSections(ini, task.Regimes);

    std::vector<TaskPreviewRow> rows;
    if (!LoadTaskPreview(file, rows))
        std::abort();
    return 0;
}
