/*
 * Checks the INI reader and writer through real files in a temporary folder and, in two tests,
 * through text handed over in memory. The usual path is to write known bytes, open an IniFile,
 * read or change it, call UpdateFile, and compare the file byte for byte with the expected
 * Windows-1251 text. Later tests make the write fail by file modes, a missing folder or a size
 * limit, and check the error text and that the old content survives. The last ones compare the
 * object's view after each change with a fresh parse of its bytes, and refuse names and values
 * that hold line breaks.
 */
#include "support/core/IniFile.h"

#include "support/core/CodePage.h"
#include "tests/AsNobody.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string here, the same as an empty file.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, std::string_view bytes)
{
    // Truncates a file that exists already, which lets a loop reuse one name; the unnamed stream
    // is closed when the statement ends.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lines of UTF-8 text as the file holds them: Windows-1251, CR LF after each line.
std::string FileText(std::initializer_list<std::string_view> lines)
{
    std::string bytes;
    for (std::string_view line : lines)
        bytes += Utf8ToCp1251(line) + "\r\n";
    return bytes;
}

// Sorted, because a directory is listed in no fixed order. Tests compare the whole list to show
// that a save leaves no extra file behind.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class IniFileTest : public testing::Test {
protected:
    std::string Path(const char* name) const { return (Folder / name).string(); }

    // Declared before Folder, since members are initialized in order of declaration and Folder is
    // taken from it.
    TempFolder Temp{"inifile"};
    const fs::path Folder = Temp.Dir();
};

// Each line sets one trap: blanks around names and values, matched and unmatched quotes, a second
// '=', a comment, a line without '=', a key repeated in other letters, text after the closing
// bracket, and a second section of a name already used.
const char* const ReadFixture[] = {
    "Orphan=before any section",
    "[Main]",
    "  Plain  =  value with blanks  ",
    "Double=\"quoted value\"",
    "Single=' kept blanks '",
    "Unmatched=\"half",
    "Mixed=\"a'",
    "Empty=",
    "Equals=a=b=c",
    "; Commented=yes",
    "junk without an equals sign",
    "Dup=first",
    "DUP=second",
    "Кириллица=Значение",
    "Number= 0x1F ",
    "[  Spaced Section  ] trailing text",
    "Key=spaced",
    "[Раздел]",
    "Ключ=да",
    "[main]",
    "Late=hidden",
};

// One look-up and its answer; "<default>" as the answer means that the key must not be found.
struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(IniFileTest, ReadStringFindsNamesWithoutRegardToCaseAndCleansValues)
{
    std::string text;
    for (const char* line : ReadFixture)
        text += Utf8ToCp1251(line) + "\n";
    // These lines end with a lone LF, unlike those made by FileText.
    WriteBytes(Path("read.ini"), text);
    IniFile ini(Path("read.ini"));

    // Quotes come off only as a matching pair: "\"half" and "\"a'" keep theirs. Blanks inside the
    // quotes stay, so Single keeps both of its own. The first of two equal names wins, for keys
    // (Dup) and for sections, which is why Late under the second [main] is not found. A key above
    // the first header belongs to no section, not even to the one with an empty name.
    const ReadCase cases[] = {
        {"Main", "Plain", "value with blanks"},
        {"MAIN", "pLAIN", "value with blanks"},
        {" Main ", " Plain ", "value with blanks"},
        {"Main", "Double", "quoted value"},
        {"Main", "Single", " kept blanks "},
        {"Main", "Unmatched", "\"half"},
        {"Main", "Mixed", "\"a'"},
        {"Main", "Empty", ""},
        {"Main", "Equals", "a=b=c"},
        {"Main", "Dup", "first"},
        {"Main", "dup", "first"},
        {"main", "КИРИЛЛИЦА", "Значение"},
        {"spaced section", "KEY", "spaced"},
        {"РАЗДЕЛ", "ключ", "да"},
        {"Main", "; Commented", "<default>"},
        {"Main", "Commented", "<default>"},
        {"Main", "junk without an equals sign", "<default>"},
        {"Main", "Late", "<default>"},
        {"Main", "Orphan", "<default>"},
        {"", "Orphan", "<default>"},
        {"Main", "Missing", "<default>"},
        {"Missing", "Plain", "<default>"},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected)
            << c.section << " / " << c.key;

    // Names come back as the file spells them and in its order. DUP is left out as a repeat of
    // Dup, and so are the comment and the line without '='.
    EXPECT_EQ(ini.ReadSection("main"),
              (std::vector<std::string>{"Plain", "Double", "Single", "Unmatched", "Mixed", "Empty",
                                        "Equals", "Dup", "Кириллица", "Number"}));
    EXPECT_EQ(ini.ReadSection("Раздел"), std::vector<std::string>{"Ключ"});
    EXPECT_TRUE(ini.ReadSection("Missing").empty());
    EXPECT_TRUE(ini.SectionExists("SPACED SECTION"));
    EXPECT_TRUE(ini.SectionExists("раздел"));
    EXPECT_FALSE(ini.SectionExists("Missing"));
    // The blanks around 0x1F are dropped first; 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("Main", "Number", -1), 31);
}

