#pragma once
// The preliminary geometry of the pair, set up when the geometry window turns to its page 2, and
// the page-2 fields of shift coefficients and tip diameters that go with it. The window hands
// over the values of its page-2 fields in a Page2State, calls these routines, and writes the
// fields back (with their change handlers suspended): the routines themselves run the change
// handlers that the platform would start when a field's text changes. They read and write the
// shared `Pair`; none of them shows anything.
//
// A routine that meets an arithmetic fault or a value that is not finite ends with a CalcError and
// leaves `Pair` and the Page2State as they were. So does a ring-gear cutter whose engagement with
// the gear has no operating angle (the shift of the gear is too small for it): entering page 2
// lists it among its refusals, the page-2 routines end with it as a CalcError.

#include "support/core/NumEditModel.h"

#include <cstdint>
#include <string>
#include <vector>

enum class Page2Focus : std::uint8_t { Unchanged, X_1e, Da1_s };

struct Page2State {
    // Private fields of the geometry window: total shift coefficient, centre-distance shift
    // coefficient, equalising shift coefficient, and the equalising shift of the previous pass
    // of the tip-diameter iteration.
    double FXE = 0, FY = 0, FDy = 0, FDb1 = 0;
    NumEditModel XE;                // edtXE
    NumEditModel X_1e, X_2e;        // edtX_1e, edtX_2e
    NumEditModel Da1_, Da2_;        // edtDa1_, edtDa2_
    NumEditModel Da1_s, Da2_s;      // edtDa1_s, edtDa2_s (truncated tip diameters)
    bool ShiftsRed = false;         // font of edtX_1e and edtX_2e
    bool PanelXVisible = true;      // vgPanelX
    Page2Focus Focus = Page2Focus::Unchanged;
    bool WindowVisible = true;      // while loading, RecalcTipDiameters does nothing
    int TipPasses = 0;              // passes of the last tip-diameter iteration
};

// The iteration by tip diameters gives up after this many passes.
constexpr int MaxTipDiameterPasses = 1000;

// The refusals of data that cannot be calculated, translated and filled, in the order the window
// shows them. In variant vcDa the shift coefficients of the given tip diameters are stored in
// X1, X2 first.
std::vector<std::string> Page2Refusals();

// Entering page 2 (after the window has parsed both accuracy notations): the refusals, and when
// there is none the preliminary geometry of the variant and its tail. The result is the list of
// refusals; after a refusal of the entry test nothing but the X1, X2 it stored was changed, after
// a later one (the tip-diameter iteration that does not settle or settles on shifts the entry
// test refuses, a cutter that cannot cut the gear) nothing at all.
std::vector<std::string> EnterPage2(Page2State& s);

// TFormGeom.RecalcTipDiameters: the shift-dependent part after a change of a page-2 shift.
void RecalcTipDiameters(Page2State& s);
// edtX_1eChange, edtX_2eChange: keep X2 − X1 equal to FXE.
void X_1eChanged(Page2State& s);
void X_2eChanged(Page2State& s);
// sbCalcX1forX2Click, sbCalcX2forX1Click, miCalcXforStrengthClick.
void CalcX1forX2(Page2State& s);
void CalcX2forX1(Page2State& s);
void CalcXforStrength(Page2State& s);

// A shaper cutter: its shift coefficient from its normal tooth thickness, and the profile angle
// at its tip circle (the cutters of both gears, in the preliminary and the check calculation).
double CutterShift(double sno);
double CutterTipAngle(double zo, double dao, const char* what);

// The split of a total shift XE into X1 and X2 = XE + X1 by equal bending strength.
struct ShiftPair {
    double X1 = 0, X2 = 0;
};
ShiftPair EqualStrengthSplit(double xe);

// sbCalcAwClick: the reference centre distance (Z2 − Z1)·Mn/(2·cos β).
double ReferenceCentreDistance();
// sbCalcZ_SunClick: Z2 − 2·Z1 (zero or negative for a pair that cannot be a planetary stage).
std::int32_t SuggestedSunTeeth();
