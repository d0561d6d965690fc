#pragma once
// The geometry check calculation, the geometry window's main command without its window: it
// completes the geometry of the pair in `Pair`, computes the measuring sizes, runs every check,
// looks up the tolerances and gives the course of calculation. The window copies the page-2
// fields into CheckPage2, lists the lines (red when a check failed, black otherwise), enables
// its report and close items and tells the main window, which finishes the calculation with its
// task file (FinishCheckCalculation).

#include "calc/core/CourseOfCalc.h"
#include "support/core/WholeFile.h"

#include <functional>
#include <string>
#include <vector>

class IniFile;

// The page-2 values the calculation reads.
struct CheckPage2 {
    std::string EditGearStep_1 = "7-C", EditGearStep_2 = "7-C"; // accuracy notations
    double X1e = 0, X2e = 0;                                    // edtX_1e, edtX_2e (variant vcAw)
    double Da1s = 0, Da2s = 0;                                  // edtDa1_s, edtDa2_s (vcAw, vcX)
};

struct CheckResult {
    std::vector<CourseLine> Lines; // never empty: 65170 (code 0) when every check passed
    bool Failed = false;           // some check failed: the list is shown in red
    bool AccuracyValid1 = false, AccuracyValid2 = false;
    double Db1 = 0;                // base diameter of gear 1, the window's FDb1
};

// Steps 1 to 19 on `Pair`. An arithmetic fault, a value that is not finite, a pinion's cutter that
// cannot cut it, a roller or ball that cannot touch the flanks (no measuring size) or a damaged
// table ends it with a CalcError and `Pair` as it was before the call.
CheckResult CheckCalculation(const CheckPage2& page2);

// Steps 21 and 22 without the main window: the task file anew with section CalcData and the
// sections `addSections` writes (the task writer, when the module runs for the host), replaced
// in one rename under the file's rule; then CalcStage := 1. A failed write throws IniWriteError,
// keeps the old file and leaves CalcStage as it was.
void FinishCheckCalculation(const std::string& taskFile, const std::function<void(IniFile&)>& addSections = {},
                            FileRule rule = FileRule::FollowLinks);
