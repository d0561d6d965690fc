// libZalboW.so: the two entry points for hosts (host/ZalboW.h), and the library's start and end.
// Only the entry points are exported (ZalboW.map).

#include "host/ZalboW.h"
#include "shell/gui/ZalboCalc.h"
#include "support/core/WholeFile.h"

#include <dlfcn.h>

namespace {

// Made by the start and destroyed at process exit before every global of the library (whose
// constructors ran before it) and before Qt's own (the library being linked with -z nodelete,
// it stays loaded to the end).
struct Library {
    Library()
    {
        Dl_info self{};
        const char* file = dladdr(reinterpret_cast<void*>(&PelloxRun_ZalboCalc), &self) != 0 ? self.dli_fname : nullptr;
        LibraryStart(FileBehindLinks(file != nullptr ? file : ""), FileBehindLinks("/proc/self/exe"));
    }
    ~Library() { LibraryEnd(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

__attribute__((constructor)) void Attach()
{
    static Library library;
}

} // namespace

extern "C" uint8_t PelloxRun_ZalboCalc(uintptr_t HostWnd, char* FileName, const char** Material1,
                                       const char** Material2)
{
    return PelloxRunZalboCalc(HostWnd, FileName, Material1, Material2);
}

extern "C" void Run_ZalboCalc(uintptr_t HostWnd) { RunZalboCalc(HostWnd); }
