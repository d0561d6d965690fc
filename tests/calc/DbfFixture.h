#pragma once
// Test tables written with the DBF writer into a folder of their own.

#include "tests/TempFolder.h"
#include "tools/dbfwrite/DbfWrite.h"

#include <string>

class DbfFixtureDir {
public:
    // The folder, ending in "/", as DataDir.
    std::string Path() const { return FFolder.Dir().string() + "/"; }

    // NAME made from a CSV source; returns its full path.
    std::string Write(const std::string& name, const std::string& csv) const
    {
        return WriteBytes(name, DbfImage(ParseDbfSource(csv)));
    }
    std::string WriteBytes(const std::string& name, const std::string& bytes) const { return FFolder.Write(name, bytes); }

private:
    TempFolder FFolder{"zalbo_dbf"};
};
