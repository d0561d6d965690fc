#pragma once
// What the end-to-end tests share: the module loaded by path as a host loads it, the host's
// buffers, starting the scripted user in either mode, and the process's resident memory.

#include "host/ZalboW.h"

#include "ScriptedUser.h"

#include <array>
#include <string>

// The module from a file, loaded with dlopen and closed again with dlclose.
class HostModule {
public:
    explicit HostModule(const std::string& path = ZALBO_DATADIR "libZalboW.so");
    ~HostModule();
    HostModule(const HostModule&) = delete;
    HostModule& operator=(const HostModule&) = delete;

    PelloxRun_ZalboCalcFunc PelloxRun_ZalboCalc = nullptr;
    Run_ZalboCalcFunc Run_ZalboCalc = nullptr;

private:
    void* FHandle = nullptr;
};

// The host's FileName buffer holding `name`, and its two places for the material strings, set
// to a sentinel.
struct HostBuffers {
    explicit HostBuffers(const std::string& name);
    std::array<char, ZALBOW_FILE_NAME_SIZE> FileName{};
    const char* Material1;
    const char* Material2;
    static const char* const Sentinel;
};

// Starts the script at once when the application object exists; else the module is to make it,
// and the script starts from Qt's pre-routine as soon as it does.
void Install(ScriptedUser& user);
// Registers that pre-routine; the program calls it once, before any call of the module.
void InstallPreRoutine();

// The process's resident memory, in megabytes.
double ResidentMegabytes();

// The geometry of the task the main window holds calculated at once: the geometry button, page 2
// and "Расчет"; "Закончить расчеты" then closes the geometry window and the main window together.
void CalculateTheTaskRead(ScriptedUser& user);
// The sample task read through "Чтение" (the box that no default.zalbo_dat lies in DataDir
// answered) and calculated so.
void CalculateTheSample(ScriptedUser& user);
