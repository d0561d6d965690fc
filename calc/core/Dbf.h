#pragma once
// Record-at-a-time reader of the module's dBase tables: open, position on a record by number,
// read a field by name as text, whole number or real number, close. Tables are opened read-only,
// and only a regular file is one: a FIFO, a device or a folder opens as no table, without
// waiting for a writer.
// For look-ups that scan a table many times, the same reader fills a table held in memory.
// A file whose header cannot be read or does not describe a table (a truncated header or
// descriptors, more than 50 field descriptors, a record size of 0, a negative record count,
// fields reaching past the record) does not open, so no read ever leaves the record buffer.
// A table shorter than its header announces opens, and reading a record that is not there
// ends the operation with a CalcError, so a damaged table is reported rather than taken as
// missing.

#include "calc/core/Array1.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr int DbfMaxFields = 50;

using TDbfDescriptor = std::array<unsigned char, 32>;

// The state of one open table, owned by the routine that reads it.
struct TDbfTable {
    std::FILE* F = nullptr;
    std::string FileName;
    std::array<unsigned char, 32> Header{};
    Array1<TDbfDescriptor, DbfMaxFields> Fields{};
    std::uint16_t FieldCount = 0;
    std::vector<unsigned char> Buffer;
    std::int32_t CurRec = 0;

    TDbfTable() = default;
    TDbfTable(const TDbfTable&) = delete;
    TDbfTable& operator=(const TDbfTable&) = delete;
    // A table left open by an operation that ended early is closed here.
    ~TDbfTable();
};

// The numbers of the header.
std::int32_t DbfRecordCount(const TDbfTable& Table);
std::uint16_t DbfHeaderSize(const TDbfTable& Table);
std::uint16_t DbfRecordSize(const TDbfTable& Table);

// True when the table can be read; otherwise the table is left untouched. A first record
// that cannot be read ends the operation with a CalcError.
bool DbfOpen(TDbfTable& Table, const std::string& FileName);
// Makes record N current when 1 <= N <= record count; any other N, or a closed table, changes
// nothing.
// A record that cannot be read (the file is shorter than its header announces) ends the
// operation with a CalcError.
void DbfGoTo(TDbfTable& Table, std::int32_t N);
void DbfClose(TDbfTable& Table);

// The raw characters of the named field of the current record; empty when no field has that name.
std::string DbfGetField(const TDbfTable& Table, std::string_view Name);
std::string DbfReadString(const TDbfTable& Table, std::string_view Name);
std::int32_t DbfReadInteger(const TDbfTable& Table, std::string_view Name);
double DbfReadFloat(const TDbfTable& Table, std::string_view Name);

bool IsNameChar(char C);

// A table held in memory for the look-ups that scan it again and again: its layout and every
// record its header announces, with each column read by the rules of DbfReadInteger, DbfReadFloat
// and DbfReadString when it is first asked for (a name that no field carries gives 0 or "" for
// every record). Record N of a column is its element N - 1.
class TDbfTableImage {
public:
    const std::string& FileName() const { return FLayout.FileName; }
    std::int32_t RecordCount() const { return DbfRecordCount(FLayout); }
    const std::vector<std::int32_t>& IntegerColumn(std::string_view Name) const;
    const std::vector<double>& FloatColumn(std::string_view Name) const;
    const std::vector<std::string>& StringColumn(std::string_view Name) const;

    // Reads the table as DbfOpen and DbfGoTo do, every record of it; false when DbfOpen does not
    // open it. A record the file does not hold (it is shorter than its header announces) ends the
    // operation with the CalcError of DbfGoTo, whichever record a look-up would have wanted.
    bool Read(const std::string& FileName);

private:
    template <typename T>
    using Columns = std::map<std::string, std::vector<T>, std::less<>>;
    template <typename T, typename Parse>
    const std::vector<T>& Column(Columns<T>& columns, std::string_view Name, Parse parse) const;

    TDbfTable FLayout; // closed: header and descriptors only
    std::vector<unsigned char> FRecords;
    mutable Columns<std::int32_t> FIntegers;
    mutable Columns<double> FFloats;
    mutable Columns<std::string> FStrings;
};

// The table in the file as the file is now, or null when DbfOpen would not open it; a table its
// file holds only in part ends the operation with a CalcError. It is read whole when first asked
// for and again when the file's identity, size, modification or change time is no longer what it
// was; a file changed too lately for its time stamps to show a further change is read again on
// every request.
std::shared_ptr<const TDbfTableImage> DbfTableImage(const std::string& FileName);

// While a session lives, each table file is compared with the disk only the first time it is asked
// for: the check calculation takes its twenty tolerances from five tables. The session's tables
// are forgotten when the outermost session ends, however it ends.
class TDbfLookUpSession {
public:
    TDbfLookUpSession();
    ~TDbfLookUpSession();
    TDbfLookUpSession(const TDbfLookUpSession&) = delete;
    TDbfLookUpSession& operator=(const TDbfLookUpSession&) = delete;
};
