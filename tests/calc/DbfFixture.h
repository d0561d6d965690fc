#pragma once
// Test tables written with the DBF writer into a folder of their own.

#include "tests/TempFolder.h"
#include "tools/dbfwrite/DbfWrite.h"

#include <filesystem>
#include <fstream>
#include <string>

class DbfFixtureDir {
public:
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
    TempFolder folder_{"zalbo_dbf"};
    std::filesystem::path dir_ = folder_.Path();
};