// The whole value must be a number that fits 32 signed bits, otherwise the default is returned.
// 2147483647 is read but 2147483648, one more, is not, and $FFFFFFFF does not wrap round to -1. A
// sign is taken before decimal digits only when it touches them, and a prefix without digits is no
// number.
TEST_F(IniFileTest, ReadIntegerTakesDecimalAndHexadecimalElseTheDefault)
{
    // The default is -7.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"20", 20},
        {"-5", -5},
        {"+7", 7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0x1F", 31},
        {"$ff", 255},
        {"$7FFFFFFF", 2147483647},
        {"\"12\"", 12},
        {"2147483648", -7},
        {"$FFFFFFFF", -7},
        {"12a", -7},
        {"1.5", -7},
        {"", -7},
        {"0x", -7},
        {"$", -7},
        {"- 5", -7},
        {"$-5", -7},
        {"vcX", -7},
    };
    // The file is written anew for each value and read by a new object, so no case sees the one
    // before it.
    for (const auto& [value, expected] : cases) {
        WriteBytes(Path("int.ini"), FileText({"[S]", std::string("K=") + value}));
        EXPECT_EQ(IniFile(Path("int.ini")).ReadInteger("S", "K", -7), expected) << value;
    }
    // The file still holds the last case, whose section S has no such key; the default comes back
    // unchanged.
    EXPECT_EQ(IniFile(Path("int.ini")).ReadInteger("S", "Missing", 42), 42);
}

// The limit counts characters, not UTF-8 bytes: the letter used takes two bytes in UTF-8, so the
// longest value returned is 4094 bytes long. The second value has 2049 characters and loses its
// last two.
TEST_F(IniFileTest, LongValuesAreReadUpTo2047Characters)
{
    std::string atLimit, beyond;
    for (int i = 0; i < 2047; ++i)
        atLimit += "я";
    beyond = atLimit + "юю";
    WriteBytes(Path("long.ini"), FileText({"[S]", "A=" + atLimit, "B=" + beyond}));
    IniFile ini(Path("long.ini"));
    EXPECT_EQ(ini.ReadString("S", "A", ""), atLimit);
    EXPECT_EQ(ini.ReadString("S", "B", ""), atLimit);
}

TEST_F(IniFileTest, LinesEndWithCrLfLoneLfOrLoneCr)
{
    // All three line ends are mixed in one file, with one empty line, and the last line has no end
    // at all.
    WriteBytes(Path("ends.ini"), "[S]\r\nA=1\nB=2\rC=3\r\n\r\nD=4");
    IniFile ini(Path("ends.ini"));
    EXPECT_EQ(ini.ReadSection("S"), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(ini.ReadString("S", "D", ""), "4");
    // Saved without a change, the file still comes out with CR LF after each line, the last
    // included; the empty line before D is kept.
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(Path("ends.ini")), "[S]\r\nA=1\r\nB=2\r\nC=3\r\n\r\nD=4\r\n");
}

