#pragma once
// The task file: the subject of the calculation, the geometry, strength and durability inputs
// and the load regimes as INI text (sections SubjectCalc, IniData, IniStrengthData,
// IniResourceData, IniRegimeData; CalcData belongs to the check calculation).
//
// Writing takes `Pair` (its SubjectCalc included) and the regime table. Reading gives a TaskFileData:
// every value the read sets, with the defaults of the keys a file lacks, in the form the windows
// take it. StoreTaskData puts the values that go straight into `Pair` there; the rest are the
// values of the geometry window's fields and the rows of the regime table. Neither operation
// touches DataLoading, NewCalc or the windows: that is the caller's part.

#include "calc/core/Array1.h"
#include "calc/core/GearPairData.h"
#include "calc/core/RegimeTable.h"
#include "support/core/WholeFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

// The lines of the subject text, one key each: broken at CR LF, a lone CR and a lone LF (an empty
// last line gives none), and a line longer than the reader takes broken at its last blank
// before that length (the blank dropped, as a memo's word wrap does) or, without one, at it.
std::vector<std::string> SubjectLines(std::string_view subject);

// The task's sections into `ini` (in memory): SubjectCalc and IniRegimeData erased and written
// anew, the other three key by key, CalcData untouched. Sets Pair.QuanRegime to the table's rows.
// Throws IniWriteError for a text with a line break.
void WriteTaskSections(IniFile& ini, const RegimeTable& regimes);

// Reads the file, writes the task's sections and replaces the file in one rename under the file's
// rule, so a failed write leaves the old file whole; a file that is there but cannot be read is
// never written over. Throws IniWriteError naming the file and the reason.
void WriteTaskFile(const std::string& fileName, const RegimeTable& regimes, FileRule rule = FileRule::FollowLinks);

// Degrees, minutes and seconds of the three whole-number edits of an angle, each within its
// edit's limits.
struct TaskAngle {
    int Deg = 0, Min = 0, Sec = 0;
    bool operator==(const TaskAngle&) const = default;
};

struct AngleLimits {
    int MinDeg = 0, MaxDeg = 0;
};
inline constexpr AngleLimits BetDegLimits{0, 70};  // edtBet_Deg
inline constexpr AngleLimits AlfDegLimits{10, 40}; // edtAlf_Deg
inline constexpr int MaxMinSec = 60;               // minutes and seconds: 0..60

// Decimal degrees into the three edits: 0.0001° added against a value a hair below a whole
// second, each part cut and held within its limits, the later parts from the held values.
TaskAngle SplitAngle(double degrees, AngleLimits limits);

// The cutter data of a gear cut by a shaper cutter.
struct TaskCutter {
    std::uint16_t Zo = 0; // Zo1/Zo2 (low 16 bits of the file's number), shown by viewZo1/viewZo2
    double Dao = 0, Fo = 0, Sno = 0;
    bool operator==(const TaskCutter&) const = default;
};

struct TaskCutting {
    std::uint8_t Kind = kpRack;       // KindOfProcess_g, and the item of cbKindOfProcess_g
    std::optional<TaskCutter> Cutter; // read for a shaper cutter; none: the gear keeps its cutter
    bool operator==(const TaskCutting&) const = default;
};

struct TaskFileData {
    // Why the file that is there could not be read (its values are then the defaults); empty
    // when it was read or is missing.
    std::string Unread;

    // SubjectCalc: the text of memoSubjectCalc and of Pair.SubjectCalc, each line followed by
    // CR LF.
    std::string SubjectCalc;

    // IniData. CalcVariant and Irn hold what `Pair` held at reading for a word the file spells
    // otherwise.
    std::uint8_t CalcVariant = 0;
    std::int32_t Z1 = 0, Z2 = 0;      // edtZ1, edtZ2
    std::string MnText;               // the text of cbMn
    double Mn = 0;                    // Pair.Mn; cbMn selects MnItemIndex(items, Mn)
    TaskAngle Bet, Alf;               // edtBet_Deg/_Min/_Sec, edtAlf_Deg/_Min/_Sec
    double Ha = 0, C = 0, Rof = 0;    // edtHa, edtC, edtRof
    double B1 = 0, B2 = 0;            // edtB1, edtB2
    std::string DegreeOfAccuracy_1, DegreeOfAccuracy_2; // texts of EditGearStep_1, EditGearStep_2
    // The fields of the variant read; a field without a value is not set.
    std::optional<double> X_1, X_2;   // edtX_1, edtX_2 (vcX)
    std::optional<double> Aw;         // edtAw (vcAw)
    std::optional<double> X_1e, X_2e; // edtX_1e, edtX_2e (vcAw)
    std::optional<double> Da1_s, Da2_s; // edtDa1_s, edtDa2_s (vcX, vcAw): limits 0..d + 0.0001
    std::optional<double> Da_1, Da_2; // edtDa_1, edtDa_2 (vcDa)
    double Dr1 = 0, Dr2 = 0;          // edtDr1, edtDr2
    TaskCutting Cutting_1, Cutting_2; // gear 2 is always cut by a shaper cutter

    // IniStrengthData, straight into `Pair`.
    std::int32_t Typ_Gear = 0;
    Array1<std::string, 2> Mater_Gears{};
    Array1<double, 2> Sigma_Hd{}, Sigma_Fd{};
    Array1<std::int32_t, 2> HRCHB{};
    double Th = 0, NVed = 0;

    // IniResourceData, straight into `Pair`; Irn is also the item of cbIrn, Z_Sun the value of
    // edtZ_Sun and N_Sat that of edtN_Sat (which holds it within 1..12).
    Array1<double, 2> Sigma_Hlim{}, Sigma_Flim{};
    double Base_Res = 0;
    std::string Measur_Res;
    std::int32_t Z_Sun = 0, N_Sat = 0;
    std::uint8_t Irn = 0;
    double Kkh = 0, Kkf = 0;
    Array1<double, 2> Sh{}, Sf{}, Mh{}, Mf{}, Zr{}, Nfo{};

    // IniRegimeData: the rows of the regime table in file order (QuanRegime of them, at most
    // RegimeTable::MaxRows), the four input fields of each set.
    RegimeTable Regimes;
};

// The task in `ini`; every key it lacks gives its default. Never fails.
TaskFileData ReadTaskSections(const IniFile& ini);
// The task in the file read under the rule; a missing or unreadable file gives the defaults.
TaskFileData ReadTaskData(const std::string& fileName, FileRule rule = FileRule::FollowLinks);

// Puts into `Pair` what the read sets there directly: the subject, the variant, Mn, the kinds of
// cutting and the cutter data read, the strength and durability inputs, and QuanRegime as the
// number of regime rows; also the tip diameters read and, for vcAw, the shifts of page 2, which
// the geometry window takes over only on entering page 2.
void StoreTaskData(const TaskFileData& task);

// The first of cbMn's items whose text, trimmed, reads as exactly `mn`; none when no item does
// (the selection then stays as it was).
std::optional<int> MnItemIndex(const std::vector<std::string>& items, double mn);
