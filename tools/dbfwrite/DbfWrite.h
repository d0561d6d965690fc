#pragma once
// dBase III writer for the module's tables and for test fixtures. A CSV source has a header line
// of field definitions NAME:TYPE:LENGTH[:DECIMALS] (type C for text, N for numbers) and one line
// per record. Text fields are written left-aligned and converted from UTF-8 to CP866, as typed
// (blanks included); numbers (blank, or sign, digits, point, digits) right-aligned as typed.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct DbfFieldDef {
    std::string Name;
    char Type = 'C';
    std::uint8_t Length = 0;
    std::uint8_t Decimals = 0;
};

struct DbfSource {
    std::vector<DbfFieldDef> Fields;
    std::vector<std::vector<std::string>> Rows;
};

class DbfWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Cells of one CSV line: separated by commas; a cell in double quotes may hold commas, and ""
// stands for one quote inside it.
std::vector<std::string> SplitCsvLine(std::string_view line);
// The table of a CSV source; blank lines are skipped. A malformed source throws DbfWriteError
// naming the line.
DbfSource ParseDbfSource(std::string_view csv);
// The bytes of the DBF file; a value that does not fit its field throws DbfWriteError.
std::string DbfImage(const DbfSource& source);