// Opening a path where nothing exists is no error: look-ups give their defaults, and the file
// first has to appear at UpdateFile.
TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsCreatedOnUpdate)
{
    IniFile ini(Path("new.ini"));
    EXPECT_FALSE(ini.SectionExists("CalcData"));
    EXPECT_TRUE(ini.ReadSection("CalcData").empty());
    EXPECT_EQ(ini.ReadString("CalcData", "Z1", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("CalcData", "Z1", 3), 3);

    ini.WriteInteger("CalcData", "Z1", 20);
    ini.WriteString("CalcData", "Mn", "2.000");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(Path("new.ini")), FileText({"[CalcData]", "Z1=20", "Mn=2.000"}));
    EXPECT_EQ(FolderEntries(Folder), std::vector<std::string>{"new.ini"});
}

TEST_F(IniFileTest, WritesChangeOnlyTheirLinesAndAddKeysAtTheEndOfTheirSection)
{
    WriteBytes(Path("task.ini"), FileText({
                                     "; head comment",
                                     "[IniData]",
                                     "VariantCalc=vcX",
                                     "  mN = 1.000",
                                     "; tail comment of IniData",
                                     "",
                                     "[IniStrengthData]",
                                     "Typ_Gear=1",
                                     "Mater_Gears_1=Сталь 45",
                                     "[Empty]",
                                     "stray text",
                                     "[CalcData]",
                                     "Z1=20",
                                 }));
    IniFile ini(Path("task.ini"));
    // The line is found in spite of the other letters and keeps the file's spelling: "  mN =
    // 1.000" becomes "mN=2.000", its blanks gone.
    ini.WriteString("INIDATA", "Mn", "2.000");
    // A new key goes after the last key line of its section, thus above the tail comment and the
    // empty line.
    ini.WriteString("IniData", "Ha", "1.000");
    ini.WriteInteger("IniStrengthData", "HRCHB_1", -300);
    ini.WriteString("iniSTRENGTHdata", "MATER_GEARS_1", "Сталь 40Х");
    // With no key line in the section, the new one goes directly under the header, above the stray
    // text.
    ini.WriteString("Empty", "A", "x");
    // No such section exists yet, so it is added at the end of the file.
    ini.WriteString("IniResourceData", "Kkh", "0.600");
    ini.WriteString("IniResourceData", "Kkf", "");
    ini.UpdateFile();

    EXPECT_EQ(ReadBytes(Path("task.ini")), FileText({
                                               "; head comment",
                                               "[IniData]",
                                               "VariantCalc=vcX",
                                               "mN=2.000",
                                               "Ha=1.000",
                                               "; tail comment of IniData",
                                               "",
                                               "[IniStrengthData]",
                                               "Typ_Gear=1",
                                               "Mater_Gears_1=Сталь 40Х",
                                               "HRCHB_1=-300",
                                               "[Empty]",
                                               "A=x",
                                               "stray text",
                                               "[CalcData]",
                                               "Z1=20",
                                               "[IniResourceData]",
                                               "Kkh=0.600",
                                               "Kkf=",
                                           }));
    IniFile again(Path("task.ini"));
    EXPECT_EQ(again.ReadString("IniData", "Mn", ""), "2.000");
    EXPECT_EQ(again.ReadInteger("IniStrengthData", "HRCHB_1", 0), -300);
    // A key present with an empty value gives the empty string, not the default.
    EXPECT_EQ(again.ReadString("IniResourceData", "Kkf", "default"), "");
}

