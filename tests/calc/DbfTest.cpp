#include "calc/core/Dbf.h"

#include "calc/core/CalcError.h"

#include "DbfFixture.h"
#include "tests/Watchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void PutLE(std::string& image, std::size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        image[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Three fields, header size 129: a short text, a number and a long-named text.
const char* const ThreeFields =
    "STEP:C:4,step:N:3,D10:C:5\n"
    "ab,1,x\n"
    "cd,2,y\n"
    "ef,3,z\n";

TEST(DbfReader, OpensAndWalksRecords)
{
    DbfFixtureDir dir;
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, dir.Write("t.DBF", ThreeFields)));
    EXPECT_EQ(DbfHeaderSize(t), 129);
    EXPECT_EQ(t.FieldCount, 3);
    EXPECT_EQ(DbfRecordCount(t), 3);
    EXPECT_EQ(t.CurRec, 1);
    EXPECT_EQ(DbfReadString(t, "STEP"), "ab  ");
    EXPECT_EQ(DbfReadInteger(t, "step"), 0); // right-aligned: "  1" begins with a blank
    EXPECT_EQ(DbfReadFloat(t, "step"), 1.0);
    EXPECT_EQ(DbfReadString(t, "D10"), "x    ");
    EXPECT_EQ(DbfReadString(t, "D1"), "");
    EXPECT_EQ(DbfReadString(t, "Step"), "");
    EXPECT_EQ(DbfReadString(t, "STEP "), "");

    DbfGoTo(t, 3);
    EXPECT_EQ(t.CurRec, 3);
    EXPECT_EQ(DbfReadString(t, "STEP"), "ef  ");
    for (std::int32_t n : {0, 4, -1}) {
        DbfGoTo(t, n);
        EXPECT_EQ(t.CurRec, 3) << n;
        EXPECT_EQ(DbfReadString(t, "D10"), "z    ") << n;
    }
    DbfClose(t);
    EXPECT_EQ(t.F, nullptr);
    EXPECT_TRUE(t.Buffer.empty());
    DbfGoTo(t, 1); // closed: nothing to read
    EXPECT_EQ(t.CurRec, 3);
    EXPECT_EQ(DbfReadString(t, "STEP"), "");
}

TEST(DbfReader, NumberRules)
{
    struct Case {
        const char* text;
        std::int32_t integer;
        double real;
    };
    const Case cases[] = {
        {"  3", 0, 3},      {"3", 3, 3},        {"3 ", 3, 3},         {"+7", 7, 7},
        {"-12", -12, -12},  {"", 0, 0},         {" 2,5", 0, 2.5},     {"12,5", 12, 12.5},
        {"  12.50", 0, 12.5}, {"1 5", 1, 15},   {"abc", 0, 0},        {"7x9", 7, 79},
        {"1e3", 1, 13},     {"-0.5", 0, -0.5},
    };
    std::string csv = "V:C:8\n";
    for (const Case& c : cases)
        csv += std::string("\"") + c.text + "\"\n";
    DbfFixtureDir dir;
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, dir.Write("n.DBF", csv)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        DbfGoTo(t, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(DbfReadInteger(t, "V"), cases[i].integer) << '"' << cases[i].text << '"';
        EXPECT_DOUBLE_EQ(DbfReadFloat(t, "V"), cases[i].real) << '"' << cases[i].text << '"';
    }
    EXPECT_EQ(DbfReadInteger(t, "W"), 0);
    EXPECT_EQ(DbfReadFloat(t, "W"), 0);
    DbfClose(t);
}

TEST(DbfReader, DeletedRecordReadsLikeAnyOther)
{
    DbfFixtureDir dir;
    std::string image = DbfImage(ParseDbfSource(ThreeFields));
    image[129 + 13] = '*'; // record 2; records are 13 bytes
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, dir.WriteBytes("d.DBF", image)));
    DbfGoTo(t, 2);
    EXPECT_EQ(t.Buffer[0], '*');
    EXPECT_EQ(DbfReadString(t, "STEP"), "cd  ");
    DbfClose(t);
}

