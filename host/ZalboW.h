/* The module's two entry points, for a host that loads libZalboW.so (dlopen and dlsym, or by
 * linking). Both run on the calling thread and return when the user closes the main window.
 *
 * HostWnd: the host's native window id, or 0; the module's windows are transient for it.
 * FileName: the host's buffer of ZALBOW_FILE_NAME_SIZE bytes with the task file name, ended by a
 * zero within them; a null, blank or unterminated buffer names the temporary task file
 * "zalbow.tas" in $TEMP, else in $TMPDIR; with neither set, in the user's private folder:
 * $XDG_RUNTIME_DIR, else "/tmp/zalbow-" and the user's id (mode 0700, made when missing). Only a
 * regular file of the user's own is used under that name. After a completed geometry calculation
 * the name of the task file used is copied back with its zero; after any other end the buffer
 * is left as it was.
 * Material1, Material2: where the module stores the address of each gear's material string
 * (Windows-1251, zero-terminated), valid until the next call; a null pointer is skipped.
 * Result: 1 when a geometry calculation was completed (and its file name copied back), else 0. */
#ifndef ZALBOW_H
#define ZALBOW_H

#include <stdint.h>

#define ZALBOW_FILE_NAME_SIZE 260

#ifdef __cplusplus
extern "C" {
#endif

uint8_t PelloxRun_ZalboCalc(uintptr_t HostWnd, char* FileName, const char** Material1, const char** Material2);
void Run_ZalboCalc(uintptr_t HostWnd);

typedef uint8_t (*PelloxRun_ZalboCalcFunc)(uintptr_t, char*, const char**, const char**);
typedef void (*Run_ZalboCalcFunc)(uintptr_t);

#ifdef __cplusplus
}
#endif

#endif
