/*
 * Reads dBase tables, either record by record through an open TDbfTable or whole as a
 * TDbfTableImage with parsed columns. Opening checks the layout before the caller's table is
 * changed; field lookup then turns a name into a byte range of the record. Images are shared
 * through two layers: a cache checked against the file's stamp, and a session map that holds what
 * was found until the outermost session ends. A table that cannot be opened gives false or null,
 * while one cut short throws a CalcError.
 */
#include "calc/core/Dbf.h"

#include "calc/core/CalcError.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Assembles the bytes from the highest down, whatever the byte order of the machine: 34 12 in hex
// gives 1234. The width may be at most 4.
std::uint32_t ReadLE(const unsigned char* p, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

bool ReadAt(std::FILE* f, long position, void* into, std::size_t size)
{
    // Seeks before each read, so no caller depends on the current file position. A short read
    // counts as failure.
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
    // The count is read as signed, so one above 2147483647 turns negative and is refused here.
    if (DbfHeaderSize(t) < 32 || DbfRecordSize(t) < 1 || DbfRecordCount(t) < 0)
        return false;
    // Starts at 1 for the deletion mark that opens each record. Byte 16 of a descriptor is the
    // field's length.
    std::int64_t used = 1;
    for (int k = 1; k <= t.FieldCount; ++k)
        used += t.Fields[k][16];
    return used <= DbfRecordSize(t);
}

// The file as a table: a regular file only. Opening a FIFO without O_NONBLOCK waits for a writer,
// and its type is known only after opening.
std::FILE* OpenRegular(const std::string& fileName)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // On success the stream owns the descriptor and fclose closes both. If fdopen was not reached
    // or failed, the descriptor is still ours to close.
    std::FILE* f = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? fdopen(fd, "rb") : nullptr;
    if (!f)
        close(fd);
    return f;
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
    std::FILE* f = OpenRegular(FileName);
    if (!f)
        return false;
    // Everything is read into a local table that owns the stream, so early returns and exceptions
    // close the file and leave the caller's table as it was.
    TDbfTable read;
    read.F = f;
    if (!ReadAt(f, 0, read.Header.data(), read.Header.size()))
        return false;
    const int headerSize = DbfHeaderSize(read);
    // The integer division discards the end mark after the descriptors: a header of 129 bytes
    // gives (129 - 32) / 32 = 3 fields.
    const int fieldCount = headerSize >= 32 ? (headerSize - 32) / 32 : 0;
    if (fieldCount > DbfMaxFields)
        return false;
    read.FieldCount = static_cast<std::uint16_t>(fieldCount);
    // Fields are numbered from 1, which makes descriptor k start at byte 32k, right after the
    // 32-byte file header.
    for (int k = 1; k <= fieldCount; ++k)
        if (!ReadAt(f, 32L * k, read.Fields[k].data(), 32))
            return false;
    // Must precede any use of the record size: field access relies on each field lying inside the
    // buffer.
    if (!Fits(read))
        return false;
    read.Buffer.assign(DbfRecordSize(read), 0);
    // The first record is loaded at once. An empty table has none, and its buffer stays zeroed
    // although CurRec is set to 1.
    if (DbfRecordCount(read) >= 1 && !ReadAt(f, DbfHeaderSize(read), read.Buffer.data(), read.Buffer.size()))
        ReadFailure(FileName);

    if (Table.F)
        std::fclose(Table.F);
    Table.F = f;
    // The stream now belongs to Table; without this the destructor of the local would close it as
    // well.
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
    // Records follow the header without gaps: with a header of 129 and records of 50 bytes, record
    // 3 starts at 129 + 2 * 50 = 229.
    const long position = DbfHeaderSize(Table) + static_cast<long>(N - 1) * DbfRecordSize(Table);
    if (!ReadAt(Table.F, position, Table.Buffer.data(), Table.Buffer.size()))
        ReadFailure(Table.FileName);
    // Set after the complete read, so a failure does not advance the record number.
    Table.CurRec = N;
}

void DbfClose(TDbfTable& Table)
{
    // The emptied buffer is what makes later field reads return an empty string. Closing again is
    // harmless, since F is null by then.
    Table.Buffer.clear();
    Table.Buffer.shrink_to_fit();
    if (Table.F)
        std::fclose(Table.F);
    Table.F = nullptr;
}

