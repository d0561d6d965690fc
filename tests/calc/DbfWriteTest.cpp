#include "tools/dbfwrite/DbfWrite.h"

#include "calc/core/Dbf.h"
#include "DbfFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(DbfWrite, LayoutOfTheFile)
{
    const std::string image = DbfImage(ParseDbfSource("NAME:C:4,X:N:5:1\r\nab,1.5\n\n\"c,\"\"d\",-2\n"));
    ASSERT_EQ(image.size(), 32u + 2 * 32 + 1 + 2 * 10 + 1);
    EXPECT_EQ(image[4], 2);             // records
    EXPECT_EQ(image[8], 97);            // header size
    EXPECT_EQ(image[10], 10);           // record size
    EXPECT_EQ(image.substr(32, 5), std::string("NAME\0", 5));
    EXPECT_EQ(image[32 + 11], 'C');
    EXPECT_EQ(image[64 + 16], 5);
    EXPECT_EQ(image[64 + 17], 1);
    EXPECT_EQ(image[96], '\x0D');
    EXPECT_EQ(image.substr(97, 10), " ab    1.5");
    EXPECT_EQ(image.substr(107, 10), " c,\"d   -2");
    EXPECT_EQ(image.back(), '\x1A');
}

TEST(DbfWrite, TextIsWrittenInCp866)
{
    DbfFixtureDir dir;
    TDbfTable t;
    ASSERT_TRUE(DbfOpen(t, dir.Write("m.DBF", "MATERIAL:C:10\nСталь 45\n")));
    EXPECT_EQ(DbfReadString(t, "MATERIAL"), "\x91\xe2\xa0\xab\xec 45  ");
    DbfClose(t);
}

TEST(DbfWrite, RefusesMalformedSources)
{
    const char* const sources[] = {
        "",                     // no header
        "NAME\nx\n",            // no type and length
        "NAME:D:8\nx\n",        // unknown type
        "NAME:C:0\nx\n",        // no length
        "NAME:C:300\nx\n",      // too long
        "ELEVENCHARS:C:3\nx\n", // name past 10 characters
        "A:C:3,B:N:3\nx\n",     // a cell missing
        "A:C:3\nabcd\n",        // value longer than its field
        "A:N:5\n3,5\n",         // cell count (the comma splits)
        "A:N:5\n\"3,5\"\n",     // not a number
        "A:N:5\n1.2.3\n",
        "A:N:5\n-\n",
    };
    for (const char* source : sources)
        EXPECT_THROW(DbfImage(ParseDbfSource(source)), DbfWriteError) << source;
    EXPECT_NO_THROW(DbfImage(ParseDbfSource("A:N:5\n\n-2.5\n+3\n.5\n7.\n")));
}

}
