/*
 * Checks how slide text is split into tokens and how a named slide is found in compiled resource
 * files. The scan tests build a resource image in memory, entry by entry, and ask for a slide's
 * place in it. The fixture's tests write such images to a folder, where the search turns a name
 * and a mask into a file, an offset and a size, and loading takes those three to fetch the text. A
 * size of zero stands for "not found" throughout.
 */
#include "support/core/SldTools.h"

#include "tests/calc/DbfFixture.h"
#include "tests/support/ResFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::string_view_literals;

namespace {

struct TokenCase {
    std::vector<std::string> lines;
    std::vector<std::string> tokens;
};

TEST(SplitSlideTokens, QuotationsAndLineBreaks)
{
    // Splitting goes in two passes, and only the second keeps empty pieces. "a \r\n b" is first
    // cut at the blanks into "a", "\r\n" and "b"; the lone break then falls into two empty tokens.
    // The second pass ignores quotations, so a break inside quotes still cuts.
    const TokenCase cases[] = {
        {{"a b,c"}, {"a", "b", "c"}},
        {{"a,,b  c ,"}, {"a", "b", "c"}},
        {{""}, {}},
        {{" , ,"}, {}},
        {{"TX,\"1\\0\""}, {"TX", "\"1\\0\""}},
        {{"\"a, b\",c"}, {"\"a, b\"", "c"}},
        // A quote before another character stays inside and keeps the quotation open.
        {{"\"a\"b c\" d"}, {"\"a\"b c\"", "d"}},
        {{"x\"y z,w"}, {"x\"y z,w"}},
        {{"\"\" x"}, {"\"\"", "x"}},
        // Line breaks cut tokens afterwards, empty pieces included.
        {{"a\r\nb"}, {"a", "b"}},
        {{"a\rb\nc"}, {"a", "b", "c"}},
        {{"a\n\nb"}, {"a", "", "b"}},
        {{"a\r\n"}, {"a", ""}},
        {{"a \r\n b"}, {"a", "", "", "b"}},
        {{"\"p q\r\nr\" s"}, {"\"p q", "r\"", "s"}},
        {{"a b", "", "c"}, {"a", "b", "c"}},
    };
    for (const TokenCase& c : cases) {
        // The split rewrites its argument in place, so it gets a copy and the failure message can
        // still show the input.
        std::vector<std::string> tokens = c.lines;
        SplitSlideTokens(tokens);
        EXPECT_EQ(tokens, c.tokens) << testing::PrintToString(c.lines);
    }
}

// The opening "{DORSLD" is what makes data count as a slide; "{DORSLX," below is passed over.
constexpr std::string_view Slide = "{DORSLD,LN,1,2,3,4,END_SLD}";

// Where the data of the last entry begin.
std::uint32_t LastDataOffset(const std::string& res, std::string_view data)
{
    // Searching from the back gives the newest entry when several hold the same data. The data
    // must be present, or the cast turns npos into a false offset.
    return static_cast<std::uint32_t>(res.rfind(data));
}

TEST(ScanResFiles, FindsTheSlideByNameWithoutRegardToCase)
{
    std::string res = ResFile();
    AddEntry(res, std::uint16_t{2}, u"GEAR_EXC", Slide);      // a bitmap, not data
    AddSlide(res, u"GEAR_EXC", "{DORSLX,");                   // data, but no slide
    AddEntry(res, u"RCDATA", u"GEAR_EXC", Slide);             // a type given by name
    AddSlide(res, u"OTHER", Slide);
    AddSlide(res, u"GEAR_EXC", Slide);
    const std::uint32_t offset = LastDataOffset(res, Slide);
    // A second slide of the same name: the first match in file order has to win.
    AddSlide(res, u"GEAR_EXC", "{DORSLD,second");

    for (std::string_view name : {"GEAR_EXC", "gear_exc", "Gear_Exc"}) {
        const ResSlidePlace place = ScanResFiles(res, name);
        EXPECT_EQ(place.Size, Slide.size()) << name;
        EXPECT_EQ(place.Offset, offset) << name;
    }
    // Names must match over their whole length, so neither a prefix nor a longer name finds the
    // slide.
    EXPECT_EQ(ScanResFiles(res, "GEAR").Size, 0u);
    EXPECT_EQ(ScanResFiles(res, "GEAR_EXC2").Size, 0u);
    EXPECT_EQ(ScanResFiles(res, "other").Size, Slide.size());
}

TEST(ScanResFiles, NumberedNamesNeverMatch)
{
    std::string res = ResFile();
    // The low bytes of 0xFFFF and 0x41 would spell "яA" in the module's code page.
    AddEntry(res, RcData, std::uint16_t{0x41}, Slide);
    // The low byte of 0x100 is zero, so a number misread as text would end right after "я".
    AddEntry(res, RcData, std::uint16_t{0x100}, Slide);
    for (std::string_view name : {"яA", "я", "A", "", "65"})
        EXPECT_EQ(ScanResFiles(res, name).Size, 0u) << name;
}

TEST(ScanResFiles, DamagedEntriesEndTheScanUnfound)
{
    std::string good = ResFile();
    AddSlide(good, u"S", Slide);
    // The cuts stop short of the last data byte; from there on the entry is whole and would
    // rightly be found.
    const std::size_t dataEnd = LastDataOffset(good, Slide) + Slide.size();
    ASSERT_NE(ScanResFiles(good, "S").Size, 0u);

    const auto damaged = [](std::uint32_t dataSize, std::uint32_t headerSize) {
        std::string res = ResFile();
        Put32(res, dataSize);
        Put32(res, headerSize);
        // With the low word first this is 0xFFFF, the mark of a numbered type, and 10, the number
        // of RCDATA.
        Put32(res, 0x000AFFFF);
        AddSlide(res, u"S", Slide); // only reachable through sizes that move the scan on
        return res;
    };
    // Sums kept in 32 bits would wrap: 0xFFFFFFFF + 32 gives 31 and 16 + 0xFFFFFFF0 gives 0, so
    // huge sizes would look small.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
        {0, 0},                   // does not move on
        {0xFFFFFFFF, 32},         // data past the end
        {16, 0xFFFFFFF0},         // header past the end
        {0xFFFFFFFF, 0xFFFFFFFF}, // both, and wider than 32 bits together
    };
    for (const auto& [dataSize, headerSize] : sizes)
        EXPECT_EQ(ScanResFiles(damaged(dataSize, headerSize), "S").Size, 0u) << dataSize << " " << headerSize;