TEST(DbfReader, HeaderSizeDecidesTheFieldCount)
{
    DbfFixtureDir dir;
    std::string image = DbfImage(ParseDbfSource(ThreeFields));
    PutLE(image, 8, 33, 2); // the records now start at byte 33, and no descriptor is read
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, dir.WriteBytes("h.DBF", image)));
    EXPECT_EQ(t.FieldCount, 0);
    EXPECT_EQ(DbfReadString(t, "STEP"), "");
    EXPECT_EQ(DbfReadFloat(t, "step"), 0);
    DbfClose(t);
}

TEST(DbfReader, EmptyTableOpensWithoutRecords)
{
    DbfFixtureDir dir;
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, dir.Write("e.DBF", "DIAM:N:8:3\n")));
    EXPECT_EQ(DbfRecordCount(t), 0);
    EXPECT_EQ(t.FieldCount, 1);
    DbfClose(t);
}

TEST(DbfReader, ReadOnlyTableOpens)
{
    DbfFixtureDir dir;
    const std::string path = dir.Write("r.DBF", ThreeFields);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, path));
    EXPECT_EQ(DbfReadString(t, "STEP"), "ab  ");
    DbfClose(t);
}

TEST(DbfReader, MissingFileLeavesTheTableUntouched)
{
    DbfFixtureDir dir;
    TDbfTable t;
    t.FileName = "before";
    EXPECT_FALSE(DbfOpen(t, dir.Path() + "none.DBF"));
    EXPECT_EQ(t.FileName, "before");
    EXPECT_EQ(t.F, nullptr);
}

// Only a regular file is a table: a FIFO without a writer, a folder and a device open as no table,
// at once, and leave the open table as it was; opened as files, a FIFO would wait for a writer for
// ever and a device might never end.
TEST(DbfReader, OnlyARegularFileIsATable)
{
    DbfFixtureDir dir;
    const std::string fifo = dir.Path() + "fifo.DBF";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string table = dir.Write("t.DBF", ThreeFields);
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, table));
    for (const std::string& path : {fifo, dir.Path(), std::string("/dev/zero")}) {
        const Watchdog watchdog("DbfOpen of " + path);
        EXPECT_FALSE(DbfOpen(t, path)) << path;
        EXPECT_EQ(t.FileName, table) << path;
        EXPECT_EQ(DbfReadString(t, "D10"), "x    ") << path;
    }
    DbfGoTo(t, 3);
    EXPECT_EQ(DbfReadString(t, "D10"), "z    ");
    DbfClose(t);
}

TEST(DbfReader, DescriptorWithoutTerminatorMatchesNothing)
{
    DbfFixtureDir dir;
    std::string image = DbfImage(ParseDbfSource("ABCDEFGHIJ:C:3\nxyz\n"));
    image[32 + 10] = 'K'; // all 11 name bytes are name characters
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, dir.WriteBytes("k.DBF", image)));
    EXPECT_EQ(DbfReadString(t, "ABCDEFGHIJ"), "");
    EXPECT_EQ(DbfReadString(t, "ABCDEFGHIJK"), "");
    DbfClose(t);
}