namespace {

// Where the named field lies in a record: its first byte and its length; nothing when no
// descriptor carries the name.
struct FieldPlace {
    std::size_t At = 0, Length = 0;
};

std::optional<FieldPlace> FindField(const TDbfTable& Table, std::string_view Name)
{
    // Counts field bytes without the deletion mark, which is added when the place is returned.
    // Fields of 5 and 8 bytes put a third one at 1 + 13 = 14.
    std::size_t offset = 0;
    for (int k = 1; k <= Table.FieldCount; ++k) {
        const TDbfDescriptor& d = Table.Fields[k];
        const std::size_t length = d[16];
        const std::size_t nameLength = NameLength(d);
        // The match is exact, including case, and the first descriptor with the name wins.
        if (nameLength != 0 && Name.size() == nameLength &&
            std::memcmp(Name.data(), d.data(), nameLength) == 0)
            return FieldPlace{1 + offset, length};
        offset += length;
    }
    return std::nullopt;
}

// Reads the leading run of signs and digits, so "12.5" gives 12. Text starting with anything else,
// a blank included, gives 0, as does a value too large for 32 bits.
std::int32_t IntegerOf(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && (text[end] == '+' || text[end] == '-' || (text[end] >= '0' && text[end] <= '9')))
        ++end;
    std::string_view number(text.data(), end);
    // from_chars accepts a minus but no plus.
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    std::int32_t value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc())
        return 0;
    return value;
}

double FloatOf(std::string_view text)
{
    std::string number;
    // Other characters are skipped, which removes the padding blanks, and a comma counts as the
    // decimal point: "  3,50" gives 3.5. from_chars does not consult the locale, so the result is
    // the same under any language setting.
    for (char c : text) {
        if (c == ',')
            c = '.';
        if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'))
            number += c;
    }
    std::string_view kept(number);
    if (!kept.empty() && kept.front() == '+')
        kept.remove_prefix(1);
    double value = 0;
    // A blank field leaves nothing to parse and reads as 0.
    if (std::from_chars(kept.data(), kept.data() + kept.size(), value, std::chars_format::fixed).ec !=
        std::errc())
        return 0;
    return value;
}

} // namespace

std::string DbfGetField(const TDbfTable& Table, std::string_view Name)
{
    const std::optional<FieldPlace> place = FindField(Table, Name);
    // The open check keeps every field inside the record; an empty buffer is a closed table.
    if (!place || place->At + place->Length > Table.Buffer.size())
        return {};
    return std::string(reinterpret_cast<const char*>(Table.Buffer.data()) + place->At, place->Length);
}

std::string DbfReadString(const TDbfTable& Table, std::string_view Name)
{
    return DbfGetField(Table, Name);
}

std::int32_t DbfReadInteger(const TDbfTable& Table, std::string_view Name)
{
    return IntegerOf(DbfGetField(Table, Name));
}

double DbfReadFloat(const TDbfTable& Table, std::string_view Name)
{
    return FloatOf(DbfGetField(Table, Name));
}

template <typename T, typename Parse>
const std::vector<T>& TDbfTableImage::Column(Columns<T>& columns, std::string_view Name, Parse parse) const
{
    // A column is parsed on first request and kept in the image, so repeated lookups cost no
    // further parsing.
    if (const auto found = columns.find(Name); found != columns.end())
        return found->second;
    // Has one element per record, and element n belongs to record n + 1. For an unknown field name
    // the elements stay at 0 or empty, and that column is kept too.
    std::vector<T> column(static_cast<std::size_t>(RecordCount()));
    if (const std::optional<FieldPlace> place = FindField(FLayout, Name)) {
        const std::size_t size = DbfRecordSize(FLayout);
        for (std::size_t n = 0; n < column.size(); ++n)
            column[n] = parse(std::string_view(reinterpret_cast<const char*>(FRecords.data()) + n * size + place->At,
                                               place->Length));
    }
    return columns.emplace(std::string(Name), std::move(column)).first->second;
}

const std::vector<std::int32_t>& TDbfTableImage::IntegerColumn(std::string_view Name) const
{
    return Column(FIntegers, Name, IntegerOf);
}

const std::vector<double>& TDbfTableImage::FloatColumn(std::string_view Name) const
{
    return Column(FFloats, Name, FloatOf);
}

const std::vector<std::string>& TDbfTableImage::StringColumn(std::string_view Name) const
{
    return Column(FStrings, Name, [](std::string_view text) { return std::string(text); });
}

