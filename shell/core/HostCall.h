#pragma once
// What an entry-point call takes from the host and hands back, without windows: the task file
// name in the host's buffer, the temporary task file, the module folder, and each gear's
// material string. File names are bytes, passed to the file system as the host gave them.

#include "support/core/WholeFile.h"

#include <cstddef>
#include <string>
#include <string_view>

// The host's FileName buffer holds this many bytes, its terminating zero included.
inline constexpr std::size_t HostFileNameSize = 260;

// The name in the host's buffer, up to its zero within HostFileNameSize bytes (never read
// beyond them). A null buffer, one without a zero there, and a name of blanks only are blank:
// the result is then empty.
std::string HostTaskFileName(const char* buffer);

// Copies the name and its zero into the host's buffer when both fit; false, with the buffer
// untouched, when they do not or the buffer is null.
bool CopyHostFileName(char* buffer, std::string_view name);

// A task file's name and whose file the name may lead to.
struct TaskFileName {
    std::string Name;
    FileRule Rule = FileRule::FollowLinks;
};

// The temporary task file, "zalbow.tas" (after one "/" when the folder ends in none), the user's
// own file: in the folder named by TEMP, else by TMPDIR (an empty variable counts as unset),
// which other users may share; without either, in the user's private folder, which must be the
// user's own and closed to others: the folder named by XDG_RUNTIME_DIR, else "/tmp/zalbow-"
// followed by the user's id (made when missing). A host finds the file only by this rule.
TaskFileName TemporaryTaskFile(const char* temp, const char* tmpdir, const char* runtimeDir, unsigned user);

// The module's file name as the platform loads it.
inline constexpr const char* ModuleFileName = "libZalboW.so";

// DataDir: the folder of the module file, ending in "/", when the file bears the module's name;
// loaded under another name, the folder of the host program.
std::string ModuleDataDir(std::string_view modulePath, std::string_view programPath);

// The material string of gear 1 or 2 handed to the host (UTF-8): the material library's answer
// when the gear's material was taken from it in this call, else one composed from the gear's
// strength and durability inputs, with material kind 0.
std::string HostMaterialText(std::size_t gear);
// The material string of gear 1 or 2 of a new task (its defaults, material kind 0), composed
// without the shared data, so that any thread may ask for it while a call runs.
std::string NewTaskMaterialText(std::size_t gear);