// Headers that do not describe a table inside the file: the table does not open.
TEST(DbfReader, RefusesHeadersThatDoNotFit)
{
    const std::string good = DbfImage(ParseDbfSource(ThreeFields));
    struct Case {
        const char* what;
        std::string image;
    };
    auto patched = [&](std::size_t at, std::uint32_t value, int width) {
        std::string image = good;
        PutLE(image, at, value, width);
        return image;
    };
    std::string fiftyOne(32 + 51 * 32 + 1, '\0');
    PutLE(fiftyOne, 8, static_cast<std::uint32_t>(fiftyOne.size()), 2);
    PutLE(fiftyOne, 10, 1, 2);
    const Case cases[] = {
        {"empty file", ""},
        {"truncated header", good.substr(0, 20)},
        {"truncated descriptors", good.substr(0, 80)},
        {"negative record count", patched(4, 0xFFFFFFFF, 4)},
        {"record size 0", patched(10, 0, 2)},
        {"fields reach past the record", patched(10, 12, 2)},
        {"header size below 32", patched(8, 31, 2)},
        {"more than 50 descriptors", fiftyOne},
    };
    DbfFixtureDir dir;
    for (const Case& c : cases) {
        TDbfTable t;
        EXPECT_FALSE(DbfOpen(t, dir.WriteBytes("bad.DBF", c.image))) << c.what;
        EXPECT_EQ(t.F, nullptr) << c.what;
    }
    TDbfTable fifty;
    std::string fiftyImage(32 + 50 * 32 + 1, '\0');
    PutLE(fiftyImage, 8, static_cast<std::uint32_t>(fiftyImage.size()), 2);
    PutLE(fiftyImage, 10, 1, 2);
    EXPECT_TRUE(DbfOpen(fifty, dir.WriteBytes("fifty.DBF", fiftyImage)));
    EXPECT_EQ(fifty.FieldCount, 50);
    DbfClose(fifty);
}

// A table shorter than its header announces opens; the records it holds read, the first one
// that is not there ends the operation with a message instead of passing for a missing table.
TEST(DbfReader, TableShorterThanItsHeaderAnnounces)
{
    const std::string good = DbfImage(ParseDbfSource(ThreeFields)); // 3 records of 13 bytes from 129
    struct Case {
        const char* what;
        std::uint32_t recordCount;
        std::size_t fileSize;
        std::int32_t firstMissing;
    };
    const Case cases[] = {
        {"one record more than the file holds", 4, good.size(), 4},
        {"huge record count", 0x7FFFFFFF, good.size(), 4},
        {"file cut inside record 3", 3, 129 + 2 * 13 + 5, 3},
    };
    DbfFixtureDir dir;
    for (const Case& c : cases) {
        std::string image = good.substr(0, c.fileSize);
        PutLE(image, 4, c.recordCount, 4);
        TDbfTable t;
        ASSERT_TRUE(DbfOpen(t, dir.WriteBytes("short.DBF", image))) << c.what;
        DbfGoTo(t, c.firstMissing - 1);
        EXPECT_EQ(DbfReadString(t, "D10"), c.firstMissing == 4 ? "z    " : "y    ") << c.what;
        EXPECT_THROW(DbfGoTo(t, c.firstMissing), CalcError) << c.what;
        EXPECT_EQ(t.CurRec, c.firstMissing - 1) << c.what;
        DbfClose(t);
    }

    // Cut inside the first record: opening reads it, and fails the same way; the table is untouched.
    std::string cut = good.substr(0, 129 + 5);
    TDbfTable t;
    EXPECT_THROW(DbfOpen(t, dir.WriteBytes("cut.DBF", cut)), CalcError);
    EXPECT_EQ(t.F, nullptr);
    EXPECT_TRUE(t.FileName.empty());

    // No records and no header terminator: nothing is missing, the table opens empty.
    std::string headerOnly = good.substr(0, 128);
    PutLE(headerOnly, 4, 0, 4);
    TDbfTable empty;
    ASSERT_TRUE(DbfOpen(empty, dir.WriteBytes("empty.DBF", headerOnly)));
    EXPECT_EQ(empty.FieldCount, 3);
    EXPECT_EQ(DbfRecordCount(empty), 0);
    DbfClose(empty);
}

