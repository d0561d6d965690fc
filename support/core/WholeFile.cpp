/*
 * Reads whole files under a size limit and replaces files through a temporary one renamed over the
 * target. In FolderFile, OpenFolder splits the name and opens the folder once; Read and Replace
 * then reach the file through that descriptor and the name within it. Replace turns to
 * WriteInPlace when the folder refuses a new file and the caller permits it. ReadWholeFile takes a
 * path directly, without owner checks, and shares ReadOpen with Read. Failures travel as errno
 * values, which must be taken before another call can change them.
 */
#include "support/core/WholeFile.h"

#include "support/core/brvTranslator.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemText(int error) { return std::strerror(error); }

std::string OtherUsersFile() { return Translate("Файл принадлежит другому пользователю"); }

// A name of our own in the folder, so that the rename stays within one file system.
int CreateTemporary(int folder, std::string& tmpName, mode_t mode)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process number keeps processes apart and the atomic counter keeps threads and
        // successive calls apart; a leftover file of the same name only costs another attempt.
        tmpName = ".zalbo-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const int fd = openat(folder, tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name already taken is worth another try. Any other failure returns with errno
        // untouched, since Replace reads the reason from it.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// 0, or why the bytes could not all be written.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that takes nothing without reporting an error would otherwise repeat forever.
        if (n == 0)
            return EIO;
        // One write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// The content of an open file of status `st`; `error` holds the system's reason of a Failed read.
WholeFileRead ReadOpen(int fd, const struct stat& st, std::size_t maxBytes, std::string& bytes, int& error)
{
    if (!S_ISREG(st.st_mode))
        return WholeFileRead::NotRegular;
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return WholeFileRead::TooLarge;
    char buffer[65536];
    // `bytes` must be empty on entry. It never grows beyond `maxBytes`, so the subtraction below
    // cannot wrap: with a limit of 100 and 90 bytes held, a further 10 are taken and 11 give
    // TooLarge.
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            return WholeFileRead::Failed;
        }
        if (n == 0)
            return WholeFileRead::Done;
        // A file may grow while it is read, and some report no size at all.
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size())
            return WholeFileRead::TooLarge;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

std::string WholeFileReadText(WholeFileRead read)
{
    switch (read) {
    case WholeFileRead::Done: return {};
    case WholeFileRead::Missing: return Translate("Файл не найден");
    case WholeFileRead::NotRegular: return Translate("Это не файл");
    case WholeFileRead::TooLarge: return Translate("Файл слишком велик");
    // Failed, and any value outside the enumeration, gets the general text after the switch.
    case WholeFileRead::Failed: break;
    }
    return Translate("Файл не удается прочитать");
}

WholeFileRead ReadWholeFile(const std::string& fileName, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    // Opening a FIFO without O_NONBLOCK waits for a writer; the type is known only after opening.
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? WholeFileRead::Missing : WholeFileRead::Failed;
    struct stat st {};
    int error = 0;
    // ReadOpen relies on a filled `st`, so it runs only when fstat succeeded.
    const WholeFileRead result = fstat(fd, &st) != 0 ? WholeFileRead::Failed : ReadOpen(fd, st, maxBytes, bytes, error);
    close(fd);
    if (result != WholeFileRead::Done)
        bytes.clear();
    return result;
}

