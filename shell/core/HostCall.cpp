/*
 * Converts between the host's raw buffers and the program's strings, and settles where the
 * temporary task file and the data folder are. The environment values and paths come in as
 * arguments, so those rules depend on nothing but their input. Material texts are composed in one
 * helper, fed either from the shared Pair or from a fresh record with defaults.
 */
#include "shell/core/HostCall.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "shell/core/TaskDefaults.h"
#include "support/core/StrUtils.h"

#include <cstring>

namespace {

std::string FolderOf(std::string_view path)
{
    // The slash is kept: "/opt/z/libZalboW.so" gives "/opt/z/", and a path without any slash gives
    // "/".
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string("/") : std::string(path.substr(0, slash + 1));
}

bool Unset(const char* variable) { return variable == nullptr || *variable == '\0'; }

// The gear's material record filled from its strength and durability inputs, as a string.
std::string ComposedMaterialText(const GearPairData& p, std::size_t gear)
{
    return MaterialToStr(MaterialRecord(p.Mater_Gears[gear], p.HRCHB[gear], 0, p.Sigma_Hd[gear], p.Sigma_Fd[gear],
                                        p.Sigma_Hlim[gear], p.Sigma_Flim[gear], p.Sh[gear], p.Sf[gear], p.Mf[gear]));
}

} // namespace

std::string HostTaskFileName(const char* buffer)
{
    if (buffer == nullptr)
        return {};
    // strnlen returns the limit itself when it meets no zero, which marks the buffer as
    // unterminated; the longest usable name is thus 259 bytes.
    const std::size_t length = strnlen(buffer, HostFileNameSize);
    if (length == HostFileNameSize)
        return {};
    std::string name(buffer, length);
    return IsEmptyStr(name, U" ") ? std::string() : name;
}

bool CopyHostFileName(char* buffer, std::string_view name)
{
    // A zero inside the name would make the host read a shorter one, so such a name is refused as
    // well.
    if (buffer == nullptr || name.size() >= HostFileNameSize || name.find('\0') != std::string_view::npos)
        return false;
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    return true;
}

TaskFileName TemporaryTaskFile(const char* temp, const char* tmpdir, const char* runtimeDir, unsigned user)
{
    const bool shared = !Unset(temp) || !Unset(tmpdir);
    std::string folder = !Unset(temp)         ? temp
                         : !Unset(tmpdir)     ? tmpdir
                         : !Unset(runtimeDir) ? runtimeDir
                                              : "/tmp/zalbow-" + std::to_string(user);
    // back() needs a non-empty string, which holds because empty variables were passed over in the
    // choice above.
    if (folder.back() != '/')
        folder += '/';
    return {folder + "zalbow.tas", shared ? FileRule::OwnFile : FileRule::OwnFileInPrivateFolder};
}

std::string ModuleDataDir(std::string_view modulePath, std::string_view programPath)
{
    // Only the last path component is compared, so the folder the module sits in does not matter.
    const std::size_t slash = modulePath.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? modulePath : modulePath.substr(slash + 1);
    return FolderOf(file == ModuleFileName ? modulePath : programPath);
}

std::string HostMaterialText(std::size_t gear)
{
    return MaterialFromLibrary[gear] ? MaterialStr[gear] : ComposedMaterialText(Pair, gear);
}

std::string NewTaskMaterialText(std::size_t gear)
{
    GearPairData p;
    // The local record is passed explicitly; without the argument the call would reset the shared
    // Pair.
    ResetInputDefaults(p);
    return ComposedMaterialText(p, gear);
}
