// The host's task file as people really have it, and the temporary task file as the users of one
// machine leave it, through the library as a host loads it. Each case says what the user sees
// (the boxes), the result byte and what lies at the file's name before and after the call. Each
// call runs under a watchdog: a call that hangs (on a FIFO, say) ends the test program at once.

#include "HostModule.h"

#include "support/core/CodePage.h"
#include "tests/AsNobody.h"
#include "tests/TempFolder.h"
#include "tests/Watchdog.h"

#include <QMessageBox>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::StartsWith;

constexpr auto StepTimeout = 10s;

// While alive, the whole process acts as that user (its effective user id, which is whom the
// module takes for the user), so that a test run as root can be two users in turn.
class AsUser {
public:
    explicit AsUser(uid_t user) : FSwitched(geteuid() == 0 && seteuid(user) == 0) {}
    ~AsUser()
    {
        if (FSwitched && seteuid(0) != 0)
            std::abort();
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;

private:
    bool FSwitched;
};

// What lies at a name: "none", "FIFO", a folder's entries, or a regular file's bytes (one above
// a megabyte by its size and a checksum of its bytes).
std::string Lying(const std::string& name)
{
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0)
        return "none";
    if (S_ISFIFO(st.st_mode))
        return "FIFO";
    if (S_ISDIR(st.st_mode)) {
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(name))
            entries.push_back(entry.path().filename().string());
        std::sort(entries.begin(), entries.end());
        std::string text = "folder:";
        for (const std::string& entry : entries)
            text += " " + entry;
        return text;
    }
    std::ifstream in(name, std::ios::binary);
    if (st.st_size <= (1 << 20))
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::size_t sum = 0;
    std::vector<char> block(1 << 20);
    while (in.read(block.data(), std::streamsize(block.size())) || in.gcount() > 0)
        sum = sum * 31 + std::hash<std::string_view>()(std::string_view(block.data(), std::size_t(in.gcount())));
    return "size " + std::to_string(st.st_size) + ", checksum " + std::to_string(sum);
}

std::string SampleBytes() { return Lying(ZALBO_DATADIR "sample.zalbo_dat"); }

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The task file the calculation of the sample's task leaves: CalcData first, every section once,
// in Windows-1251, the subject and the materials of the sample.
void ExpectTheSamplesTaskCalculated(const std::string& bytes, const std::string& what)
{
    EXPECT_THAT(bytes, StartsWith("[CalcData]\r\n")) << what;
    for (const char* section : {"[CalcData]", "[SubjectCalc]", "[IniData]", "[IniStrengthData]", "[IniResourceData]"})
        EXPECT_EQ(Count(bytes, section), 1u) << what << ": " << section;
    EXPECT_EQ(Count(bytes, "\xEF\xBB\xBF"), 0u) << what;
    EXPECT_NE(bytes.find(Utf8ToCp1251("\r\nS1=Зубчатая пара внутреннего зацепления привода лебедки\r\n")),
              std::string::npos)
        << what;
    EXPECT_NE(bytes.find("\r\nMater_Gears_1=40\xD5\r\n"), std::string::npos) << what;
}

// The boxes the user is shown, in order, each answered with OK; one shown while the main window
// is shown says so.
ScriptedUser& SeeBox(ScriptedUser& user, std::vector<std::string>& seen, std::string step)
{
    return user.AnswerBox(std::move(step), QMessageBox::Ok, [&seen](QMessageBox& box) {
        seen.push_back((ShownWindow("MainForm") ? "over the main window: " : "") + box.text().toStdString());
    });
}

struct HostFileCase {
    const char* What;
    // Puts what lies at the host's name into the folder; gives the name.
    std::function<std::string(const TempFolder&)> Make;
    // Run as the owner of the folder and its file, bound by their modes, which do not bind root.
    bool BoundByModes;
    // The reason of the box before the main window; none: the file is read.
    std::optional<std::string> Unreadable;
    // The reason of the calculation's write box; none: the task is written into the file.
    std::optional<std::string> Unwritable;
};

