#pragma once
// The one set of shared gear-pair data the whole module works on: inputs, geometry results,
// strength and durability inputs and results, and the state of the run. Every part reads and
// writes the fields of `Pair` directly. Texts are UTF-8.

#include "calc/core/Array1.h"
#include "support/core/MsgCaption.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the pair is fixed (field CalcVariant).
enum : std::uint8_t { vcAw = 0, vcX = 1, vcDa = 2 };
// How a gear is cut (fields KindOfProcess_1, KindOfProcess_2).
enum : std::uint8_t { kpRack = 0, kpGearShaperCutter = 1 };
// Kind of train (field Irn).
enum : std::uint8_t { irSimple = 0, irPlanetar = 1 };

// Words of the enumerations in the task file; the reader compares them exactly.
std::string_view CalcVariantText(std::uint8_t value);
std::string_view KindOfProcessText(std::uint8_t value);
std::string_view IrnText(std::uint8_t value);
std::optional<std::uint8_t> CalcVariantFromText(std::string_view text);
std::optional<std::uint8_t> KindOfProcessFromText(std::string_view text);
std::optional<std::uint8_t> IrnFromText(std::string_view text);

// The parsed accuracy notation of one gear, such as "7-C".
struct AccuracyRec {
    std::uint16_t Kin = 0;     // kinematic accuracy grade, 3..12
    std::uint16_t Smooth = 0;  // smoothness grade, 3..12
    std::uint16_t Contact = 0; // contact grade, 3..12
    char Sopr = 0;             // mating type: H E D C B A
    char Dop = 0;              // kind of backlash tolerance: h d c b a x y z
    bool operator==(const AccuracyRec&) const = default;
};

// The tolerances of one gear, as bits of NotStandardised1 and NotStandardised2.
enum : std::uint16_t {
    tolFr = 1 << 0,
    tolFvw = 1 << 1,
    tolFi = 1 << 2,
    tolfpt = 1 << 3,
    tolff = 1 << 4,
    tolfi = 1 << 5,
    tolFb = 1 << 6,
    tolAwDevLow = 1 << 7,
    tolEWs = 1 << 8,
    tolTWm = 1 << 9,
};

constexpr int MaxRegimes = 40;
constexpr int CheckFlagCount = 26;

struct GearPairData {
    // Group 1: geometry inputs and run settings.
    std::uint16_t Z1 = 0, Z2 = 0;
    double Mn = 0;   // normal module, mm
    double Alfn = 0; // normal profile angle of the basic rack, rad
    double Betn = 0; // helix angle, rad
    double Ha = 0, C = 0, Rof = 0; // basic rack: addendum, clearance, fillet radius coefficients
    double X1 = 0, X2 = 0;         // profile shift coefficients
    double Dr1 = 0, Dr2 = 0;       // measuring roller or ball diameters, mm
    double Aw = 0;                 // centre distance, mm
    double B1 = 0, B2 = 0;         // face widths, mm
    std::uint8_t KindOfProcess_1 = 0, KindOfProcess_2 = 0;
    double Da1 = 0, Da2 = 0;       // tip diameters, mm
    std::string DataDir;           // folder of the module, ending in "/"
    std::uint8_t CalcVariant = 0;
    bool NewCalc = false;

    // Group 2: geometry results (the cutter data Zo1..Sno2 are inputs kept among them).
    double Alftw = 0, Betb = 0, EpsAlf = 0, EpsBet = 0, Epsv = 0;
    double Dw1 = 0, Dw2 = 0, Alft = 0, D1 = 0, D2 = 0, Df1 = 0, Df2 = 0;
    double InvTarget = 0; // target of the inverse-involute solve
    double RefCentreDist = 0, U = 0;
    std::uint16_t Zo1 = 0, Zo2 = 0;
    double Dao1 = 0, Fo1 = 0, Sno1 = 0, Xo1 = 0;
    double Dao2 = 0, Fo2 = 0, Sno2 = 0, Xo2 = 0;
    double Alftw01 = 0, Alfa01 = 0, Aw01 = 0;
    double Alftw02 = 0, Alfa02 = 0, Aw02 = 0;
    double Db2 = 0, Alfa1 = 0, Alfa2 = 0, Rop1 = 0, Rop2 = 0, Px = 0;
    double k2 = 0, dy02 = 0, y02 = 0;
    double S_c1 = 0, S_c2 = 0, H_c1 = 0, H_c2 = 0, Ros1 = 0, Ros2 = 0;
    double Zn1 = 0, Alfx1 = 0, Zn2 = 0, Alfx2 = 0;
    Array1<bool, CheckFlagCount> CheckFlags{};
    std::uint16_t WSettled = 0;
    double W1 = 0, Row1 = 0, Roa1 = 0, W2 = 0, Row2 = 0, Roa2 = 0, Wb1 = 0, Wb2 = 0;
    double AlfD1 = 0, AlfD2 = 0, Dd1 = 0, Dd2 = 0, Rom1 = 0, Rom2 = 0, Mr1 = 0, Mr2 = 0;
    double Sn1 = 0, Sn2 = 0, Xmin1 = 0, Xmin2 = 0, Rol1 = 0, Rol2 = 0;
    double CutLimRho1 = 0, CutLimRho2 = 0, CutLimTan1 = 0, CutLimTan2 = 0;
    double CutLimR1 = 0, CutLimR2 = 0;
    double bw = 0, Beta_a1 = 0, Beta_a2 = 0, Sna1 = 0, Sna2 = 0;