std::string FileBehindLinks(const std::string& fileName)
{
    std::string target = fileName;
    // With a null buffer realpath allocates the result by malloc, hence free. It fails for a file
    // that does not exist yet, and the name then stays as given.
    if (char* real = realpath(fileName.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    return target;
}

bool ReplaceFile(const std::string& fileName, std::string_view bytes)
{
    // Replace returns the reason of a failure, so an empty text means success.
    return FolderFile(fileName, FileRule::FollowLinks).Replace(bytes, FolderFile::InPlace::Never).empty();
}

FolderFile::FolderFile(std::string fileName, FileRule rule) : FFileName(std::move(fileName)), FRule(rule) {}

FolderFile::~FolderFile()
{
    if (FFolder >= 0)
        close(FFolder);
}

int FolderFile::OpenFolder(bool forWriting, std::string& reason)
{
    if (FFolder >= 0)
        return 0;
    // The names are worked out once. If opening the folder fails and is tried again later, the
    // same target is used and the link is not resolved a second time.
    if (FFolderName.empty()) {
        // A link of the user's choosing names the file behind it from the first step on; the
        // names of the other rules are never resolved.
        const std::string target = FRule == FileRule::FollowLinks ? FileBehindLinks(FFileName) : FFileName;
        // "/a/b.txt" gives folder "/a" and name "b.txt", "/b.txt" gives "/" and "b.txt", and a
        // bare "b.txt" gives "." and "b.txt".
        const std::size_t slash = target.rfind('/');
        FFolderName = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
        FName = target.substr(slash == std::string::npos ? 0 : slash + 1);
        struct stat st {};
        // lstat looks at the name as it was given, because the target has already been resolved
        // and no longer shows the link.
        FForeignLink = FRule == FileRule::FollowLinks && lstat(FFileName.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
                       st.st_uid != geteuid();
    }
    const bool privateFolder = FRule == FileRule::OwnFileInPrivateFolder;
    const auto folderIs = [this](const char* what) { return Translate("Папка") + " " + FFolderName + " " + Translate(what); };
    const char* const notOwn = "принадлежит другому пользователю или это не папка";
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (privateFolder ? O_NOFOLLOW : 0);
    int fd = open(FFolderName.c_str(), flags);
    // Only a write makes the missing folder; a read reports ENOENT. EEXIST means that someone made
    // it in between, so it is opened like any other and must pass the same checks below.
    if (fd < 0 && errno == ENOENT && privateFolder && forWriting &&
        (mkdir(FFolderName.c_str(), 0700) == 0 || errno == EEXIST))
        fd = open(FFolderName.c_str(), flags);
    if (fd < 0) {
        // Saved first, because lstat may overwrite errno.
        const int error = errno;
        struct stat st {};
        // Another user's folder is closed to this one: its owner is the reason.
        const bool foreign = error == EACCES && lstat(FFolderName.c_str(), &st) == 0 && st.st_uid != geteuid();
        reason = privateFolder && (error == ELOOP || error == ENOTDIR || foreign) ? folderIs(notOwn) : SystemText(error);
        return error;
    }
    // The check goes through the open descriptor, so it concerns the very folder that later steps
    // use, whatever the name leads to by then. Any permission bit for group or others refuses it.
    if (privateFolder) {
        struct stat st {};
        std::string refusal;
        if (fstat(fd, &st) != 0)
            refusal = SystemText(errno);
        else if (st.st_uid != geteuid())
            refusal = folderIs(notOwn);
        else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            refusal = folderIs("открыта другим пользователям");
        if (!refusal.empty()) {
            close(fd);
            reason = std::move(refusal);
            return EPERM;
        }
    }
    // Stored only after every check has passed, so a set FFolder means an accepted folder; from
    // here the destructor closes it.
    FFolder = fd;
    return 0;
}

WholeFileRead FolderFile::Read(std::size_t maxBytes, std::string& bytes, std::string& reason)
{
    bytes.clear();
    reason.clear();
    // A missing folder means a missing file, which is no failure, so the reason is cleared as
    // well.
    if (const int error = OpenFolder(false, reason); error != 0) {
        if (error != ENOENT)
            return WholeFileRead::Failed;
        reason.clear();
        return WholeFileRead::Missing;
    }
    const bool own = FRule != FileRule::FollowLinks;
    const auto refused = [&reason](WholeFileRead result, std::string why) {
        reason = std::move(why);
        return result;
    };
    // What the rule refuses, known before the file is opened, so that no device is opened at all,
    // and checked once more on what was opened.
    const auto check = [&](const struct stat& st) {
        if (!S_ISREG(st.st_mode))
            return refused(WholeFileRead::NotRegular, WholeFileReadText(WholeFileRead::NotRegular));
        if (own && st.st_uid != geteuid())
            return refused(WholeFileRead::Failed, OtherUsersFile());
        return WholeFileRead::Done;
    };
    struct stat st {};
    if (fstatat(FFolder, FName.c_str(), &st, own ? AT_SYMLINK_NOFOLLOW : 0) != 0)
        return errno == ENOENT ? WholeFileRead::Missing : refused(WholeFileRead::Failed, SystemText(errno));
    if (const WholeFileRead result = check(st); result != WholeFileRead::Done)
        return result;
    // The file may have been swapped since the check by name, so the flags still guard against
    // waiting on a FIFO and, for own files, against following a link.
    const int fd = openat(FFolder, FName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (own ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (errno == ENOENT)
            return WholeFileRead::Missing;
        // With O_NOFOLLOW, ELOOP says that the name has become a symbolic link.
        return errno == ELOOP ? refused(WholeFileRead::NotRegular, WholeFileReadText(WholeFileRead::NotRegular))
                              : refused(WholeFileRead::Failed, SystemText(errno));
    }
    int error = 0;
    // `st` is filled anew from the descriptor, and ReadOpen gets this status, not the one found by
    // name.
    WholeFileRead result = fstat(fd, &st) != 0 ? refused(WholeFileRead::Failed, SystemText(errno)) : check(st);
    if (result == WholeFileRead::Done) {
        result = ReadOpen(fd, st, maxBytes, bytes, error);
        if (result != WholeFileRead::Done)
            reason = result == WholeFileRead::Failed ? SystemText(error) : WholeFileReadText(result);
    }
    close(fd);
    if (result != WholeFileRead::Done)
        bytes.clear();
    return result;
}

std::string FolderFile::Replace(std::string_view bytes, InPlace inPlace)
{
    std::string reason;
    if (OpenFolder(true, reason) != 0)
        return reason;
    // OpenFolder sets this flag, so the test has to come after it.
    if (FForeignLink)
        return Translate("Это ссылка другого пользователя");
    const bool own = FRule != FileRule::FollowLinks;
    struct stat st {};
    const bool exists = fstatat(FFolder, FName.c_str(), &st, own ? AT_SYMLINK_NOFOLLOW : 0) == 0;
    // A missing file is fine, as it will be created; any other error leaves its state unknown and
    // stops here.
    if (!exists && errno != ENOENT)
        return SystemText(errno);
    // A rename needs rights on the folder only, not on the file it replaces, so the file's own
    // type, owner and write permission have to be tested here.
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return WholeFileReadText(WholeFileRead::NotRegular);
        if (own && st.st_uid != geteuid())
            return OtherUsersFile();
        // The mode bits decide also for a user whom the system would let write the file anyway.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return SystemText(EACCES);
        if (faccessat(FFolder, FName.c_str(), W_OK, 0) != 0)
            return SystemText(errno);
    }
    std::string tmpName;
    // For FollowLinks the umask reduces 0666 as for any new file, and an existing file's mode is
    // set afterwards. An own file is closed to others from its creation.
    const int fd = CreateTemporary(FFolder, tmpName, own ? 0600 : 0666);
    if (fd < 0) {
        const int error = errno;
        // Only an existing file qualifies, one that has passed the checks above; own files are
        // never written in place.
        if (exists && !own && inPlace == InPlace::WhenFolderRefuses && (error == EACCES || error == EPERM))
            return WriteInPlace(bytes);
        return SystemText(error);
    }
    // Another user's mode is never copied to the user's own file; the umask takes nothing from it.
    int error = (own || exists) && fchmod(fd, own ? 0600 : st.st_mode & 07777) != 0 ? errno : 0;
    // From here each step runs only if the earlier ones succeeded, and the first error is the one
    // reported.
    if (error == 0)
        error = WriteAll(fd, bytes);
    // The content must be on disk before the rename, or a crash could leave the name leading to an
    // incomplete file.
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    // The descriptor is closed in any case, but a failing close counts only when nothing failed
    // before it.
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && renameat(FFolder, tmpName.c_str(), FFolder, FName.c_str()) != 0)
        error = errno;
    if (error != 0) {
        // Reached also when the rename itself failed; the target has not been touched and only the
        // temporary file goes.
        unlinkat(FFolder, tmpName.c_str(), 0);
        return SystemText(error);
    }
    // Flushes the folder entry, so that the rename itself outlasts a crash. The new file is
    // already in place, so the result does not change the outcome.
    fsync(FFolder);
    return {};
}

std::string FolderFile::WriteInPlace(std::string_view bytes)
{
    // Read and write: the platform's own reservation, where the file system has none, reads the
    // blocks it may have to fill.
    const int fd = openat(FFolder, FName.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // The file is opened without O_TRUNC, so its old bytes are still there while the space is
    // reserved.
    if (fd < 0)
        return SystemText(errno);
    const auto size = static_cast<off_t>(bytes.size());
    struct stat st {};
    int error = fstat(fd, &st) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(st.st_mode)) {
        close(fd);
        return WholeFileReadText(WholeFileRead::NotRegular);
    }
    // posix_fallocate returns the error number itself instead of setting errno, and rejects a
    // length of zero, hence the test of the size.
    if (error == 0 && size > 0)
        error = posix_fallocate(fd, 0, size);
    if (error == 0)
        error = WriteAll(fd, bytes);
    // Neither the reservation nor the writing shortens a file: 60 bytes written over 100 leave 40
    // old ones, which are cut here. For empty content this step alone empties the file.
    if (error == 0 && ftruncate(fd, size) != 0)
        error = errno;
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    return error != 0 ? SystemText(error) : std::string();
}
