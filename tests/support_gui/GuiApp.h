#pragma once
// The one application object of the window tests, made on first need and kept to the end.

#include <QApplication>

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "support_gui_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);
}
