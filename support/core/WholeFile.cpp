#include "support/core/WholeFile.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name of our own beside the target, so that the rename stays within one file system.
int CreateTemporary(const std::string& target, std::string& tmpName)
{
    static std::atomic<unsigned> counter{0};
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpName = folder + ".zalbo-" + std::to_string(getpid()) + "-" +
                  std::to_string(counter++) + ".tmp";
        int fd = open(tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolderOf(const std::string& target)
{
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

WholeFileRead ReadWholeFile(const std::string& fileName, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    // Opening a FIFO without O_NONBLOCK waits for a writer; the type is known only after opening.
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? WholeFileRead::Missing : WholeFileRead::Failed;
    struct stat st {};
    WholeFileRead result = WholeFileRead::Done;
    if (fstat(fd, &st) != 0)
        result = WholeFileRead::Failed;
    else if (!S_ISREG(st.st_mode))
        result = WholeFileRead::NotRegular;
    else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        result = WholeFileRead::TooLarge;
    char buffer[65536];
    while (result == WholeFileRead::Done) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            result = n == 0 ? WholeFileRead::Done : WholeFileRead::Failed;
            break;
        }
        // A file may grow while it is read, and some report no size at all.
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size())
            result = WholeFileRead::TooLarge;
        else
            bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    if (result != WholeFileRead::Done)
        bytes.clear();
    return result;
}

std::string FileBehindLinks(const std::string& fileName)
{
    std::string target = fileName;
    if (char* real = realpath(fileName.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    return target;
}

bool ReplaceFile(const std::string& fileName, std::string_view bytes)
{
    const std::string target = FileBehindLinks(fileName);
    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    // The mode bits decide also for a user whom the system would let write the file anyway.
    if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                   access(target.c_str(), W_OK) != 0))
        return false;
    std::string tmpName;
    const int fd = CreateTemporary(target, tmpName);
    if (fd < 0)
        return false;
    bool ok = (!exists || fchmod(fd, st.st_mode & 07777) == 0) && WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tmpName.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(tmpName.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}
