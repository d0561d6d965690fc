// The end-to-end tests: a GoogleTest host that loads libZalboW.so from DataDir by path and calls
// its entry points while the scripted user works the windows. Two modes:
//   acceptance_tests                        the test makes the QApplication, the module reuses it;
//   acceptance_tests --module-application   the module makes it, and the script starts from
//                                           Qt's pre-routine.

#include "HostModule.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    bool moduleApplication = false;
    for (int i = 1; i < argc; ++i)
        moduleApplication = moduleApplication || std::strcmp(argv[i], "--module-application") == 0;
    std::unique_ptr<QApplication> app;
    if (moduleApplication)
        InstallPreRoutine();
    else
        app = std::make_unique<QApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
