#pragma once
// The fields of the geometry window as plain data: what the window shows when it is handed them
// (TFormGeom::ShowFields). The initialisers are the fields of a new task; the task file's reader
// gives those of a file (shell/core/TaskFile.h). A field without a value is left as the window
// holds it. Page 1 comes back from the window the other way, as a GeomInput (GeomInput.h).

#include "calc/core/GearPairData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Degrees, minutes and seconds of the three whole-number edits of an angle.
struct GeomAngle {
    int Deg = 0, Min = 0, Sec = 0;
    bool operator==(const GeomAngle&) const = default;
};

// The cutter data of a gear cut by a shaper cutter; the window shows its Zo.
struct GearCutter {
    std::uint16_t Zo = 0;
    double Dao = 0, Fo = 0, Sno = 0;
    bool operator==(const GearCutter&) const = default;
};

struct GearCutting {
    std::uint8_t Kind = kpRack;       // KindOfProcess_g, and the item of cbKindOfProcess_g
    std::optional<GearCutter> Cutter; // none: the gear keeps its cutter, viewZo1/viewZo2 what it shows
    bool operator==(const GearCutting&) const = default;
};

struct GeomFields {
    std::string SubjectCalc;                     // memoSubjectCalc, each line followed by CR LF
    std::int32_t Z1 = 0, Z2 = 0;                 // edtZ1, edtZ2
    std::string MnText = "2.000";                // the text of cbMn, which selects the item of Mn()
    GeomAngle Bet{0, 0, 0}, Alf{20, 0, 0};       // edtBet_Deg/_Min/_Sec, edtAlf_Deg/_Min/_Sec
    double Ha = 1, C = 0.25, Rof = 0.38;         // edtHa, edtC, edtRof
    double B1 = 0, B2 = 0;                       // edtB1, edtB2
    std::string DegreeOfAccuracy_1 = "7-C", DegreeOfAccuracy_2 = "7-C"; // EditGearStep_1, EditGearStep_2
    // Row 9, and the shifts and tip diameters of page 2; a task file gives those of its variant.
    std::optional<double> X_1 = 0, X_2 = 0;      // edtX_1, edtX_2 (vcX)
    std::optional<double> Aw = 0;                // edtAw (vcAw)
    std::optional<double> X_1e = 0, X_2e = 0;    // edtX_1e, edtX_2e (vcAw)
    std::optional<double> Da1_s = 0, Da2_s = 0;  // edtDa1_s, edtDa2_s (vcX, vcAw)
    std::optional<double> Da_1 = 0, Da_2 = 0;    // edtDa_1, edtDa_2 (vcDa)
    double Dr1 = 0, Dr2 = 0;                     // edtDr1, edtDr2
    // Gear 2 is always cut by a shaper cutter. A new task shows 0 in viewZo2 and keeps the cutter
    // data of `Pair`, and leaves viewZo1 as it is.
    GearCutting Cutting_1{kpRack, std::nullopt}, Cutting_2{kpGearShaperCutter, GearCutter{}};
    std::optional<std::uint8_t> Irn;             // cbIrn, for irSimple and irPlanetar; a new task leaves it
    std::int32_t Z_Sun = 0, N_Sat = 1;           // edtZ_Sun, edtN_Sat (which holds it within 1..12)

    // The truncated tip diameters go in whatever limits the previous pair's page 2 left on their
    // fields (a task file's values); else the fields hold them within those limits.
    bool TipDiametersFree = false;
    // The course of calculation of the last check is emptied (a new task).
    bool CourseEmptied = true;

    // The module the text reads as (0 when it is no number).
    double Mn() const;
};

// The first of cbMn's items whose text, trimmed, reads as exactly `mn`; none when no item does
// (the selection then stays as it was).
std::optional<int> MnItemIndex(const std::vector<std::string>& items, double mn);