// A table cut short after it was opened: the read fails with a message, nothing is read past it.
TEST(DbfReader, RecordThatCanNoLongerBeReadEndsTheOperation)
{
    std::string csv = "V:N:8\n";
    for (int i = 1; i <= 2000; ++i)
        csv += std::to_string(i) + "\n";
    DbfFixtureDir dir;
    const std::string path = dir.Write("c.DBF", csv);
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, path));
    std::filesystem::resize_file(path, 200);
    EXPECT_THROW(DbfGoTo(t, 2000), CalcError);
    EXPECT_EQ(t.CurRec, 1);
    DbfClose(t);
}

// A table held in memory reads every record and field as the record reader does; a table whose
// file does not hold every record its header announces ends the operation as DbfGoTo does, as
// soon as it is read, whichever record a look-up would want.
TEST(DbfTableImage, ReadsAsTheRecordReader)
{
    DbfFixtureDir dir;
    const std::string csv = "STEP:C:4,step:N:3,V:C:6,D10:C:5\n"
                            "ab,1,+7x,x\n"
                            "cd,-2,2;5,y\n"
                            ",,,\n"
                            "ef,3, 1 5,z\n";
    const std::string path = dir.Write("t.DBF", csv);
    const auto image = DbfTableImage(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->FileName(), path);
    EXPECT_EQ(image->RecordCount(), 4);
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, path));
    for (std::int32_t n = 1; n <= 4; ++n) {
        DbfGoTo(t, n);
        for (const char* name : {"STEP", "step", "V", "D10", "D1", "Step"}) {
            EXPECT_EQ(image->StringColumn(name)[n - 1], DbfReadString(t, name)) << n << " " << name;
            EXPECT_EQ(image->IntegerColumn(name)[n - 1], DbfReadInteger(t, name)) << n << " " << name;
            EXPECT_EQ(image->FloatColumn(name)[n - 1], DbfReadFloat(t, name)) << n << " " << name;
        }
    }
    DbfClose(t);

    // Shorter than its header announces: by whole records, inside the last record, inside the
    // first one; the message names the file.
    const std::string good = DbfImage(ParseDbfSource(ThreeFields)); // 3 records of 13 bytes from 129
    std::string announcesMore = good;
    PutLE(announcesMore, 4, 5, 4);
    for (const std::string& bytes : {announcesMore, good.substr(0, 129 + 2 * 13 + 5), good.substr(0, 129 + 5)}) {
        const std::string cut = dir.WriteBytes("cut.DBF", bytes);
        try {
            DbfTableImage(cut);
            ADD_FAILURE() << bytes.size() << " bytes read as a table";
        } catch (const CalcError& e) {
            EXPECT_EQ(e.what(), "Ошибка чтения таблицы " + cut);
        }
    }
    // The whole table again: read anew, it is a table again.
    const auto whole = DbfTableImage(dir.WriteBytes("cut.DBF", good));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->StringColumn("D10").size(), 3u);
}

// What DbfOpen does not open is no table; nor is a file that is not a regular one, which is not
// read at all (a pipe would wait for a writer for ever).
TEST(DbfTableImage, NoTableWhereThereIsNone)
{
    DbfFixtureDir dir;
    const std::string fifo = dir.Path() + "fifo.DBF";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string tooManyFields = DbfImage(ParseDbfSource(ThreeFields));
    PutLE(tooManyFields, 8, 32 + 51 * 32 + 1, 2);
    for (const std::string& path : {dir.Path() + "none.DBF", dir.Path(), fifo,
                                    dir.WriteBytes("header.DBF", std::string(20, 'x')),
                                    dir.WriteBytes("fields.DBF", tooManyFields)})
        EXPECT_FALSE(DbfTableImage(path)) << path;
}

TEST(DbfReader, NameCharacters)
{
    for (char c : std::string("09AZaz_"))
        EXPECT_TRUE(IsNameChar(c)) << c;
    for (char c : std::string(" -./@[`{\x7f\x80\xff"))
        EXPECT_FALSE(IsNameChar(c)) << int(c);
    EXPECT_FALSE(IsNameChar('\0'));
}

}
