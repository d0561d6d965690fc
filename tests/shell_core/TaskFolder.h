/*
 * Gives a test a fresh directory that lasts as long as its object, and carries bytes to and from
 * disk unchanged. Write returns the full path, ready for ReadBytes or the code under test.
 * FileText turns UTF-8 lines into content that Write can store.
 */
#pragma once
// A folder of its own for the task files of one test, and the files' bytes.

#include "support/core/CodePage.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

class TaskFolder {
public:
    TaskFolder()
    {
        // mkdtemp replaces the six X's in place, so the string must be writable and afterwards
        // holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "zalbo_task_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a task folder");
        FDir = pattern;
    }
    ~TaskFolder()
    {
        std::error_code ignored;
        // Without owner rights on the folder its entries could not be removed. Errors go into a
        // code because an exception leaving a destructor ends the program.
        std::filesystem::permissions(FDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(FDir, ignored);
    }
    TaskFolder(const TaskFolder&) = delete;
    TaskFolder& operator=(const TaskFolder&) = delete;

    std::string Path(std::string_view name) const { return (FDir / name).string(); }

    std::string Write(std::string_view name, std::string_view bytes) const
    {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

private:
    std::filesystem::path FDir;
};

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
