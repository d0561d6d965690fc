#include "support/core/WholeFile.h"

#include <atomic>
#include <cerrno>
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

bool ReadWholeFile(const std::string& fileName, std::string& bytes)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return ok;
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
