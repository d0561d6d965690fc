#pragma once
// Test tables written with the DBF writer into a folder of their own.

#include "tests/TempFolder.h"
#include "tools/dbfwrite/DbfWrite.h"

#include <stdexcept>
#include <string>
#include <sys/stat.h>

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
    // NAME as a FIFO that nobody writes to (reading it would wait for ever); returns its full path.
    // Its name is not given to Write afterwards: writing a FIFO waits for a reader.
    std::string Fifo(const std::string& name) const
    {
        const std::string path = FFolder.Path(name);
        if (mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("cannot make the FIFO " + path);
        return path;
    }

private:
    TempFolder FFolder{"zalbo_dbf"};
};
