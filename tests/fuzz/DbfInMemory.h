#pragma once
// The DBF targets hand each input to the readers as a file in memory: they open tables by name,
// and the name of a file in memory serves, so that nothing is written to a disk and nothing stays
// behind when a run ends.

#include "calc/core/Dbf.h"

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// The name under which the readers find `data`; empty when it cannot be held.
inline std::string HoldInMemory(const std::uint8_t* data, std::size_t size)
{
    static const int fd = memfd_create("fuzz_dbf", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return {};
    return "/proc/self/fd/" + std::to_string(fd);
}

// The name of field k as a look-up would ask for it.
inline std::string FieldName(const TDbfTable& t, int k)
{
    std::string name;
    for (int i = 0; i < 11 && IsNameChar(static_cast<char>(t.Fields[k][i])); ++i)
        name += static_cast<char>(t.Fields[k][i]);
    return name;
}
