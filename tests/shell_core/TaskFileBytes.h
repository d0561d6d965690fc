#pragma once
// The bytes of task files: read whole, and made from lines as the writer lays them out.

#include "support/core/CodePage.h"

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines of UTF-8 text as a task file holds them: Windows-1251, CR LF after each line.
inline std::string FileText(std::initializer_list<std::string_view> lines)
{
    std::string bytes;
    for (std::string_view line : lines)
        bytes.append(Utf8ToCp1251(line)).append("\r\n");
    return bytes;
}