    // Group 3: accuracy, data file and tolerances (tolerances in mm).
    std::string DataFileName;
    std::string DegreeOfAccuracy_1, DegreeOfAccuracy_2;
    AccuracyRec Accuracy_1{}, Accuracy_2{};
    double Fr1 = 0, Fr2 = 0, fi__1 = 0, fi__2 = 0, AwDevLow1 = 0, AwDevLow2 = 0;
    double EWs1 = 0, EWs2 = 0, TWm1 = 0, TWm2 = 0, Fvw1 = 0, Fvw2 = 0, Fi_1 = 0, Fi_2 = 0;
    double fpt1 = 0, fpt2 = 0, ff1 = 0, ff2 = 0, Fb1 = 0, Fb2 = 0;
    // The tolerances the tables give no value for (not standardised); their fields hold 0.
    std::uint16_t NotStandardised1 = 0, NotStandardised2 = 0;

    // Group 4: subject text and loading guard.
    std::string SubjectCalc;
    bool DataLoading = false;

    // Group 5: strength inputs, factors and results.
    double Th = 0;   // design torque on gear 1, N·m
    double NVed = 0; // speed of the driving gear, rpm
    Array1<std::string, 2> Mater_Gears{};
    Array1<double, 2> Sigma_Hd{}, Sigma_Fd{};
    Array1<std::int32_t, 2> HRCHB{}, HRC{}, HB{};
    std::int32_t Typ_Gear = 0;
    double ZH = 0, ZEps = 0, DeltaH = 0, YMul = 0, DeltaF = 0, YBet = 0, ZE = 0;
    double KHalf = 0, KFalf = 0, YDelta = 0;
    Array1<double, 2> ZX{}, YX{}, YF{};
    double Akhb = 0, Akfb = 0, Wmax = 0, G0 = 0;
    double V = 0, Fht = 0, Whv = 0, KHvTerm = 0, Akhv = 0, Wht = 0, Sighr = 0;
    double Wfv = 0, KFvTerm = 0, Akfv = 0, Fft = 0, Wfpt = 0;
    Array1<double, 2> Akhp{}, Sigfp{}, Akfp{};

    // Group 6: durability inputs, load regimes, results and run stage.
    double Kkh = 0, Kkf = 0;
    Array1<double, 2> Sh{}, Sf{}, Mh{}, Mf{}, Zr{}, Nfo{};
    Array1<double, 2> Sigma_Hlim{}, Sigma_Flim{};
    std::int32_t QuanRegime = 0;
    double Base_Res = 0;
    std::string Measur_Res;
    std::int32_t N_Sat = 0, Z_Sun = 0;
    std::uint8_t Irn = 0;
    Array1<double, MaxRegimes> Th_k{}, Th_i{}, Nved{}, QuanCycle{};
    Array1<double, 2> ANho{}, Lh{}, Lf{};
    std::uint8_t CalcStage = 0;

    bool operator==(const GearPairData&) const = default;
};

// The one instance, alive for the life of the library.
extern GearPairData Pair;

// DataLoading of `Pair` set while the scope lives and cleared when it ends, also when an exception
// ends it: the windows' change handlers leave the data alone while the program writes the fields
// itself or a task file is read or written. Scopes do not nest.
class DataLoadingScope {
public:
    DataLoadingScope() { Pair.DataLoading = true; }
    ~DataLoadingScope() { Pair.DataLoading = false; }
    DataLoadingScope(const DataLoadingScope&) = delete;
    DataLoadingScope& operator=(const DataLoadingScope&) = delete;
};


// Back to the state of a freshly loaded library (for tests and for the library's start).
void ResetGearPairData();

// The name of the first real number of the geometry in `Pair` (inputs, results, tolerances) that
// is not finite; null when every one is. A calculation checks them before it keeps its results.
const char* NonFiniteGeometryValue();