const HostFileCase HostFileCases[] = {
    {"a sparse file of 200 MB that begins with a task",
     [](const TempFolder& f) {
         const std::string name = f.Write("big.zalbo_dat", SampleBytes());
         fs::resize_file(name, 200u << 20);
         return name;
     },
     false, "Файл слишком велик", "Файл слишком велик"},
    {"a write-only file of the user's",
     [](const TempFolder& f) {
         const std::string name = f.Write("writeonly.zalbo_dat", SampleBytes());
         fs::permissions(name, fs::perms(0200));
         return name;
     },
     true, std::strerror(EACCES), std::strerror(EACCES)},
    {"a FIFO",
     [](const TempFolder& f) {
         const std::string name = f.Path("fifo.zalbo_dat");
         EXPECT_EQ(mkfifo(name.c_str(), 0644), 0);
         return name;
     },
     false, "Это не файл", "Это не файл"},
    {"a folder",
     [](const TempFolder& f) {
         const std::string name = f.Path("task");
         fs::create_directory(name);
         return name;
     },
     false, "Это не файл", "Это не файл"},
    {"a file that begins with a UTF-8 byte-order mark",
     [](const TempFolder& f) { return f.Write("bom.zalbo_dat", "\xEF\xBB\xBF" + Cp1251ToUtf8(SampleBytes())); },
     false, std::nullopt, std::nullopt},
    {"a writable file in a folder that refuses new files",
     [](const TempFolder& f) {
         const std::string name = f.Write("locked.zalbo_dat", SampleBytes());
         fs::permissions(f.Dir(), fs::perms(0555));
         return name;
     },
     true, std::nullopt, std::nullopt},
};

class HostFiles : public testing::TestWithParam<HostFileCase> {};

TEST_P(HostFiles, WhatTheUserSeesAndWhatTheFileHolds)
{
    const HostFileCase& c = GetParam();
    const TempFolder folder("zalbo_host_file");
    const std::string name = c.Make(folder);
    const std::string before = Lying(name);
    std::optional<AsNobody> user;
    if (c.BoundByModes) {
        user.emplace(folder.Dir());
        if (!user->BoundByModes())
            GTEST_SKIP() << "file modes cannot be made to bind this process";
    }

    HostModule module;
    HostBuffers host(name);
    std::vector<std::string> seen;
    ScriptedUser script(StepTimeout);
    if (c.Unreadable) {
        SeeBox(script, seen, "the file said");
        CalculateTheSample(script);
    } else {
        CalculateTheTaskRead(script);
    }
    if (c.Unwritable)
        SeeBox(script, seen, "the write refused");
    Install(script);
    std::uint8_t result = 9;
    {
        const Watchdog watchdog(c.What, 120s);
        result = module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2);
    }
    user.reset();
    EXPECT_TRUE(script.Finished()) << c.What;

    std::vector<std::string> boxes;
    if (c.Unreadable)
        boxes.push_back("Не удается открыть файл \"" + name + "\"\n" + *c.Unreadable);
    if (c.Unwritable)
        boxes.push_back("over the main window: Unable to write to " + name + "\n" + *c.Unwritable);
    EXPECT_EQ(seen, boxes) << c.What;
    EXPECT_EQ(result, c.Unwritable ? 0 : 1) << c.What;
    EXPECT_EQ(std::string(host.FileName.data()), name) << c.What;
    EXPECT_THAT(host.Material1, StartsWith("40\xD5#")) << c.What << ": the sample's material";
    if (c.Unwritable) {
        EXPECT_EQ(Lying(name), before) << c.What << ": never written over";
    } else {
        ExpectTheSamplesTaskCalculated(Lying(name), c.What);
    }
    EXPECT_EQ(Lying(folder.Dir()), "folder: " + fs::path(name).filename().string()) << c.What << ": nothing else left";
}

