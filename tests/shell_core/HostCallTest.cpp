/*
 * Checks the helpers that serve a call from a host program: file names in fixed-size buffers, the
 * place of the temporary task file, the data folder of the module and the text describing a gear's
 * material. The first three groups get everything through arguments and keep no state. The
 * material tests work on global data instead, so their fixture resets it around each test, and a
 * test fills in the task before asking for the text.
 */
#include "shell/core/HostCall.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "tests/shell_core/WholeTask.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

using namespace std::string_literals;

// A host buffer of exactly HostFileNameSize bytes, filled with `fill` and then holding `text`
// from its start (without a zero unless the text has one).
std::array<char, HostFileNameSize> Buffer(const std::string& text, char fill = 'x')
{
    // The array starts with indeterminate bytes. Filling it with a nonzero character means a
    // missing zero really is missing, and lets a test see which bytes a call left alone.
    std::array<char, HostFileNameSize> b;
    b.fill(fill);
    // Text longer than the buffer is cut without a word. Shorter text leaves the fill behind it:
    // "old\0"s takes bytes 0 to 3 and the fill begins at byte 4.
    std::memcpy(b.data(), text.data(), std::min(text.size(), b.size()));
    return b;
}

TEST(HostTaskFileName, ReadsUpToTheZeroWithinTheBuffer)
{
    struct Case {
        const char* what;
        std::array<char, HostFileNameSize> buffer;
        std::string name;
    };
    // One byte less than the buffer, as the zero needs a place too. With '\0' added the text fills
    // the buffer exactly; with another 'n' no zero is left, and the expected name is empty rather
    // than cut.
    const std::string longest(HostFileNameSize - 1, 'n');
    // The s suffix matters: it keeps the zero inside the string, where a plain literal would end
    // at it and give an unterminated buffer.
    const Case cases[] = {
        {"a name", Buffer("/home/a/pair.zalbo_dat\0"s), "/home/a/pair.zalbo_dat"},
        {"blanks around a name stay", Buffer(" pair.zalbo_dat \0"s), " pair.zalbo_dat "},
        {"an empty name", Buffer("\0"s), ""},
        {"blanks only", Buffer("    \0"s), ""},
        {"259 bytes and the zero", Buffer(longest + '\0'), longest},
        {"no zero within the 260 bytes", Buffer(longest + 'n'), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostTaskFileName(c.buffer.data()), c.name) << c.what;
    EXPECT_EQ(HostTaskFileName(nullptr), "");
}

TEST(CopyHostFileName, CopiesOnlyANameThatFitsWithItsZero)
{
    auto buffer = Buffer("old\0"s, '#');
    EXPECT_TRUE(CopyHostFileName(buffer.data(), "/tmp/zalbow.tas"));
    EXPECT_STREQ(buffer.data(), "/tmp/zalbow.tas");
    // The path has 15 characters, so its zero is byte 15 and byte 16 is the first that must still
    // hold the fill.
    EXPECT_EQ(buffer[16], '#') << "nothing written beyond the zero";

    const std::string fits(HostFileNameSize - 1, 'f');
    EXPECT_TRUE(CopyHostFileName(buffer.data(), fits));
    EXPECT_EQ(std::string(buffer.data()), fits);

    auto untouched = Buffer("old\0"s, '#');
    // A name of 260 characters leaves no room for the zero. It is refused whole, and comparing the
    // entire buffer would show even a partial copy.
    EXPECT_FALSE(CopyHostFileName(untouched.data(), std::string(HostFileNameSize, 'l')));
    EXPECT_EQ(untouched, Buffer("old\0"s, '#'));
    EXPECT_FALSE(CopyHostFileName(nullptr, "/tmp/zalbow.tas"));
}

// TEMP, else TMPDIR: a folder others may share, where the file must be the user's own; without
// either, a private folder of the user's, never the one name that all users would share.
TEST(TemporaryTaskFile, TempThenTmpdirElseThePrivateFolderOfTheUser)
{
    // A null pointer stands for a variable that is not set and "" for one set to nothing; the
    // cases expect both to be passed over alike.
    struct Case {
        const char* what;
        const char *temp, *tmpdir, *runtimeDir;
        std::string name;
        FileRule rule;
    };
    const FileRule shared = FileRule::OwnFile, own = FileRule::OwnFileInPrivateFolder;
    const Case cases[] = {
        {"TEMP", "/t/e", "/t/d", "/run/user/7", "/t/e/zalbow.tas", shared},
        {"TEMP ending in /", "/t/e/", "/t/d", nullptr, "/t/e/zalbow.tas", shared},
        {"the root folder", "/", nullptr, nullptr, "/zalbow.tas", shared},
        {"TEMP empty", "", "/t/d", nullptr, "/t/d/zalbow.tas", shared},
        {"TMPDIR", nullptr, "/t/d", "/run/user/7", "/t/d/zalbow.tas", shared},
        {"XDG_RUNTIME_DIR", nullptr, "", "/run/user/7", "/run/user/7/zalbow.tas", own},
        {"XDG_RUNTIME_DIR ending in /", nullptr, nullptr, "/run/user/7/", "/run/user/7/zalbow.tas", own},
        {"nothing set", nullptr, nullptr, nullptr, "/tmp/zalbow-7/zalbow.tas", own},
        {"everything empty", "", "", "", "/tmp/zalbow-7/zalbow.tas", own},
    };
    for (const Case& c : cases) {
        // The 7 shows up in the expected name only when none of the three folders is given, as in
        // /tmp/zalbow-7.
        const TaskFileName file = TemporaryTaskFile(c.temp, c.tmpdir, c.runtimeDir, 7);
        EXPECT_EQ(file.Name, c.name) << c.what;
        EXPECT_EQ(file.Rule, c.rule) << c.what;
    }
    EXPECT_EQ(TemporaryTaskFile(nullptr, nullptr, nullptr, 1000).Name, "/tmp/zalbow-1000/zalbow.tas");
}

// The file name has to match exactly: libZalboW.so.1 already falls back to the folder of the
// program. The result keeps its closing slash, also for the root folder.
TEST(ModuleDataDir, TheModulesFolderOrUnderAnotherNameTheProgramsFolder)
{
    EXPECT_EQ(ModuleDataDir("/opt/dentra/libZalboW.so", "/usr/bin/host"), "/opt/dentra/");
    EXPECT_EQ(ModuleDataDir("/opt/dentra/libOther.so", "/usr/bin/host"), "/usr/bin/");
    EXPECT_EQ(ModuleDataDir("/opt/dentra/libZalboW.so.1", "/usr/bin/host"), "/usr/bin/");
    EXPECT_EQ(ModuleDataDir("/libZalboW.so", "/usr/bin/host"), "/");
    EXPECT_EQ(ModuleDataDir("", "/usr/bin/host"), "/usr/bin/");
}

class HostMaterial : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGearPairData();
        ResetMaterialExchange();
    }
    void TearDown() override
    {
        ResetGearPairData();
        ResetMaterialExchange();
    }
};

