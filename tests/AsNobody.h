#pragma once
// While alive, the file accesses of this thread are checked as those of the user "nobody", whom
// the folder and its files are given to; a process that is not root is bound by modes already.
// So a test can make a file or folder that its own process may not write, also as root.

#include <filesystem>
#include <sys/fsuid.h>
#include <unistd.h>

class AsNobody {
public:
    static constexpr uid_t Nobody = 65534;
    explicit AsNobody(const std::filesystem::path& folder)
    {
        if (geteuid() != 0)
            return;
        if (chown(folder.c_str(), Nobody, Nobody) != 0)
            return;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (chown(entry.path().c_str(), Nobody, Nobody) != 0)
                return;
        setfsuid(Nobody);
        FSwitched = true;
    }
    ~AsNobody()
    {
        if (FSwitched)
            setfsuid(0);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

    bool BoundByModes() const { return geteuid() != 0 || setfsuid(uid_t(-1)) == int(Nobody); }

private:
    bool FSwitched = false;
};