// Comments and empty lines go with the section they stand in: "; note" and the last empty line
// both vanish. A name that does not exist is ignored.
TEST_F(IniFileTest, EraseSectionRemovesEverySectionOfTheNameUpToTheNextSection)
{
    WriteBytes(Path("erase.ini"), FileText({
                                      "[SubjectCalc]",
                                      "S1=old",
                                      "; note",
                                      "[IniData]",
                                      "Z1=20",
                                      "[subjectcalc]",
                                      "S2=stale",
                                      "",
                                  }));
    IniFile ini(Path("erase.ini"));
    ini.EraseSection("Missing");
    ini.EraseSection("SubjectCalc");
    EXPECT_FALSE(ini.SectionExists("SubjectCalc"));
    // The section was fully removed, so this write opens a new one at the end, after [IniData],
    // not in the old place.
    ini.WriteString("SubjectCalc", "S1", "new");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(Path("erase.ini")),
              FileText({"[IniData]", "Z1=20", "[SubjectCalc]", "S1=new"}));
}

TEST_F(IniFileTest, ClearStartsTheFileAnew)
{
    WriteBytes(Path("calc.ini"), FileText({"[IniData]", "Z1=20", "[CalcData]", "Z1=1"}));
    IniFile ini(Path("calc.ini"));
    // Drops what was read from the file, so the save below holds the later writes alone and Z1=20
    // does not come back.
    ini.Clear();
    EXPECT_FALSE(ini.SectionExists("IniData"));
    ini.WriteInteger("CalcData", "Z1", 21);
    ini.WriteString("CalcData", "KindOfProcess_1", "kpRack");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(Path("calc.ini")),
              FileText({"[CalcData]", "Z1=21", "KindOfProcess_1=kpRack"}));
}

// One value is replaced and two keys are written in a file taken from the fixtures. Comparing raw
// bytes also catches changes that reading through IniFile would hide, such as different blanks or
// line ends.
TEST_F(IniFileTest, Windows1251FileIsByteExactAfterAWrite)
{
    fs::copy_file(ZALBO_FIXTURES "ini/measur_before.ini", Path("task.ini"));
    IniFile ini(Path("task.ini"));
    EXPECT_EQ(ini.ReadString("IniResourceData", "Measur_Res", ""), "мин");
    ini.WriteString("IniResourceData", "Measur_Res", "час");
    ini.WriteString("IniResourceData", "Kkh", "0.600");
    ini.WriteString("IniRegimeData", "Th_k_1", "1.000");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(Path("task.ini")), ReadBytes(ZALBO_FIXTURES "ini/measur_after.ini"));
    EXPECT_EQ(IniFile(Path("task.ini")).ReadString("iniresourcedata", "measur_res", ""), "час");
}

// A file saved as UTF-8 by an editor: the mark is no part of its first section, its texts are
// UTF-8 (one that is no UTF-8 reads as U+FFFD), and it is written back in Windows-1251 without it.
TEST_F(IniFileTest, AFileThatBeginsWithAByteOrderMarkIsReadAsUtf8AndWrittenInWindows1251)
{
    // The literal is split after \xFF because a hex escape takes in all hex digits that follow,
    // and 'b' is one. The byte 0xFF never occurs in valid UTF-8, so it stands for the text that
    // cannot be decoded.
    WriteBytes(Path("bom.ini"), "\xEF\xBB\xBF[IniStrengthData]\r\nMater_Gears_1=40Х\r\nOdd=a\xFF" "b\r\n");
    IniFile ini(Path("bom.ini"));
    EXPECT_EQ(ini.ReadSection("IniStrengthData"), (std::vector<std::string>{"Mater_Gears_1", "Odd"}));
    EXPECT_EQ(ini.ReadString("IniStrengthData", "Mater_Gears_1", ""), "40Х");
    // U+FFFD has no place in Windows-1251, so the save below turns it into '?', while the Cyrillic
    // letter becomes the single byte D5.
    EXPECT_EQ(ini.ReadString("IniStrengthData", "Odd", ""), "a\uFFFDb");
    ini.WriteString("IniStrengthData", "HRCHB_1", "45");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(Path("bom.ini")),
              "[IniStrengthData]\r\nMater_Gears_1=40\xD5\r\nOdd=a?b\r\nHRCHB_1=45\r\n");
    // After the mark, D0 B0 is one UTF-8 letter. The next check differs from the mark in its third
    // byte alone, so its three bytes are read as three Windows-1251 letters.
    EXPECT_EQ(IniText("\xEF\xBB\xBF\xD0\xB0"), "а");
    EXPECT_EQ(IniText("\xEF\xBB\xBE"), "п»ѕ") << "no mark: Windows-1251";
}

