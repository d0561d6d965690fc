#pragma once
// A folder of its own for the files of one test (so that test runs never share a name), removed
// with everything in it at the end.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "_XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a test folder");
        FDir = pattern;
    }
    ~TempFolder()
    {
        // A test may have taken the owner's rights away to make the folder unwritable.
        std::error_code ignored;
        std::filesystem::permissions(FDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(FDir, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Dir() const { return FDir; }
    std::string Path(std::string_view name) const { return (FDir / name).string(); }

    // NAME holding `bytes`; returns its full path.
    std::string Write(std::string_view name, std::string_view bytes) const
    {
        const std::string path = Path(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The bytes of the file NAME (empty when there is none).
    std::string Read(std::string_view name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path FDir;
};
