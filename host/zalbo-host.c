/* zalbo-host [--run] [task file]: a stand-in host. It loads libZalboW.so from its own folder
 * (the module folder) by path and calls PelloxRun_ZalboCalc with the task file name (none: the
 * temporary task file), or Run_ZalboCalc with --run, then prints what the module handed back. */

#define _GNU_SOURCE
#include "ZalboW.h"

#include <dlfcn.h>
#include <iconv.h>
#include <langinfo.h>
#include <limits.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The folder of this program, ending in "/". */
static int ProgramFolder(char* folder, size_t size)
{
    /* One byte is held back because readlink does not end its result with a zero. */
    ssize_t n = readlink("/proc/self/exe", folder, size - 1);
    if (n <= 0)
        return 0;
    folder[n] = '\0';
    char* slash = strrchr(folder, '/');
    if (!slash)
        return 0;
    /* Cutting after the slash keeps it: "/opt/z/zalbo-host" becomes "/opt/z/", ready for a file
       name to be appended. */
    slash[1] = '\0';
    return 1;
}

/* The module's Windows-1251 text in the terminal's character set; as it is when that fails. */
static void PrintText(const char* label, const char* text)
{
    if (!text) {
        printf("%s: (none)\n", label);
        return;
    }
    iconv_t cd = iconv_open(nl_langinfo(CODESET), "CP1251");
    if (cd != (iconv_t)-1) {
        size_t inLeft = strlen(text);
        /* Four bytes for each input byte cover the longest UTF-8 sequence, and one more holds the
           ending zero, which outLeft leaves out. */
        size_t outSize = inLeft * 4 + 1;
        char* out = malloc(outSize);
        char* in = (char*)text;
        char* at = out;
        size_t outLeft = outSize - 1;
        /* iconv moves `at` past the last byte written, which is where the zero belongs. A failed
           allocation or conversion falls through to printing the text unconverted. */
        if (out && iconv(cd, &in, &inLeft, &at, &outLeft) != (size_t)-1) {
            *at = '\0';
            printf("%s: %s\n", label, out);
            free(out);
            iconv_close(cd);
            return;
        }
        free(out);
        iconv_close(cd);
    }
    printf("%s: %s\n", label, text);
}

int main(int argc, char** argv)
{
    setlocale(LC_ALL, "");
    const int run = argc > 1 && strcmp(argv[1], "--run") == 0;
    /* With --run the task name would be argv[2], otherwise argv[1]; the same index serves the
       check for surplus arguments. */
    const int first = 1 + run;
    const char* task = argc > first ? argv[first] : "";
    /* An unknown option is caught here too, so a task file whose name starts with "--" has to be
       given with a path, such as "./--name". */
    if (argc > first + 1 || strncmp(task, "--", 2) == 0) {
        fprintf(stderr, "usage: zalbo-host [--run] [task file]\n");
        return 2;
    }
    if (run && *task) {
        fprintf(stderr, "zalbo-host: --run takes no task file: Run_ZalboCalc always uses the temporary task file\n");
        return 2;
    }
    /* The name and its zero must fit the buffer, so 259 bytes is the longest accepted; the strcpy
       further down relies on this. */
    if (strlen(task) >= ZALBOW_FILE_NAME_SIZE) {
        fprintf(stderr, "zalbo-host: the task file name is longer than %d bytes\n", ZALBOW_FILE_NAME_SIZE - 1);
        return 2;
    }

    char library[PATH_MAX];
    /* The size passed is smaller by the 13 bytes of the library name with its zero, so the strcat
       below always fits. */
    if (!ProgramFolder(library, sizeof library - sizeof "libZalboW.so")) {
        fprintf(stderr, "zalbo-host: cannot find its own folder\n");
        return 1;
    }
    strcat(library, "libZalboW.so");
    void* module = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        fprintf(stderr, "zalbo-host: %s\n", dlerror());
        return 1;
    }

    if (run) {
        Run_ZalboCalcFunc runCalc = (Run_ZalboCalcFunc)dlsym(module, "Run_ZalboCalc");
        if (!runCalc) {
            fprintf(stderr, "zalbo-host: %s\n", dlerror());
            return 1;
        }
        runCalc(0);
        printf("Run_ZalboCalc returned\n");
    } else {
        PelloxRun_ZalboCalcFunc calc = (PelloxRun_ZalboCalcFunc)dlsym(module, "PelloxRun_ZalboCalc");
        if (!calc) {
            fprintf(stderr, "zalbo-host: %s\n", dlerror());
            return 1;
        }
        char fileName[ZALBOW_FILE_NAME_SIZE] = {0};
        strcpy(fileName, task);
        /* Null to begin with, so a string the module does not supply is printed as "(none)". */
        const char* material1 = NULL;
        const char* material2 = NULL;
        uint8_t result = calc(0, fileName, &material1, &material2);
        printf("result: %u\n", (unsigned)result);
        printf("file name: %s\n", fileName);
        PrintText("material 1", material1);
        PrintText("material 2", material2);
    }
    /* Unloading comes after the printing, because the material strings belong to the module and
       their addresses may be invalid once it is gone. */
    dlclose(module);
    return 0;
}