INSTANTIATE_TEST_SUITE_P(Cases, HostFiles, testing::ValuesIn(HostFileCases),
                         [](const testing::TestParamInfo<HostFileCase>& info) {
                             std::string name;
                             for (const char* p = info.param.What; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Without TEMP and TMPDIR every user has a temporary task file of his own, in a folder of his
// own under /tmp; a folder there that is not one (open to others, or another user's) refuses the
// write, and the module never falls back to a name all users share. Run as root, as users whose
// ids no one else on the machine has (and whose folders it removes at the end).
class TemporaryTaskFileOfUsers : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* variable : {"TEMP", "TMPDIR", "XDG_RUNTIME_DIR"})
            if (const char* value = std::getenv(variable)) {
                FKept.emplace_back(variable, value);
                unsetenv(variable);
            }
    }
    void TearDown() override
    {
        for (const auto& [variable, value] : FKept)
            setenv(variable.c_str(), value.c_str(), 1);
        for (uid_t u : {A, B, C, D})
            fs::remove_all(Folder(u));
    }

    static std::string Folder(uid_t user) { return "/tmp/zalbow-" + std::to_string(user); }
    static std::string File(uid_t user) { return Folder(user) + "/zalbow.tas"; }

    const uid_t A = 600000 + uid_t(getpid() % 100000) * 4, B = A + 1, C = A + 2, D = A + 3;

private:
    std::vector<std::pair<std::string, std::string>> FKept;
};

TEST_F(TemporaryTaskFileOfUsers, EachUserInTurnHasHisOwnAndNoneIsShared)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "being other users needs root";
    // C made his folder open to others, D's is A's.
    fs::create_directory(Folder(C));
    ASSERT_EQ(chown(Folder(C).c_str(), C, 0), 0);
    fs::permissions(Folder(C), fs::perms(0755));
    fs::create_directory(Folder(D));
    ASSERT_EQ(chown(Folder(D).c_str(), A, 0), 0);
    fs::permissions(Folder(D), fs::perms(0700));
    const std::string shared = Lying("/tmp/zalbow.tas");

    struct UserCase {
        const char* What;
        uid_t User;
        std::optional<std::string> Unwritable; // the reason of the write box
    };
    const UserCase cases[] = {
        {"the first user", A, std::nullopt},
        {"a second user after him", B, std::nullopt},
        {"a user whose folder is open to others", C, "Папка " + Folder(C) + " открыта другим пользователям"},
        {"a user whose folder is another user's", D,
         "Папка " + Folder(D) + " принадлежит другому пользователю или это не папка"},
    };
    HostModule module;
    for (const UserCase& c : cases) {
        const std::string before = Lying(File(c.User));
        const std::string firstUsersFile = Lying(File(A));
        HostBuffers host("");
        std::vector<std::string> seen;
        ScriptedUser script(StepTimeout);
        CalculateTheSample(script);
        if (c.Unwritable)
            SeeBox(script, seen, "the write refused");
        Install(script);
        std::uint8_t result = 9;
        {
            const AsUser user(c.User);
            const Watchdog watchdog(c.What, 120s);
            result = module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2);
        }
        EXPECT_TRUE(script.Finished()) << c.What;
        std::vector<std::string> boxes;
        if (c.Unwritable)
            boxes.push_back("over the main window: Unable to write to " + File(c.User) + "\n" + *c.Unwritable);
        EXPECT_EQ(seen, boxes) << c.What;
        EXPECT_EQ(result, c.Unwritable ? 0 : 1) << c.What;
        EXPECT_EQ(before, "none") << c.What;
        if (c.Unwritable) {
            EXPECT_EQ(host.FileName[0], '\0') << c.What;
            EXPECT_EQ(Lying(File(c.User)), "none") << c.What;
        } else {
            EXPECT_EQ(std::string(host.FileName.data()), File(c.User)) << c.What;
            ExpectTheSamplesTaskCalculated(Lying(File(c.User)), c.What);
            struct stat st {};
            ASSERT_EQ(stat(Folder(c.User).c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, c.User) << c.What;
            EXPECT_EQ(st.st_mode & 07777, 0700u) << c.What;
            ASSERT_EQ(stat(File(c.User).c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, c.User) << c.What;
            EXPECT_EQ(st.st_mode & 07777, 0600u) << c.What;
        }
        if (c.User != A) {
            EXPECT_EQ(Lying(File(A)), firstUsersFile) << c.What << ": the first user's file";
        }
        EXPECT_EQ(Lying("/tmp/zalbow.tas"), shared) << c.What << ": the name all users would share";
    }
}

} // namespace