// Appends to FRecords and therefore expects a fresh image. If a record cannot be read, the
// exception leaves it partly filled, so the caller must discard it.
bool TDbfTableImage::Read(const std::string& FileName)
{
    TDbfTable t;
    if (!DbfOpen(t, FileName))
        return false;
    const std::int32_t count = DbfRecordCount(t);
    for (std::int32_t n = 1; n <= count; ++n) {
        // Opening has already loaded record 1.
        if (n > 1)
            DbfGoTo(t, n);
        FRecords.insert(FRecords.end(), t.Buffer.begin(), t.Buffer.end());
    }
    // The layout takes the header and descriptors but no stream: the image needs them for offsets
    // and stays usable after the file is closed.
    FLayout.FileName = FileName;
    FLayout.Header = t.Header;
    FLayout.Fields = t.Fields;
    FLayout.FieldCount = t.FieldCount;
    DbfClose(t);
    return true;
}

namespace {

// What tells one state of a file from another.
struct FileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    std::timespec Modified{}, Changed{};

    // Device and inode reveal a file replaced by a rename; size and times reveal one rewritten in
    // place.
    bool operator==(const FileStamp& o) const
    {
        return Device == o.Device && Inode == o.Inode && Size == o.Size && Modified.tv_sec == o.Modified.tv_sec &&
               Modified.tv_nsec == o.Modified.tv_nsec && Changed.tv_sec == o.Changed.tv_sec &&
               Changed.tv_nsec == o.Changed.tv_nsec;
    }
};

// Time stamps step by a clock tick (and by two seconds on some file systems): a file changed
// within this margin of its reading might change again and keep its stamps.
constexpr std::int64_t StampMarginNs = 2'000'000'000;

std::int64_t Nanoseconds(const std::timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

struct CachedTable {
    FileStamp Stamp;
    std::shared_ptr<const TDbfTableImage> Image;
};

// The tables read so far by file name, each one whole; only a table whose stamps are older than
// the margin is kept.
std::map<std::string, CachedTable>& Cache()
{
    static std::map<std::string, CachedTable> cache;
    return cache;
}

// Number of sessions alive. Sessions may nest, and the map below is used while this is above 0.
int SessionDepth = 0;
std::map<std::string, std::shared_ptr<const TDbfTableImage>>& SessionTables()
{
    static std::map<std::string, std::shared_ptr<const TDbfTableImage>> tables;
    return tables;
}

std::shared_ptr<const TDbfTableImage> CurrentImage(const std::string& FileName)
{
    auto& cache = Cache();
    struct stat st {};
    // A file that has gone takes its cached image with it, so the old data is not served again.
    if (stat(FileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        cache.erase(FileName);
        return nullptr;
    }
    // Taken before the file is read: if it changes during the reading, the next call sees a
    // different stamp and reads again.
    const FileStamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    if (const auto found = cache.find(FileName); found != cache.end() && found->second.Stamp == stamp)
        return found->second.Image;
    // Dropped before reading, so a failure or an exception leaves no outdated entry behind.
    cache.erase(FileName);
    auto image = std::make_shared<TDbfTableImage>();
    if (!image->Read(FileName))
        return nullptr;
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    // A file changed 1 second ago is returned but not cached; one changed 3 seconds ago is cached.
    if (std::max(Nanoseconds(stamp.Modified), Nanoseconds(stamp.Changed)) < Nanoseconds(now) - StampMarginNs)
        cache[FileName] = {stamp, image};
    return image;
}

} // namespace

std::shared_ptr<const TDbfTableImage> DbfTableImage(const std::string& FileName)
{
    // Outside a session the file's state is checked on each call.
    if (SessionDepth == 0)
        return CurrentImage(FileName);
    auto& tables = SessionTables();
    // Within a session the first answer holds, so all lookups see the same data even if the file
    // changes meanwhile. A null answer is remembered as well.
    if (const auto found = tables.find(FileName); found != tables.end())
        return found->second;
    std::shared_ptr<const TDbfTableImage> image = CurrentImage(FileName);
    tables[FileName] = image;
    return image;
}

TDbfLookUpSession::TDbfLookUpSession() { ++SessionDepth; }

// The last session to end clears the map. Images still held by callers live on through their
// shared pointers, and the stamped cache is kept.
TDbfLookUpSession::~TDbfLookUpSession()
{
    if (--SessionDepth == 0)
        SessionTables().clear();
}
