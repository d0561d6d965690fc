/*
 * Builds the one QApplication on the first call; a later call finds qApp set and returns at once.
 */
#include "tests/gui/GuiApp.h"

#include "tests/gui/ModalDrivers.h"

#include "support/gui/FontSubstitution.h"
#include "support/gui/Help.h"

#include <QApplication>

// The font configuration library keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

void EnsureApplication()
{
    // Static because QApplication keeps using argc and argv for its whole life, long after this
    // call returns.
    static int argc = 1;
    static char name[] = "zalbo_window_tests";
    static char* argv[] = {name, nullptr};
    if (qApp)
        return;
    new QApplication(argc, argv);
    SubstituteFonts();
    HelpFile = ZALBO_DATADIR "Dentra.Hlp";
    InstallModalDrivers();
}
