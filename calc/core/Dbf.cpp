#include "calc/core/Dbf.h"

#include "calc/core/CalcError.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace {

std::uint32_t ReadLE(const unsigned char* p, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

bool ReadAt(std::FILE* f, long position, void* into, std::size_t size)
{
    return std::fseek(f, position, SEEK_SET) == 0 && std::fread(into, 1, size, f) == size;
}

// Length of the descriptor's name: the name characters before the first other byte; 0 when all
// 11 bytes are name characters (such a descriptor matches no name).
std::size_t NameLength(const TDbfDescriptor& d)
{
    for (std::size_t i = 0; i < 11; ++i)
        if (!IsNameChar(static_cast<char>(d[i])))
            return i;
    return 0;
}

// The header describes a table whose fields fit inside a record.
bool Fits(const TDbfTable& t)
{
    if (DbfHeaderSize(t) < 32 || DbfRecordSize(t) < 1 || DbfRecordCount(t) < 0)
        return false;
    std::int64_t used = 1;
    for (int k = 1; k <= t.FieldCount; ++k)
        used += t.Fields[k][16];
    return used <= DbfRecordSize(t);
}

// A table shorter than its header announces is damaged: the operation reading it ends with a
// message rather than taking the table as missing.
[[noreturn]] void ReadFailure(const std::string& fileName)
{
    throw CalcError("Ошибка чтения таблицы " + fileName);
}

}

TDbfTable::~TDbfTable()
{
    if (F)
        std::fclose(F);
}

std::int32_t DbfRecordCount(const TDbfTable& Table)
{
    return static_cast<std::int32_t>(ReadLE(&Table.Header[4], 4));
}

std::uint16_t DbfHeaderSize(const TDbfTable& Table)
{
    return static_cast<std::uint16_t>(ReadLE(&Table.Header[8], 2));
}

std::uint16_t DbfRecordSize(const TDbfTable& Table)
{
    return static_cast<std::uint16_t>(ReadLE(&Table.Header[10], 2));
}

bool IsNameChar(char C)
{
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

bool DbfOpen(TDbfTable& Table, const std::string& FileName)
{
    std::FILE* f = std::fopen(FileName.c_str(), "rb");
    if (!f)
        return false;
    TDbfTable read;
    read.F = f;
    if (!ReadAt(f, 0, read.Header.data(), read.Header.size()))
        return false;
    const int headerSize = DbfHeaderSize(read);
    const int fieldCount = headerSize >= 32 ? (headerSize - 32) / 32 : 0;
    if (fieldCount > DbfMaxFields)
        return false;
    read.FieldCount = static_cast<std::uint16_t>(fieldCount);
    for (int k = 1; k <= fieldCount; ++k)
        if (!ReadAt(f, 32L * k, read.Fields[k].data(), 32))
            return false;
    if (!Fits(read))
        return false;
    read.Buffer.assign(DbfRecordSize(read), 0);
    if (DbfRecordCount(read) >= 1 && !ReadAt(f, DbfHeaderSize(read), read.Buffer.data(), read.Buffer.size()))
        ReadFailure(FileName);

    if (Table.F)
        std::fclose(Table.F);
    Table.F = f;
    read.F = nullptr;
    Table.FileName = FileName;
    Table.Header = read.Header;
    Table.Fields = read.Fields;
    Table.FieldCount = read.FieldCount;
    Table.Buffer = std::move(read.Buffer);
    Table.CurRec = 1;
    return true;
}

void DbfGoTo(TDbfTable& Table, std::int32_t N)
{
    // A closed table keeps its header but has no file to read.
    if (!Table.F || N < 1 || N > DbfRecordCount(Table))
        return;
    const long position = DbfHeaderSize(Table) + static_cast<long>(N - 1) * DbfRecordSize(Table);
    if (!ReadAt(Table.F, position, Table.Buffer.data(), Table.Buffer.size()))
        ReadFailure(Table.FileName);
    Table.CurRec = N;
}

void DbfClose(TDbfTable& Table)
{
    Table.Buffer.clear();
    Table.Buffer.shrink_to_fit();
    if (Table.F)
        std::fclose(Table.F);
    Table.F = nullptr;
}

std::string DbfGetField(const TDbfTable& Table, std::string_view Name)
{
    std::size_t offset = 0;
    for (int k = 1; k <= Table.FieldCount; ++k) {
        const TDbfDescriptor& d = Table.Fields[k];
        const std::size_t length = d[16];
        const std::size_t nameLength = NameLength(d);
        if (nameLength != 0 && Name.size() == nameLength &&
            std::memcmp(Name.data(), d.data(), nameLength) == 0) {
            // The open check keeps every field inside the record; an empty buffer is a closed table.
            if (1 + offset + length > Table.Buffer.size())
                return {};
            return std::string(reinterpret_cast<const char*>(Table.Buffer.data()) + 1 + offset,
                               length);
        }
        offset += length;
    }
    return {};
}

std::string DbfReadString(const TDbfTable& Table, std::string_view Name)
{
    return DbfGetField(Table, Name);
}

std::int32_t DbfReadInteger(const TDbfTable& Table, std::string_view Name)
{
    const std::string text = DbfGetField(Table, Name);
    std::size_t end = 0;
    while (end < text.size() && (text[end] == '+' || text[end] == '-' || (text[end] >= '0' && text[end] <= '9')))
        ++end;
    std::string_view number(text.data(), end);
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    std::int32_t value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc())
        return 0;
    return value;
}

double DbfReadFloat(const TDbfTable& Table, std::string_view Name)
{
    std::string number;
    for (char c : DbfGetField(Table, Name)) {
        if (c == ',')
            c = '.';
        if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'))
            number += c;
    }
    std::string_view kept(number);
    if (!kept.empty() && kept.front() == '+')
        kept.remove_prefix(1);
    double value = 0;
    if (std::from_chars(kept.data(), kept.data() + kept.size(), value, std::chars_format::fixed).ec !=
        std::errc())
        return 0;
    return value;
}
