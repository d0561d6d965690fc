// dbfwrite SOURCE.csv TABLE.DBF: turns a CSV table source into a dBase III file.

#include "tools/dbfwrite/DbfWrite.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: dbfwrite SOURCE.csv TABLE.DBF\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "dbfwrite: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string image;
    try {
        image = DbfImage(ParseDbfSource(text.str()));
    } catch (const DbfWriteError& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    // Written beside the target and renamed, so that a failed run leaves no half table.
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        if (!out.flush()) {
            std::cerr << "dbfwrite: cannot write " << temporary << "\n";
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "dbfwrite: cannot write " << argv[2] << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
