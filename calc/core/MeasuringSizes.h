#pragma once
// Measuring sizes (steps 7, 8 and 9 of the check calculation): the base tangent length of each
// gear with its span count, and the size over rollers or balls of the pinion and between them
// of the internal gear, with the checks that they can be measured. They work on `Pair`.

#include "calc/core/CourseOfCalc.h"

// Base tangent length over n teeth of a gear with Z teeth and shift X.
double BaseTangentLength(double n, double z, double x);
// Start value of the span count; `alfx` receives the pressure angle when it is defined.
double StartSpanCount(double z, double x, double& alfx);

// Step 7: Zn1, W1, Row1, Roa1 (Wb1 helical); Flag_15, Flag_18. A span count that does not settle
// within 65535 passes ends with a CalcError (so does step 8).
void BaseTangent1(CheckRun& run);
// Step 8: Zn2, W2, Row2, Roa2 (Wb2 helical); Flag_16, Flag_19.
void BaseTangent2(CheckRun& run);
// Step 9: AlfD, Dd, Rom, Mr of both gears; Flag_3..Flag_8.
void RollerSizes(CheckRun& run);
