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
#include "calc/core/GeomFields.h"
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
void WriteTaskData(const std::string& fileName, const RegimeTable& regimes, FileRule rule = FileRule::FollowLinks);

struct AngleLimits {
    int MinDeg = 0, MaxDeg = 0;
};
inline constexpr AngleLimits BetDegLimits{0, 70};  // edtBet_Deg
inline constexpr AngleLimits AlfDegLimits{10, 40}; // edtAlf_Deg
inline constexpr int MaxMinSec = 60;               // minutes and seconds: 0..60

// Decimal degrees into the three edits: 0.0001° added against a value a hair below a whole
// second, each part cut and held within its limits, the later parts from the held values.
GeomAngle SplitAngle(double degrees, AngleLimits limits);

// The task read: the geometry window's fields (the subject text among them, as Pair.SubjectCalc
// takes it), and what goes straight into `Pair`.
struct TaskFileData : GeomFields {
    // Why the file that is there could not be read (its values are then the defaults); empty
    // when it was read or is missing.
    std::string Unread;

    // IniData. CalcVariant holds what `Pair` held at reading for a word the file spells
    // otherwise. Of row 9 and page 2 the fields of the variant read have a value; the tip
    // diameters go in whatever limits page 2 holds.
    std::uint8_t CalcVariant = 0;

    // IniStrengthData, straight into `Pair`.
    std::int32_t Typ_Gear = 0;
    Array1<std::string, 2> Mater_Gears{};
    Array1<double, 2> Sigma_Hd{}, Sigma_Fd{};
    Array1<std::int32_t, 2> HRCHB{};
    double Th = 0, NVed = 0;

    // IniResourceData, straight into `Pair`, with the fields Z_Sun, N_Sat and Irn (which holds
    // what `Pair` held at reading for a word the file spells otherwise).
    Array1<double, 2> Sigma_Hlim{}, Sigma_Flim{};
    double Base_Res = 0;
    std::string Measur_Res;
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

// Puts into `Pair` what the read sets there directly: the subject, the variant, the kinds of
// cutting and the cutter data read, the strength and durability inputs, and QuanRegime as the
// number of regime rows; also the tip diameters read and, for vcAw, the shifts of page 2, which
// the geometry window takes over only on entering page 2. The other fields of page 1 (the
// module among them) reach `Pair` through the geometry window (ReadInputData).
void StoreTaskData(const TaskFileData& task);