TEST_F(IniFileTest, ReplacingKeepsPermissionBitsAndLinks)
{
    WriteBytes(Path("kept.ini"), FileText({"[S]", "A=1"}));
    fs::permissions(Path("kept.ini"), fs::perms(0640));
    // The target is relative, so it is resolved from the link's own folder.
    fs::create_symlink("kept.ini", Path("link.ini"));

    IniFile ini(Path("link.ini"));
    ini.WriteString("S", "A", "2");
    ini.UpdateFile();

    // The save goes through the link: the link stays a link, and the file it points to gets the
    // new text and keeps mode 0640.
    EXPECT_TRUE(fs::is_symlink(Path("link.ini")));
    EXPECT_EQ(ReadBytes(Path("kept.ini")), FileText({"[S]", "A=2"}));
    EXPECT_EQ(fs::status(Path("kept.ini")).permissions(), fs::perms(0640));
    EXPECT_EQ(FolderEntries(Folder), (std::vector<std::string>{"kept.ini", "link.ini"}));
}

// Writes beyond a few bytes fail as on a full disk; root is bound by the limit too.
class FileSizeLimit {
public:
    // Lowers the soft limit alone; the hard one stays, so the destructor may raise the soft limit
    // again without special rights. SIGXFSZ has to be ignored because its default action ends the
    // process; ignored, a write past the limit fails with EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    // Puts back both process-wide settings, so the limit must not outlive the one save it is meant
    // for, or later writes of the test would fail too.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int);
};

// A user's own file in a folder where he may not make files: written in place, the same file
// with its mode, its new size reserved first, so that a full disk fails before any old byte
// changes. The whole-file writer of other files never writes in place.
TEST_F(IniFileTest, AWritableFileInAFolderThatRefusesNewFilesIsWrittenInPlace)
{
    const std::string old = FileText({"[IniData]", "Z1=20", "Z2=60"});
    const std::string longer = FileText({"[IniData]", "Z1=21", "Z2=60", "Long=" + std::string(5000, 'x')});
    struct Case {
        const char* what;
        std::function<void(IniFile&)> change;
        std::optional<rlim_t> diskLeft;
        // Also read as a flag: an empty text means that UpdateFile must throw and the old bytes
        // must stay.
        std::string after; // empty: refused
    };
    // The shorter case goes from 25 bytes (11 + 7 + 7) to 18, so a save in place must also cut off
    // the old tail. The last case needs more than 5000 bytes against a limit of 1000.
    const Case cases[] = {
        {"longer",
         [](IniFile& ini) {
             ini.WriteString("IniData", "Z1", "21");
             ini.WriteString("IniData", "Long", std::string(5000, 'x'));
         },
         std::nullopt, longer},
        {"shorter",
         [](IniFile& ini) {
             ini.EraseSection("IniData");
             ini.WriteString("IniData", "Z1", "21");
         },
         std::nullopt, FileText({"[IniData]", "Z1=21"})},
        {"longer on a full disk",
         [](IniFile& ini) { ini.WriteString("IniData", "Long", std::string(5000, 'x')); }, 1000, ""},
    };
    for (const Case& c : cases) {
        WriteBytes(Path("task.ini"), old);
        fs::permissions(Path("task.ini"), fs::perms(0640));
        // Without write permission on the folder no file can be made or renamed in it, while the
        // file's own mode 0640 still lets its owner write.
        fs::permissions(Folder, fs::perms(0555));
        struct stat before {};
        // Kept for its inode number, which tells the same file from a new one under the same name.
        ASSERT_EQ(stat(Path("task.ini").c_str(), &before), 0);
        {
            // Lives in a block of its own, so that it is gone before the folder's mode is set back
            // and the results are read.
            AsNobody user(Folder);
            if (!user.BoundByModes())
                GTEST_SKIP() << "file modes cannot be made to bind this process";
            // Shows that the folder really refuses a replacement. The text "new" must leave no
            // trace either, as the content check after the block would find it.
            EXPECT_FALSE(ReplaceFile(Path("task.ini"), "new")) << c.what;
            IniFile ini(Path("task.ini"));
            c.change(ini);
            try {
                // Declared inside the try block, so it is destroyed before the handler runs and
                // the limit is lifted by the time the message is checked. It stays empty for cases
                // without a limit.
                std::optional<FileSizeLimit> limit;
                if (c.diskLeft)
                    limit.emplace(*c.diskLeft);
                ini.UpdateFile();
                EXPECT_FALSE(c.after.empty()) << c.what << ": no error";
            } catch (const IniWriteError& e) {
                EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path("task.ini") + "\r\n" + std::strerror(EFBIG))
                    << c.what;
            }
        }
        // Must come before the next round and before the temporary folder is removed, as both need
        // to write in it.
        fs::permissions(Folder, fs::perms(0755));
        EXPECT_EQ(ReadBytes(Path("task.ini")), c.after.empty() ? old : c.after) << c.what;
        struct stat after {};
        ASSERT_EQ(stat(Path("task.ini").c_str(), &after), 0);
        // A new file renamed over the old one would have another inode; the same number shows that
        // the bytes were written in place.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        // The mask keeps the permission bits and drops the file type that st_mode also holds.
        EXPECT_EQ(after.st_mode & 07777, 0640u) << c.what;
        EXPECT_EQ(FolderEntries(Folder), std::vector<std::string>{"task.ini"}) << c.what;
    }
}

