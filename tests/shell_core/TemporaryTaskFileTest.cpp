// The temporary task file lies under a fixed name in a folder that another user may write: that
// user swapping the name between a file and a link while the module writes never gets a write
// anywhere but the name itself, and a file he planted there is refused.

#include "shell/core/TaskFile.h"

#include "TaskFileBytes.h"
#include "WholeTask.h"
#include "tests/TempFolder.h"

#include "calc/core/GearPairData.h"
#include "support/core/IniFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

constexpr uid_t Nobody = 65534;

class SharedTemporaryTaskFile : public testing::Test {
protected:
    void SetUp() override
    {
        SetWholeTask();
        // The other user's folder, where the module's user may write too (as root he may anyway).
        if (geteuid() == 0) {
            ASSERT_EQ(chown(Shared.Dir().c_str(), Nobody, Nobody), 0);
        }
        fs::permissions(Shared.Dir(), fs::perms(0777));
    }
    void TearDown() override { ResetGearPairData(); }

    TempFolder Shared{"zalbo_shared"};
    TempFolder Home{"zalbo_home"};
    const std::string Name = Shared.Path("zalbow.tas");
};

// 2,000 writes while another thread, as user "nobody" where the test runs as root, keeps putting
// a file of its own and a link to the user's file in place of the name. A write either lands in
// the name or is refused; the linked file is byte for byte as it was.
TEST_F(SharedTemporaryTaskFile, ANameSwappedBetweenAFileAndALinkNeverLeadsAWriteElsewhere)
{
    const std::string own = Home.Write("own.zalbo_dat", "[IniData]\r\nZ1=7\r\n");
    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread other([&] {
        if (geteuid() == 0)
            setfsuid(Nobody);
        const std::string made = Shared.Path("made");
        for (long i = 0; !stop; ++i) {
            if (i % 2 == 0) {
                std::FILE* f = std::fopen(made.c_str(), "wb");
                if (f) {
                    std::fputs("planted", f);
                    std::fclose(f);
                }
            } else if (symlink(own.c_str(), made.c_str()) != 0) {
                continue;
            }
            if (std::rename(made.c_str(), Name.c_str()) == 0)
                ++swaps;
        }
    });
    int written = 0, refused = 0;
    for (int i = 0; i < 2000; ++i) {
        try {
            WriteTaskData(Name, Regimes(TwoRegimes), FileRule::OwnFile);
            ++written;
        } catch (const IniWriteError& e) {
            ++refused;
            EXPECT_THAT(e.what(), StartsWith("Unable to write to " + Name + "\r\n"));
        }
    }
    stop = true;
    other.join();
    EXPECT_GT(swaps.load(), 0);
    EXPECT_EQ(written + refused, 2000);
    EXPECT_EQ(ReadBytes(own), "[IniData]\r\nZ1=7\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(Home.Dir()), fs::directory_iterator()), 1);
    for (const auto& entry : fs::directory_iterator(Shared.Dir()))
        EXPECT_THAT(entry.path().filename().string(), testing::AnyOf("zalbow.tas", "made"));
}

// A file another user put there, open to all, is refused with the usual message and stays his.
TEST_F(SharedTemporaryTaskFile, AFilePlantedByAnotherUserIsRefused)
{
    const std::string planted = Shared.Write("zalbow.tas", "[IniData]\r\nZ1=1\r\n");
    fs::permissions(planted, fs::perms(0666));
    if (chown(planted.c_str(), Nobody, Nobody) != 0)
        GTEST_SKIP() << "giving the file to another user needs root";
    try {
        WriteTaskData(Name, Regimes(TwoRegimes), FileRule::OwnFile);
        ADD_FAILURE() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + Name + "\r\nФайл принадлежит другому пользователю");
    }
    EXPECT_EQ(ReadBytes(planted), "[IniData]\r\nZ1=1\r\n");
    struct stat st {};
    ASSERT_EQ(stat(planted.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, Nobody);
    EXPECT_EQ(ReadTaskData(Name, FileRule::OwnFile).Unread, "Файл принадлежит другому пользователю");
}

// The user's own file there, whatever mode it had, becomes the user's alone.
TEST_F(SharedTemporaryTaskFile, TheUsersOwnFileIsRewrittenForHimAlone)
{
    fs::permissions(Shared.Write("zalbow.tas", "[CalcData]\r\nZ1=20\r\n"), fs::perms(0666));
    WriteTaskData(Name, Regimes(TwoRegimes), FileRule::OwnFile);
    EXPECT_THAT(ReadBytes(Name), StartsWith("[CalcData]\r\nZ1=20\r\n[SubjectCalc]\r\n"));
    struct stat st {};
    ASSERT_EQ(stat(Name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, geteuid());
}

} // namespace
