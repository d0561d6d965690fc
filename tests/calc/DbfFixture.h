#pragma once
// Test tables written with the DBF writer into a folder of their own.

#include "tools/dbfwrite/DbfWrite.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class DbfFixtureDir {
public:
    DbfFixtureDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zalbo_dbf_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a fixture folder");
        dir_ = pattern;
    }
    ~DbfFixtureDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    DbfFixtureDir(const DbfFixtureDir&) = delete;
    DbfFixtureDir& operator=(const DbfFixtureDir&) = delete;

    // The folder, ending in "/", as DataDir.
    std::string Path() const { return dir_.string() + "/"; }

    // NAME made from a CSV source; returns its full path.
    std::string Write(const std::string& name, const std::string& csv) const
    {
        return WriteBytes(name, DbfImage(ParseDbfSource(csv)));
    }
    std::string WriteBytes(const std::string& name, const std::string& bytes) const
    {
        const std::string path = (dir_ / name).string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

private:
    std::filesystem::path dir_;
};
