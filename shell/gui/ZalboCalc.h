#pragma once
// The module's outer edge: the library's start and end and the work of its two entry points
// (shell/gui/ZalboW.cpp exports them from libZalboW.so). Everything runs on the calling
// thread; no C++ exception leaves these functions.

#include <cstdint>
#include <string>

class QApplication;

// At load: DataDir from the module's file (ModuleDataDir), the dictionary "PelloxPlus.Dic" of
// DataDir, and MsgCaption translated.
void LibraryStart(const std::string& modulePath, const std::string& programPath);
// At unload (which, the library being linked with -z nodelete, is at process exit): the
// dictionary freed.
void LibraryEnd();

// Whether a display can be had: one of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set and
// not empty. Without one, Qt would end the host's process while making the application object.
bool DisplayAvailable(const char* display, const char* waylandDisplay, const char* platform);

// The application object of the calls: the host's QApplication, or one the module makes with
// fixed arguments on first need and keeps to the end of the process, when it is deleted if no
// window is left. Null, with one line on standard error, when none can be had: no display, or a
// host whose application object is not a QApplication or lives on another thread.
QApplication* ModuleApplication();

// PelloxRun_ZalboCalc: reads the task file named in the host's buffer (or takes the temporary
// task file), shows the main window until it closes, and returns whether a geometry check
// calculation was completed, copying the task file's name back when it was and the name fits.
// Each gear's material string goes to *material1 and *material2 (null pointers are skipped).
std::uint8_t PelloxRunZalboCalc(std::uintptr_t hostWnd, char* fileName, const char** material1,
                                const char** material2) noexcept;
// Run_ZalboCalc: the temporary task file, never read; the task is not written back to it.
void RunZalboCalc(std::uintptr_t hostWnd) noexcept;
