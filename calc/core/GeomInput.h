#pragma once
// The inputs of the geometry window's page 1 as its fields hold them, how they go into the
// shared data, and the rule that opens page 2. The window reads every one of its fields into a
// GeomInput (what a new task shows there is GeomFields, GeomFields.h), stores it with
// StoreGeomInput and shows or hides page 2 by Page2Enabled; so both are testable without a
// window.

#include "calc/core/GearPairData.h"

#include <string>

struct GeomInput {
    double Z1 = 0, Z2 = 0;          // edtZ1, edtZ2 (whole numbers, as the fields read)
    std::string MnText;             // the text of cbMn
    double BetDeg = 0, BetMin = 0, BetSec = 0; // edtBet_Deg, edtBet_Min, edtBet_Sec
    double AlfDeg = 0, AlfMin = 0, AlfSec = 0; // edtAlf_Deg, edtAlf_Min, edtAlf_Sec
    double Ha = 0, C = 0, Rof = 0;
    double B1 = 0, B2 = 0;
    // Row 9: only the fields of the current variant are stored.
    double Aw = 0;                  // edtAw (vcAw)
    double X1 = 0, X2 = 0;          // edtX_1, edtX_2 (vcX)
    double Da1 = 0, Da2 = 0;        // edtDa_1, edtDa_2 (vcDa)
    double Dr1 = 0, Dr2 = 0;
    std::string KindOfProcess_1;    // the text of cbKindOfProcess_1
    int IrnIndex = 0;               // the item index of cbIrn
    double Z_Sun = 0, N_Sat = 0;

    bool operator==(const GeomInput&) const = default;
};

// An angle entered as degrees, minutes and seconds, in radians.
double DmsToRadians(double degrees, double minutes, double seconds);

// Copies page 1 into `Pair`: tooth counts rounded (a count the field's type cannot hold gives
// 0), the module read from its text (0 when it is no number), the angles in radians, row 9 by
// `CalcVariant`, the cutting of gear 1 by its text (rack only for the translated "рейка"),
// gear 2 always by a shaper cutter, the train kind when the index is 0 or 1, the sun's teeth
// and the number of planets. The cutter data are not page-1 fields and stay as they are.
void StoreGeomInput(const GeomInput& in);

// Page 2 is open exactly when the pair's inputs are complete: both tooth counts, the module,
// both face widths and both roller or ball diameters above 0, a cutter for gear 2, a sun gear
// for a planetary stage, each of the six angle fields within its limits (`anglesValid`), the
// centre distance in variant vcAw, both tip diameters in variant vcDa, and a cutter for each
// gear cut by a shaper cutter.
bool Page2Enabled(const GearPairData& p, bool anglesValid);
