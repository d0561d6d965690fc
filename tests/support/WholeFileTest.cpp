// Every reader of a whole file takes regular files of a size fitting its kind and nothing else:
// no FIFO blocks it, no device or huge file fills the memory, and nothing it refuses is
// written over.
#include "support/core/IniFile.h"
#include "support/core/ReportEngine.h"
#include "support/core/WholeFile.h"
#include "support/core/brvTranslator.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class WholeFileTest : public testing::Test {
protected:
    std::string Path(const char* name) const { return (Folder / name).string(); }

    TempFolder Temp{"wholefile"};
    const fs::path Folder = Temp.Dir();
};

// While alive, opens and closes the FIFO's writing end whenever a reader waits at its other end,
// so that a reader that blocks on a FIFO reads an empty file instead of hanging the test.
class FifoWriter {
public:
    explicit FifoWriter(std::string path)
        : FThread([this, path = std::move(path)] {
              while (!FStop) {
                  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0)
                      close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~FifoWriter()
    {
        FStop = true;
        FThread.join();
    }

private:
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

std::string ReportErrorOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ReportError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(WholeFileTest, SpecialAndHugeFilesAreRefusedByEveryReader)
{
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    ASSERT_TRUE(fs::create_directory(Path("folder")));
    // Sparse, so that it takes no room: one byte beyond the largest limit of the readers.
    {
        std::ofstream(Path("huge")).put('[');
        fs::resize_file(Path("huge"), IniFile::MaxFileBytes + 1);
    }
    struct Case {
        const char* what;
        std::string name;
        const char* reason; // in the report layer's message
    };
    const Case cases[] = {
        {"FIFO", Path("fifo"), "это не обычный файл"},
        {"device", "/dev/zero", "это не обычный файл"},
        {"folder", Path("folder"), "это не обычный файл"},
        {"file beyond the limit", Path("huge"), "файл больше "},
    };
    const FifoWriter writer(Path("fifo"));
    for (const Case& c : cases) {
        ReportTemplate report;
        report.LoadFromText("kept");
        const std::string templateError = ReportErrorOf([&] { report.LoadFromFile(c.name); });
        EXPECT_EQ(templateError.find("Не удается прочитать шаблон отчета " + c.name), 0u) << c.what << ": " << templateError;
        EXPECT_NE(templateError.find(c.reason), std::string::npos) << c.what << ": " << templateError;
        EXPECT_EQ(report.Prepare(nullptr).Pages.at(0).Lines.at(0).Cells, std::vector<std::string>{"kept"}) << c.what;

        const std::string preparedError = ReportErrorOf([&] { LoadPreparedReport(c.name); });
        EXPECT_EQ(preparedError.find("Не удается прочитать файл отчета " + c.name), 0u) << c.what << ": " << preparedError;
        EXPECT_NE(preparedError.find(c.reason), std::string::npos) << c.what << ": " << preparedError;

        LoadDictionary(c.name);
        EXPECT_FALSE(DictLoaded()) << c.what;

        // A task file that cannot be read gives the defaults and is never written over.
        IniFile ini(c.name);
        EXPECT_EQ(ini.ReadString("IniData", "Z1", "default"), "default") << c.what;
        EXPECT_EQ(ini.Bytes(), "") << c.what;
        ini.WriteString("IniData", "Z1", "20");
        if (c.name.starts_with(Folder.string())) {
            EXPECT_THROW(ini.UpdateFile(), IniWriteError) << c.what;
        }
    }
    FreeDictionary();
    EXPECT_EQ(fs::status(Path("fifo")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    EXPECT_EQ(fs::file_size(Path("huge")), IniFile::MaxFileBytes + 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 3);
}

TEST_F(WholeFileTest, FilesUpToTheLimitAreReadWhole)
{
    const std::string bytes(1000, 'x');
    std::ofstream(Path("file"), std::ios::binary) << bytes;
    struct Case {
        std::size_t limit;
        WholeFileRead result;
        std::string content;
    };
    for (const Case& c : {Case{1000, WholeFileRead::Done, bytes}, Case{999, WholeFileRead::TooLarge, ""},
                          Case{0, WholeFileRead::TooLarge, ""}}) {
        std::string read = "stale";
        EXPECT_EQ(ReadWholeFile(Path("file"), c.limit, read), c.result) << c.limit;
        EXPECT_EQ(read, c.content) << c.limit;
    }
    std::string read = "stale";
    EXPECT_EQ(ReadWholeFile(Path("missing"), 1000, read), WholeFileRead::Missing);
    EXPECT_EQ(read, "");
    // A file of the system that reports no size is held to the limit while it is read.
    EXPECT_EQ(ReadWholeFile("/proc/self/maps", 10, read), WholeFileRead::TooLarge);
    EXPECT_EQ(ReadWholeFile("/proc/self/maps", 1 << 20, read), WholeFileRead::Done);
    EXPECT_FALSE(read.empty());
}

// What lies at a name: "none", "link", "FIFO", "folder", or a regular file's bytes.
std::string Lying(const std::string& name)
{
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0)
        return "none";
    if (S_ISLNK(st.st_mode))
        return "link";
    if (S_ISFIFO(st.st_mode))
        return "FIFO";
    if (S_ISDIR(st.st_mode))
        return "folder";
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fixed name in a folder others may write: only a regular file of the user's own is read or
// replaced, never one behind a link, and nothing else is even opened (no FIFO blocks); the new
// file is the user's alone, whatever mode the old one had.
TEST_F(WholeFileTest, UnderTheOwnFileRuleOnlyTheUsersRegularFileIsReadOrReplaced)
{
    const std::string elsewhere = Path("elsewhere.txt");
    std::ofstream(elsewhere) << "kept";
    const std::string name = Path("zalbow.tas");
    struct Case {
        const char* what;
        std::function<bool()> make; // false: cannot be made here
        WholeFileRead read;
        std::string reason; // of the read and of the refused write; empty: written
    };
    const Case cases[] = {
        {"no file", [] { return true; }, WholeFileRead::Missing, ""},
        {"the user's file, open to everyone",
         [&] {
             std::ofstream(name) << "old";
             fs::permissions(name, fs::perms(0666));
             return true;
         },
         WholeFileRead::Done, ""},
        {"a link to a file of the user's", [&] { return symlink(elsewhere.c_str(), name.c_str()) == 0; },
         WholeFileRead::NotRegular, "Это не файл"},
        {"a FIFO", [&] { return mkfifo(name.c_str(), 0666) == 0; }, WholeFileRead::NotRegular, "Это не файл"},
        {"a folder", [&] { return fs::create_directory(name); }, WholeFileRead::NotRegular, "Это не файл"},
        {"another user's file",
         [&] {
             std::ofstream(name) << "planted";
             fs::permissions(name, fs::perms(0666));
             return chown(name.c_str(), 65534, 65534) == 0;
         },
         WholeFileRead::Failed, "Файл принадлежит другому пользователю"},
    };
    for (const Case& c : cases) {
        fs::remove_all(name);
        // Giving a file to another user needs root.
        if (!c.make())
            continue;
        const std::string before = Lying(name);
        FolderFile file(name, FileRule::OwnFile);
        std::string bytes = "stale", reason = "stale";
        EXPECT_EQ(file.Read(1000, bytes, reason), c.read) << c.what;
        EXPECT_EQ(reason, c.read == WholeFileRead::Done || c.read == WholeFileRead::Missing ? "" : c.reason) << c.what;
        EXPECT_EQ(file.Replace("new", FolderFile::InPlace::WhenFolderRefuses), c.reason) << c.what;
        EXPECT_EQ(Lying(name), c.reason.empty() ? "new" : before) << c.what;
        if (c.reason.empty()) {
            EXPECT_EQ(fs::status(name).permissions(), fs::perms(0600)) << c.what;
        }
        EXPECT_EQ(Lying(elsewhere), "kept") << c.what;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 2);
}

// Without TEMP and TMPDIR the file lies in a folder of the user's own that no one else may
// enter, made so when missing (by a write, not by a read); any other folder there is never used.
TEST_F(WholeFileTest, APrivateFolderIsTheUsersOwnOrIsNotUsed)
{
    const std::string folder = Path("private");
    const std::string name = folder + "/zalbow.tas";
    const std::string notOwn = "Папка " + folder + " принадлежит другому пользователю или это не папка";
    struct Case {
        const char* what;
        std::function<bool()> make;
        std::string reason; // empty: written
    };
    const Case cases[] = {
        {"no folder", [] { return true; }, ""},
        {"the user's folder, closed to others", [&] { return mkdir(folder.c_str(), 0700) == 0; }, ""},
        {"the user's folder, open to others",
         [&] { return mkdir(folder.c_str(), 0700) == 0 && chmod(folder.c_str(), 0755) == 0; },
         "Папка " + folder + " открыта другим пользователям"},
        {"a link to a folder of the user's",
         [&] { return mkdir(Path("real").c_str(), 0700) == 0 && symlink(Path("real").c_str(), folder.c_str()) == 0; },
         notOwn},
        {"another user's folder",
         [&] { return mkdir(folder.c_str(), 0700) == 0 && chown(folder.c_str(), 65534, 65534) == 0; }, notOwn},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::remove_all(Path("real"));
        if (!c.make())
            continue;
        const bool existed = fs::exists(fs::symlink_status(folder));
        FolderFile reader(name, FileRule::OwnFileInPrivateFolder);
        std::string bytes, reason;
        EXPECT_EQ(reader.Read(1000, bytes, reason), existed && !c.reason.empty() ? WholeFileRead::Failed : WholeFileRead::Missing)
            << c.what;
        EXPECT_EQ(reason, existed ? c.reason : "") << c.what;
        EXPECT_EQ(fs::exists(fs::symlink_status(folder)), existed) << c.what << ": a read makes no folder";

        FolderFile writer(name, FileRule::OwnFileInPrivateFolder);
        EXPECT_EQ(writer.Replace("new", FolderFile::InPlace::Never), c.reason) << c.what;
        if (c.reason.empty()) {
            EXPECT_EQ(Lying(name), "new") << c.what;
            EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0700)) << c.what;
        } else {
            EXPECT_EQ(Lying(name), "none") << c.what;
            EXPECT_EQ(Lying(Path("real") + "/zalbow.tas"), "none") << c.what;
        }
    }
}

} // namespace
