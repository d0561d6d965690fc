#pragma once
// The forms and the slide name Windows fonts that Linux machines lack. DejaVu families stand in
// for them, the same on every machine the module is built for: DejaVu Sans for the form font
// "MS Sans Serif", DejaVu Sans for "GOST type A" and "Symbol type A" (which the slide asks for in
// italic, so they show as DejaVu Sans Oblique), DejaVu Sans Mono for "Courier New", DejaVu Serif
// for "Times New Roman" (the main window's title label).
//
// Every window and test program calls it once its application object exists; later calls do
// nothing.

void SubstituteFonts();