// Gear 1 took its material from the library in this call, gear 2 did not: gear 2's string is
// composed from its inputs in the whole task ("45", HB 280, Sigma_Hd 700, Sigma_Fd 300, Sigma_Hlim
// 600, Sigma_Flim 450, Sh 1.1, Sf 1.7, Mf 6), its hardness as entered and material kind 0.
TEST_F(HostMaterial, TheLibrarysAnswerAgainstAComposedOne)
{
    SetWholeTask();
    const std::string answer = "40Х#Steel#QT#280#1.000#2.000#0.000#0.000#0.000#0.000#500.000#0.000#0.000#630.000#"
                               "0.000#290.000#0.000#0.000#0.000#580.000#1.100#1.700#6.000#0#QT#Steel#7#_#_#";
    MaterialStr[1] = answer;
    MaterialFromLibrary[1] = true;
    // Must not appear in the result: with no library flag set for gear 2, the text is composed
    // anew and this string is ignored.
    MaterialStr[2] = "stale answer of an earlier call";

    EXPECT_EQ(HostMaterialText(1), answer);
    EXPECT_EQ(HostMaterialText(2), "45#_#_#280#0.000#0.000#0.000#0.000#0.000#0.000#450.000#0.000#0.000#600.000#"
                                   "0.000#300.000#0.000#0.000#0.000#700.000#1.100#1.700#6.000#0#_#_#0#_#_#");
}

TEST_F(HostMaterial, ABlankTaskGivesAStringOfPlaceholders)
{
    // The layout is that of gear 2's string above: absent texts become "_" and absent numbers 0 or
    // 0.000, so each field keeps its position.
    EXPECT_EQ(HostMaterialText(1), "_#_#_#0#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#"
                                   "0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0#_#_#0#_#_#");
}

} // namespace