TEST_F(IniFileTest, FailedWriteThrowsNamingTheFileAndLeavesItAsItWas)
{
    const std::string old = FileText({"[IniData]", "Z1=20"});
    // Four times the limit of 1000 bytes set below, so the save cannot fit.
    const std::string big(4000, 'x');
    struct FailCase {
        const char* what;
        std::string name;
        // True when the file exists beforehand and must keep its bytes; false when the failed save
        // must not leave a file at that path.
        bool oldFile;
        bool fullDisk;
        int reason; // the system's error, on the second line
    };
    // Read-only by its mode bits, which the platform honours also for root.
    WriteBytes(Path("readonly.ini"), old);
    fs::permissions(Path("readonly.ini"), fs::perms(0444));
    WriteBytes(Path("full.ini"), old);
    const FailCase cases[] = {
        {"read-only file", Path("readonly.ini"), true, false, EACCES},
        {"missing folder", Path("missing/task.ini"), false, false, ENOENT},
        {"folder nobody may create files in", "/proc/zalbo-task.ini", false, false, ENOENT},
        {"full disk", Path("full.ini"), true, true, EFBIG},
    };
    for (const FailCase& c : cases) {
        IniFile ini(c.name);
        ini.WriteString("IniData", "Z1", "21");
        ini.WriteString("IniData", "Long", big);
        try {
            std::optional<FileSizeLimit> limit;
            if (c.fullDisk)
                limit.emplace(1000);
            // Reading and changing the object raised no error, even for a path whose folder is
            // missing; the failure is reported here.
            ini.UpdateFile();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const IniWriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + c.name + "\r\n" + std::strerror(c.reason)) << c.what;
        }
        if (c.oldFile)
            EXPECT_EQ(ReadBytes(c.name), old) << c.what;
        else
            EXPECT_FALSE(fs::exists(c.name)) << c.what;
    }
    // Neither a half-written helper file nor the missing folder may be left behind.
    EXPECT_EQ(FolderEntries(Folder), (std::vector<std::string>{"full.ini", "readonly.ini"}));
    EXPECT_EQ(fs::status(Path("readonly.ini")).permissions(), fs::perms(0444));
}

