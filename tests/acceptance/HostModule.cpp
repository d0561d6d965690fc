#include "HostModule.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

ScriptedUser* Pending = nullptr;

void StartPending()
{
    if (Pending)
        Pending->Start();
    Pending = nullptr;
}

} // namespace

HostModule::HostModule(const std::string& path) : FHandle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!FHandle) {
        ADD_FAILURE() << dlerror();
        return;
    }
    PelloxRun_ZalboCalc = reinterpret_cast<PelloxRun_ZalboCalcFunc>(dlsym(FHandle, "PelloxRun_ZalboCalc"));
    Run_ZalboCalc = reinterpret_cast<Run_ZalboCalcFunc>(dlsym(FHandle, "Run_ZalboCalc"));
    EXPECT_NE(PelloxRun_ZalboCalc, nullptr);
    EXPECT_NE(Run_ZalboCalc, nullptr);
}

HostModule::~HostModule()
{
    if (FHandle)
        dlclose(FHandle);
}

const char* const HostBuffers::Sentinel = "sentinel";

HostBuffers::HostBuffers(const std::string& name) : Material1(Sentinel), Material2(Sentinel)
{
    std::memcpy(FileName.data(), name.data(), std::min(name.size(), FileName.size() - 1));
}

void Install(ScriptedUser& user)
{
    if (QCoreApplication::instance())
        user.Start();
    else
        Pending = &user;
}

void InstallPreRoutine() { qAddPreRoutine(StartPending); }

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kilobytes = 0;
            fields >> kilobytes;
            return kilobytes / 1024;
        }
    return 0;
}
