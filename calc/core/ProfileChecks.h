#pragma once
// Root and base diameters, tip pressure angles, lower points of the active profiles, constant
// chords, undercut limit, and the interference and cutting checks of the tools (steps 4, 5, 6,
// 10 and 11 of the check calculation). They work on `Pair`.

#include "calc/core/CourseOfCalc.h"

// Step 4: Df1, from the rack or from the engagement with cutter 1. A cutter whose engagement
// with the pinion has no operating angle (the pinion's shift is too small for it) ends the
// calculation with a CalcError.
void RootDiameter1(CheckRun& run);
// Step 5: Db1 (run.Db1), Db2, Alfa1, Alfa2, Rop1, Rop2, Betb, Px.
void BaseCircles(CheckRun& run);
// Step 6: constant chords and their heights, Ros1, Ros2; Flag_1, Flag_2.
void ConstantChords(CheckRun& run);
// Step 10: Sn1, Sn2, Xmin1, Xmin2; Flag_9, Flag_10.
void UndercutLimit(CheckRun& run);
// Step 11: Rol1, Rol2 and the cutter limit points; Flag_11..Flag_14, Flag_20, Flag_21.
void ToolChecks(CheckRun& run);