// Also a write that starts the file anew: what the file holds was never seen.
TEST_F(IniFileTest, FileThatCannotBeReadIsNeverWrittenOver)
{
    const std::string old = FileText({"[CalcData]", "Z1=20", "[IniData]", "Z1=20"});
    WriteBytes(Path("task.ini"), old);
    // Write permission without read: the file could be opened for writing, so nothing but the
    // object's own memory of the failed read keeps it from being overwritten.
    fs::permissions(Path("task.ini"), fs::perms(0200));
    {
        AsNobody user(Folder);
        if (!user.BoundByModes())
            GTEST_SKIP() << "file modes cannot be made to bind this process";
        IniFile ini(Path("task.ini"));
        // The failed read is silent at this point and looks like an empty file; UpdateFile is
        // where it becomes an error.
        EXPECT_EQ(ini.ReadString("IniData", "Z1", "none"), "none");
        ini.WriteString("IniData", "Z1", "21");
        try {
            ini.UpdateFile();
            ADD_FAILURE() << "no error";
        } catch (const IniWriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path("task.ini") + "\r\n" + std::strerror(EACCES));
        }
        IniFile anew(Path("task.ini"));
        // Clear does not lift the ban, though the new text no longer depends on the old.
        anew.Clear();
        anew.WriteString("CalcData", "Z1", "22");
        EXPECT_THROW(anew.UpdateFile(), IniWriteError);
    }
    // Read permission is needed again for the comparison below.
    fs::permissions(Path("task.ini"), fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(Path("task.ini")), old);
}

// Works on text given to the constructor, and no file is written. Repeats such as "s10=again" must
// not show in the key list, and S10 must still read as 10.
TEST_F(IniFileTest, LargeSectionReadsEveryKeyOnceInFileOrder)
{
    // 20,000 keys, every tenth once more later in other letters; a second section of the same
    // name is not the one read.
    std::vector<std::string> names;
    std::string text = "[Subject]\r\n";
    for (int i = 1; i <= 20000; ++i) {
        names.push_back("S" + std::to_string(i));
        text += names.back() + "=" + std::to_string(i) + "\r\n";
    }
    for (int i = 10; i <= 20000; i += 10)
        text += "s" + std::to_string(i) + "=again\r\n";
    text += "[Other]\r\nS1=other\r\n[SUBJECT]\r\nHidden=1\r\n";
    IniFile ini(Path("many.ini"), text);
    EXPECT_EQ(ini.Bytes(), text);
    EXPECT_EQ(ini.ReadSection("subject"), names);
    // Failures are counted rather than checked one by one, so a broken look-up gives one message
    // and not up to 20,000.
    int wrong = 0;
    for (int i = 1; i <= 20000; ++i)
        wrong += ini.ReadString("SUBJECT", "s" + std::to_string(i), "") != std::to_string(i);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ini.ReadString("Subject", "Hidden", "none"), "none");
    EXPECT_EQ(ini.ReadString("Other", "S1", "none"), "other");

    // Each change is seen by the next look-up.
    ini.WriteString("Subject", "New", "x");
    ini.WriteString("subject", "S5", "five");
    // The section is erased and written again, so it moves from the middle of the text to its end,
    // behind the second [SUBJECT], as the last check shows.
    ini.EraseSection("Other");
    ini.WriteString("Other", "S1", "back");
    EXPECT_EQ(ini.ReadSection("Subject").back(), "New");
    EXPECT_EQ(ini.ReadString("Subject", "S5", ""), "five");
    EXPECT_EQ(ini.ReadString("Other", "S1", ""), "back");
    EXPECT_EQ(ini.ReadString("Subject", "Hidden", "none"), "none");
    // New stands after the last key line of the first section, which is the repeated s20000, and
    // not in the later section of the same name.
    const std::string bytes = ini.Bytes();
    EXPECT_NE(bytes.find("s20000=again\r\nNew=x\r\n[SUBJECT]\r\nHidden=1\r\n[Other]\r\nS1=back\r\n"),
              std::string::npos);
}