    // Cut anywhere, the file ends the scan without reading past its bytes.
    for (std::size_t cut = 0; cut < dataEnd; ++cut)
        EXPECT_EQ(ScanResFiles(std::string_view(good).substr(0, cut), "S").Size, 0u) << cut;
    // A name that runs to the end of the file is no name.
    std::string open = ResFile();
    Put32(open, 0);
    // Three 32-bit values and two 16-bit letters fill these 16 bytes exactly, leaving no room for
    // the zero that ends a name.
    Put32(open, 16);
    Put32(open, 0x000AFFFF);
    Put16(open, 'S');
    Put16(open, 'S');
    EXPECT_EQ(ScanResFiles(open, "SS").Size, 0u);
}

class ResFilesTest : public testing::Test {
protected:
    void Write(const std::string& name, const std::string& bytes) { Folder.WriteBytes(name, bytes); }

    DbfFixtureDir Folder;
};

TEST_F(ResFilesTest, SearchesTheMatchingFilesInNameOrder)
{
    std::string without = ResFile();
    AddSlide(without, u"OTHER", Slide);
    std::string with = ResFile();
    AddSlide(with, u"OTHER", Slide);
    AddSlide(with, u"PARTS", "{DORSLD,LN,1,2,3,4\0after the end"sv);
    std::string alsoWith = ResFile();
    AddSlide(alsoWith, u"PARTS", "{DORSLD,second");
    Write("a.RES", without);
    Write("b.res", with);
    Write("c.Res", alsoWith);
    Write("a.txt", alsoWith);
    const std::string folder = Folder.Path();
    // "0.res" sorts before the other names, so "*.res" meets the FIFO first and must pass over it.
    ASSERT_EQ(mkfifo((folder + "0.res").c_str(), 0600), 0); // would wait forever if read

    struct Case {
        std::string mask;
        std::string file; // empty: not found
    };
    // Masks ignore case, but the file comes back spelled as on disk. "a.RES" matches several masks
    // yet holds no PARTS, so the search goes on to "b.res".
    const Case cases[] = {
        {folder + "*.res", folder + "b.res"},
        {folder + "*.RES", folder + "b.res"},
        {folder + "?.r*", folder + "b.res"},
        {folder + "c.res", folder + "c.Res"},
        {folder + "a.res", ""},
        {folder + "*.txt", folder + "a.txt"},
        {folder + "none/*.res", ""},
        {folder + "*.dbf", ""},
    };
    for (const Case& c : cases) {
        std::string file;
        std::uint32_t offset = 0;
        const std::uint32_t size = FindSlideInResFiles("parts", c.mask, file, offset);
        EXPECT_EQ(size != 0, !c.file.empty()) << c.mask;
        if (size != 0) {
            EXPECT_EQ(file, c.file) << c.mask;
        }
    }

    std::string file;
    std::uint32_t offset = 0;
    const std::uint32_t size = FindSlideInResFiles("PARTS", folder + "*.res", file, offset);
    EXPECT_EQ(LoadSlideFromResFile(size, offset, file), "{DORSLD,LN,1,2,3,4");
    // Skips the 8 characters of "{DORSLD,"; the text ends at the NUL byte even though the size
    // asks for more.
    EXPECT_EQ(LoadSlideFromResFile(1000, offset + 8, file), "LN,1,2,3,4");
    EXPECT_EQ(LoadSlideFromResFile(size, 100000, file), "");
    EXPECT_EQ(LoadSlideFromResFile(size, offset, folder + "missing.res"), "");
}

TEST_F(ResFilesTest, AMaskWithoutFolderLooksInTheWorkingFolder)
{
    std::string res = ResFile();
    AddSlide(res, u"PARTS", Slide);
    Write("parts.res", res);
    const fs::path before = fs::current_path();
    fs::current_path(Folder.Path());
    std::string file;
    std::uint32_t offset = 0;
    const std::uint32_t size = FindSlideInResFiles("PARTS", "*.res", file, offset);
    // The working folder belongs to the whole process, so it is restored before the results are
    // checked.
    fs::current_path(before);
    EXPECT_EQ(size, Slide.size());
    EXPECT_EQ(file, "parts.res");
}

} // namespace