// Names that do not read back as themselves: what the object then finds is what the file it
// writes gives when read anew, the index kept as lines are added and taken away.
TEST_F(IniFileTest, AfterEveryWriteTheObjectReadsAsItsBytesReadAnew)
{
    // The steps run in order on one object, and each builds on the lines left by those before it.
    IniFile ini(Path("odd.ini"), FileText({"[S]", "A=1", "[U]", "B=2"}));
    // "a=b" with value 1 gives the line "a=b=1", read as key a, which A=1 above it already hides.
    // ";c" gives a comment line, so C goes in above it. "[T]" gives "[T]=4", a header that cuts
    // section S in two. "V]x" gives "[V]x]", which is read as section V, so G joins F there.
    const std::vector<std::function<void()>> writes = {
        [&] { ini.WriteString("S", "a=b", "1"); },
        [&] { ini.WriteString("S", ";c", "2"); },
        [&] { ini.WriteString("S", "C", "3"); },
        [&] { ini.WriteString("S", "[T]", "4"); },
        [&] { ini.WriteString("S", "D", "5"); },
        [&] { ini.WriteString("T", "E", "6"); },
        [&] { ini.WriteString("V]x", "F", "7"); },
        [&] { ini.WriteString("V", "G", "8"); },
        [&] { ini.EraseSection("T"); },
        [&] { ini.WriteString("U", "H", "9"); },
        [&] { ini.WriteString("T", "E", "10"); },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        writes[i]();
        // A fresh parse of the same bytes is the reference: any difference means that the object's
        // index no longer matches its lines.
        const IniFile anew(Path("odd.ini"), ini.Bytes());
        for (const char* section : {"S", "T", "U", "V", "V]x"}) {
            EXPECT_EQ(ini.SectionExists(section), anew.SectionExists(section)) << i << " " << section;
            EXPECT_EQ(ini.ReadSection(section), anew.ReadSection(section)) << i << " " << section;
            for (const char* key : {"A", "a", "a=b", ";c", "C", "[T]", "D", "E", "F", "G", "H"})
                EXPECT_EQ(ini.ReadString(section, key, "-"), anew.ReadString(section, key, "-")) << i << " " << section << " " << key;
        }
    }
    // "[T]=4" opened a section, to which ";c=2" after it then belonged, and went with it.
    EXPECT_EQ(ini.Bytes(),
              FileText({"[S]", "A=1", "a=b=1", "C=3", "D=5", "[U]", "B=2", "H=9", "[V]x]", "F=7", "G=8", "[T]", "E=10"}));
}

// A break inside a name or value would split into further lines when the file is read again: the
// first value would add a section and the second a key B. A lone CR is refused too, because it
// ends a line on reading.
TEST_F(IniFileTest, LineBreakInANameOrValueIsRefusedAndChangesNothing)
{
    const std::string old = FileText({"[S]", "A=1"});
    WriteBytes(Path("breaks.ini"), old);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"S", "A", "2\r\n[Injected]"},
        {"S", "A", "2\nB=3"},
        {"S", "A", "2\r"},
        {"S", "B\n", "3"},
        {"T]\r\n[S", "A", "3"},
    };
    // One object takes all the refused writes, so a partial change left by one of them would show
    // in the checks after the loop.
    IniFile ini(Path("breaks.ini"));
    for (const auto& [section, key, value] : cases) {
        EXPECT_THROW(ini.WriteString(section, key, value), IniWriteError) << value;
    }
    EXPECT_EQ(ini.ReadString("S", "A", ""), "1");
    EXPECT_EQ(ini.ReadSection("S"), std::vector<std::string>{"A"});
    // The save after the refusals must give back the old bytes exactly.
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(Path("breaks.ini")), old);
}

} // namespace
