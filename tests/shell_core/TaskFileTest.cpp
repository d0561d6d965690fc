/*
 * Checks how a gear pair task travels between the global Pair and an ini file in Windows-1251.
 * WriteTaskData takes Pair and a table of regimes to the file, ReadTaskData turns a file into a
 * TaskFileData record, and StoreTaskData carries part of that record into Pair. Reading also looks
 * at Pair, which supplies the value when a word in the file is not recognised, so the tests set
 * Pair before they read. The later tests cover text limits, angles, links, odd bytes and files
 * that cannot be read or written.
 */
#include "shell/core/TaskFile.h"

#include "TaskFileBytes.h"
#include "tests/TempFolder.h"
#include "WholeTask.h"

#include "calc/core/GearPairData.h"
#include "calc/core/RegimeTable.h"
#include "support/core/CodePage.h"
#include "support/core/IniFile.h"
#include "support/core/StrUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace std::string_literals;

// Each test starts from the same whole task in Pair, and the figures expected below (21 and 67
// teeth, module 2.25) come from it. Pair is global, so it is emptied again afterwards.
class TaskFile : public testing::Test {
protected:
    void SetUp() override { SetWholeTask(); }
    void TearDown() override { ResetGearPairData(); }

    TempFolder Folder{"zalbo_task"};
};

TEST_F(TaskFile, WritesEveryKeyInItsFormAndOrder)
{
    const std::string file = Folder.Path("task.zalbo_dat");
    WriteTaskData(file, Regimes(TwoRegimes));
    // The file is compared as one string of bytes, so the order of keys, the number of decimals,
    // the encoding and the line ends all count. Decimals differ by key: six for angles, five for
    // shifts, two for Base_Res, three for lengths. The empty second line of the subject still gets
    // its key.
    EXPECT_EQ(ReadBytes(file),
              FileText({"[SubjectCalc]", "S1=Редуктор привода", "S2=", "S3=сателлит 3",
                        "[IniData]", "VariantCalc=vcAw", "Z1=21", "Z2=67", "Mn=2.250", "Betn=8.109722",
                        "Alfn=20.000000", "Ha=1.000", "C=0.250", "Rof=0.380", "B1=30.000", "B2=28.500",
                        "X1=0.31234", "X2=-0.25000", "DegreeOfAccuracy_1=7-C", "DegreeOfAccuracy_2=8-B",
                        "Dr1=3.500", "Dr2=4.000", "KindOfProcess_1=kpGearShaperCutter", "Zo1=38", "Dao1=82.500",
                        "Fo1=1.250", "Sno1=3.142", "KindOfProcess_2=kpGearShaperCutter", "Zo2=25",
                        "Dao2=55.000", "Fo2=1.250", "Sno2=3.200", "Da1=46.900", "Da2=130.100", "Aw=46.500",
                        "[IniStrengthData]", "Typ_Gear=3", "Mater_Gears_1=40Х", "Mater_Gears_2=45",
                        "Sigma_Hd_1=900.000", "Sigma_Hd_2=700.000", "Sigma_Fd_1=400.000", "Sigma_Fd_2=300.000",
                        "HRCHB_1=45", "HRCHB_2=280", "Th=150.000", "NVed=1500.000",
                        "[IniResourceData]", "Sigma_Hlim_1=1000.000", "Sigma_Hlim_2=600.000",
                        "Sigma_Flim_1=700.000", "Sigma_Flim_2=450.000", "Base_Res=20000.00", "Measur_Res=час",
                        "Z_Sun=25", "N_Sat=3", "Irn=irPlanetar", "Kkh=0.600", "Kkf=0.600", "Sh_1=1.200",
                        "Sh_2=1.100", "Sf_1=1.550", "Sf_2=1.700", "Mh_1=6.000", "Mh_2=6.000", "Mf_1=9.000",
                        "Mf_2=6.000", "Zr_1=1.000", "Zr_2=0.950", "Nfo_1=4.000", "Nfo_2=4.000", "QuanRegime=2",
                        "[IniRegimeData]", "Th_k_1=100.000", "Th_i_1=90.000", "Nved_1=1500.000",
                        "QuanCycle_1=10.000", "Th_k_2=200.000", "Th_i_2=0.000", "Nved_2=750.000",
                        "QuanCycle_2=2.500"}));
    EXPECT_EQ(Pair.QuanRegime, 2);
}

// The start of IniData of a spur pair fixed by shift coefficients, as the example has it, and the
// unit of the base resource as the three Windows-1251 bytes of "час".
TEST_F(TaskFile, WritesTheExampleLinesByteForByte)
{
    // Without a subject its section is not written, so [IniData] starts at byte 0, which the
    // comparison of the file's start relies on.
    Pair.SubjectCalc.clear();
    Pair.CalcVariant = vcX;
    Pair.Z1 = 20;
    Pair.Z2 = 60;
    Pair.Mn = 2;
    Pair.Betn = 0;
    const std::string file = Folder.Path("example.zalbo_dat");
    WriteTaskData(file, {});
    const std::string bytes = ReadBytes(file);
    const std::string start = "[IniData]\r\nVariantCalc=vcX\r\nZ1=20\r\nZ2=60\r\nMn=2.000\r\nBetn=0.000000\r\n"
                              "Alfn=20.000000\r\nHa=1.000\r\n";
    EXPECT_EQ(bytes.substr(0, start.size()), start);
    // The line breaks on both sides make sure that the three bytes are the whole value.
    EXPECT_NE(bytes.find("\r\nMeasur_Res=\xF7\xE0\xF1\r\n"), std::string::npos);
}

// Subject is what gets written and SubjectRead what comes back. They differ because the reader
// ends each line with CR LF, and because lone breaks and overlong lines are laid out anew on
// writing.
struct RoundTripCase {
    const char* Name;
    std::uint8_t Variant, Kind1, Irn;
    std::vector<Regime> Rows;
    std::string Subject, SubjectRead;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the raw
// bytes of the case.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.Name; }

// 1000 + 1 + 1999 = 3000 characters, more than the 2047 a line may have. Its only blank is where
// the line is split, and the blank itself is dropped.
const std::string LongLine = std::string(1000, 'a') + " " + std::string(1999, 'b');

// Together the cases cover the three variants, both ways of cutting gear 1, both kinds of Irn, and
// tables of none, one and two regimes.
const RoundTripCase RoundTrips[] = {
    {"ByShiftRackCutPlanetary", vcX, kpRack, irPlanetar, TwoRegimes, "Первая строка\r\n\r\nтретья",
     "Первая строка\r\n\r\nтретья\r\n"},
    {"ByCentreDistanceShaperCutSimple", vcAw, kpGearShaperCutter, irSimple, {}, "", ""},
    {"ByTipDiametersShaperCutPlanetary", vcDa, kpGearShaperCutter, irPlanetar, {{50, 40, 1000, 0.5}}, LongLine,
     std::string(1000, 'a') + "\r\n" + std::string(1999, 'b') + "\r\n"},
    {"ByShiftRackCutSimpleLoneBreaks", vcX, kpRack, irSimple, TwoRegimes, "a\rb\nc\r\n", "a\r\nb\r\nc\r\n"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring a second testing::Test
// base beside the one from TaskFile.
class TaskRoundTrip : public TaskFile, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(TaskRoundTrip, ReadsBackWhatWasWritten)
{
    const RoundTripCase& c = GetParam();
    Pair.CalcVariant = c.Variant;
    Pair.KindOfProcess_1 = c.Kind1;
    Pair.Irn = c.Irn;
    Pair.SubjectCalc = c.Subject;
    // A copy, since Pair itself is emptied before the file is read back.
    const GearPairData before = Pair;
    const RegimeTable rows = Regimes(c.Rows);
    const std::string file = Folder.Path("round.zalbo_dat");
    WriteTaskData(file, rows);

    // Whatever Pair holds after the store must then have come from the file and not from the task
    // that was written.
    ResetGearPairData();
    const TaskFileData t = ReadTaskData(file);
    StoreTaskData(t);
    const GearPairData& p = Pair;

    EXPECT_EQ(p.SubjectCalc, c.SubjectRead);
    EXPECT_EQ(p.CalcVariant, c.Variant);
    EXPECT_EQ(t.Z1, 21);
    EXPECT_EQ(t.Z2, 67);
    EXPECT_EQ(t.MnText, "2.250");
    EXPECT_EQ(t.Mn(), 2.25) << "the module reaches Pair through the geometry window";
    // The file has 8.109722 degrees: 0.109722 * 60 = 6.58332 minutes, and 0.58332 * 60 = 34.9992
    // seconds, which has to come back as 35 and not 34.
    EXPECT_EQ(t.Bet, (GeomAngle{8, 6, 35}));
    EXPECT_EQ(t.Alf, (GeomAngle{20, 0, 0}));
    EXPECT_EQ(std::vector<double>({t.Ha, t.C, t.Rof, t.B1, t.B2, t.Dr1, t.Dr2}),
              std::vector<double>({1, 0.25, 0.38, 30, 28.5, 3.5, 4}));
    EXPECT_EQ(t.DegreeOfAccuracy_1, "7-C");
    EXPECT_EQ(t.DegreeOfAccuracy_2, "8-B");

    using Fields = std::vector<std::optional<double>>;
    // Which of these hold a value depends on the variant. vcX fills X_1 and X_2, vcAw fills Aw
    // with X_1e and X_2e, and both add Da1_s and Da2_s; vcDa fills only Da_1 and Da_2. An empty
    // optional means the variant does not use the field, which differs from a value of 0.
    const Fields variantFields{t.X_1, t.X_2, t.Aw, t.X_1e, t.X_2e, t.Da1_s, t.Da2_s, t.Da_1, t.Da_2};
    const std::optional<double> none;
    if (c.Variant == vcX)
        EXPECT_EQ(variantFields, (Fields{0.31234, -0.25, none, none, none, 46.9, 130.1, none, none}));
    else if (c.Variant == vcAw)
        EXPECT_EQ(variantFields, (Fields{none, none, 46.5, 0.31234, -0.25, 46.9, 130.1, none, none}));
    else
        EXPECT_EQ(variantFields, (Fields{none, none, none, none, none, none, none, 46.9, 130.1}));
    // The tip diameters reach Pair in each variant, whichever pair of record fields carried them.
    EXPECT_EQ(std::vector<double>({p.Da1, p.Da2}), std::vector<double>({46.9, 130.1}));
    if (c.Variant == vcAw) {
        EXPECT_EQ(std::vector<double>({p.X1, p.X2}), std::vector<double>({0.31234, -0.25}));
    }

    EXPECT_EQ(p.KindOfProcess_1, c.Kind1);
    // A cutter is present exactly when gear 1 is cut by a shaper cutter; a rack has none.
    EXPECT_EQ(t.Cutting_1.Cutter.has_value(), c.Kind1 == kpGearShaperCutter);
    // For a rack the zeros are those of the reset above: the store leaves the cutter fields of
    // such a gear alone.
    EXPECT_EQ(std::vector<double>({double(p.Zo1), p.Dao1, p.Fo1, p.Sno1}),
              c.Kind1 == kpGearShaperCutter ? std::vector<double>({38, 82.5, 1.25, 3.142})
                                            : std::vector<double>({0, 0, 0, 0}));
    EXPECT_EQ(p.KindOfProcess_2, kpGearShaperCutter);
    EXPECT_EQ(std::vector<double>({double(p.Zo2), p.Dao2, p.Fo2, p.Sno2}), std::vector<double>({25, 55, 1.25, 3.2}));

    // Exact comparison works because the task's values have no more decimals than the file keeps,
    // such as 0.95 written as 0.950.
    EXPECT_EQ(p.Typ_Gear, before.Typ_Gear);
    EXPECT_EQ(p.Mater_Gears, before.Mater_Gears);
    EXPECT_EQ(p.Sigma_Hd, before.Sigma_Hd);
    EXPECT_EQ(p.Sigma_Fd, before.Sigma_Fd);
    EXPECT_EQ(p.HRCHB, before.HRCHB);
    EXPECT_EQ(std::vector<double>({p.Th, p.NVed, p.Base_Res, p.Kkh, p.Kkf}),
              std::vector<double>({before.Th, before.NVed, before.Base_Res, before.Kkh, before.Kkf}));
    EXPECT_EQ(p.Sigma_Hlim, before.Sigma_Hlim);
    EXPECT_EQ(p.Sigma_Flim, before.Sigma_Flim);
    EXPECT_EQ(p.Measur_Res, "час");
    EXPECT_EQ(std::vector<std::int32_t>({p.Z_Sun, p.N_Sat, p.Irn}), std::vector<std::int32_t>({25, 3, c.Irn}));
    EXPECT_EQ(t.Irn, c.Irn);
    for (auto field : {&GearPairData::Sh, &GearPairData::Sf, &GearPairData::Mh, &GearPairData::Mf,
                       &GearPairData::Zr, &GearPairData::Nfo})
        EXPECT_EQ(p.*field, before.*field);

    // Stops the test if the counts differ, as the loop below would otherwise ask for rows that are
    // not there.
    ASSERT_EQ(t.Regimes.RowCount(), rows.RowCount());
    EXPECT_EQ(p.QuanRegime, rows.RowCount());
    for (int r = 1; r <= rows.RowCount(); ++r)
        for (RegimeField f : {TH_K, TH_I, NVED, QUANCYCLE})
            EXPECT_EQ(t.Regimes.Row(r)[f], rows.Row(r)[f].value_or(0)) << "row " << r << " field " << f;
}

// The case names become parts of test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Fixtures, TaskRoundTrip, testing::ValuesIn(RoundTrips),
                         [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.Name; });

// A file of the given lines (none: no file) read into a record, with `Pair` as the reader finds it.
struct ReadCase {
    const char* Name;
    std::optional<std::vector<std::string>> Lines;
    std::function<void(const TaskFileData&)> Check;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.Name; }

// The count is text and independent of the rows written, so a case can claim more regimes than the
// file has, or a negative number. Row r holds only Th_k, with the value r, which tells the rows
// apart.
std::vector<std::string> WithRegimes(std::string count, int rows)
{
    std::vector<std::string> lines{"[IniResourceData]", "QuanRegime=" + count, "[IniRegimeData]"};
    for (int r = 1; r <= rows; ++r)
        lines.push_back("Th_k_" + std::to_string(r) + "=" + std::to_string(r));
    return lines;
}

// Each case states only the fields it is about. Two results are easy to miss: a cutter's 70000
// teeth become 70000 - 65536 = 4464, and subject lines follow their order in the file, not the
// numbers of their keys, and lose surrounding quotes.
const ReadCase ReadCases[] = {
    {"MissingFileGivesTheDefaultsWithGear2ShaperCut", std::nullopt,
     [](const TaskFileData& t) {
         // Pair holds vcDa at this point, yet the result is vcX: an absent key gives the default,
         // and only a word that is not recognised falls back on Pair. The same goes for Irn below.
         EXPECT_EQ(t.CalcVariant, vcX);
         EXPECT_EQ(std::vector<std::int32_t>({t.Z1, t.Z2}), std::vector<std::int32_t>({0, 0}));
         EXPECT_EQ(t.MnText, "2.000");
         EXPECT_EQ(t.Mn(), 2);
         EXPECT_EQ(t.Bet, (GeomAngle{0, 0, 0}));
         EXPECT_EQ(t.Alf, (GeomAngle{20, 0, 0}));
         EXPECT_EQ(std::vector<double>({t.Ha, t.C, t.Rof, t.B1, t.B2, t.Dr1, t.Dr2}),
                   std::vector<double>({1, 0.25, 0.38, 0, 0, 0, 0}));
         EXPECT_EQ(t.X_1, 0);
         EXPECT_EQ(t.Da1_s, 0);
         EXPECT_EQ(t.DegreeOfAccuracy_1, "7-C");
         EXPECT_EQ(t.DegreeOfAccuracy_2, "7-C");
         EXPECT_EQ(t.Cutting_1, (GearCutting{kpRack, std::nullopt}));
         EXPECT_EQ(t.Cutting_2, (GearCutting{kpGearShaperCutter, GearCutter{}}));
         EXPECT_EQ(t.Typ_Gear, 1);
         EXPECT_EQ(std::vector<double>({t.Kkh, t.Kkf, t.Sh[1], t.Sf[2], t.Mh[1], t.Mf[2], t.Zr[1], t.Nfo[2]}),
                   std::vector<double>({0.6, 0.6, 1.2, 1.55, 6, 9, 1, 4}));
         EXPECT_EQ(t.Irn, irPlanetar);
         EXPECT_EQ(std::vector<std::int32_t>({t.N_Sat, t.Z_Sun}), std::vector<std::int32_t>({1, 0}));
         EXPECT_EQ(t.Measur_Res, "час");
         EXPECT_EQ(t.Regimes.RowCount(), 0);
         EXPECT_EQ(t.SubjectCalc, "");
     }},
    {"HelixAngleBackToTheSecond", std::vector<std::string>{"[IniData]", "Betn=8.109722", "Alfn=20.000000"},
     [](const TaskFileData& t) {
         EXPECT_EQ(t.Bet, (GeomAngle{8, 6, 35}));
         EXPECT_EQ(t.Alf, (GeomAngle{20, 0, 0}));
     }},
    {"ProfileAngleBelowItsLimit", std::vector<std::string>{"[IniData]", "Alfn=5.5"},
     [](const TaskFileData& t) { EXPECT_EQ(t.Alf, (GeomAngle{10, 0, 0})); }},
    {"ModuleWithADecimalComma", std::vector<std::string>{"[IniData]", "Mn=2,5"},
     [](const TaskFileData& t) {
         // The text is kept as typed, comma included; only the number made from it treats the
         // comma as a decimal point.
         EXPECT_EQ(t.MnText, "2,5");
         EXPECT_EQ(t.Mn(), 2.5);
     }},
    {"EmptyModuleIsPresent", std::vector<std::string>{"[IniData]", "Mn="},
     [](const TaskFileData& t) {
         // An empty value is not an absent key, which would give "2.000".
         EXPECT_EQ(t.MnText, "");
         EXPECT_EQ(t.Mn(), 0);
     }},
    {"RackInAnotherCaseIsAShaperCutter",
     std::vector<std::string>{"[IniData]", "KindOfProcess_1=kprack", "Zo1=70000", "Dao1=82.5", "Fo1=1,25",
                              "Sno1=3.142"},
     [](const TaskFileData& t) {
         // 70000 keeps its low 16 bits.
         EXPECT_EQ(t.Cutting_1, (GearCutting{kpGearShaperCutter, GearCutter{4464, 82.5, 1.25, 3.142}}));
     }},
    {"StaleCutterKeysAndCentreDistanceIgnored",
     std::vector<std::string>{"[IniData]", "VariantCalc=vcX", "KindOfProcess_1=kpRack", "Zo1=38", "Aw=46.5"},
     [](const TaskFileData& t) {
         // What the file says about variant and process decides which keys count. With kpRack the
         // Zo1 key is passed over, and with vcX so is Aw.
         EXPECT_EQ(t.Cutting_1.Cutter, std::nullopt);
         EXPECT_EQ(t.Aw, std::nullopt);
     }},
    {"GearTwoIsAlwaysShaperCut",
     std::vector<std::string>{"[IniData]", "KindOfProcess_2=kpRack", "Zo2=25", "Dao2=55", "Fo2=1.25", "Sno2=3.2"},
     [](const TaskFileData& t) {
         // The word for gear 2 is overruled, and its cutter keys are read in spite of kpRack.
         EXPECT_EQ(t.Cutting_2, (GearCutting{kpGearShaperCutter, GearCutter{25, 55, 1.25, 3.2}}));
     }},
    {"TipDiameterVariantIgnoresTheShifts",
     std::vector<std::string>{"[IniData]", "VariantCalc=vcDa", "X1=0.3", "X2=0.5", "Da1=46.9", "Da2=130.1"},
     [](const TaskFileData& t) {
         EXPECT_EQ(t.CalcVariant, vcDa);
         // A vector made from a bare count holds that many empty optionals, so none of the six
         // fields may be filled.
         EXPECT_EQ(std::vector<std::optional<double>>({t.X_1, t.X_2, t.X_1e, t.X_2e, t.Da1_s, t.Da2_s}),
                   std::vector<std::optional<double>>(6));
         EXPECT_EQ(t.Da_1, 46.9);
         EXPECT_EQ(t.Da_2, 130.1);
     }},
    {"WordsOfAnotherSpellingLeaveVariantAndTrain",
     std::vector<std::string>{"[IniData]", "VariantCalc=VCAW", "[IniResourceData]", "Irn=irsimple"},
     [](const TaskFileData& t) {
         // The words must match in case. Neither does here, so both values are those the test put
         // into Pair beforehand.
         EXPECT_EQ(t.CalcVariant, vcDa);
         EXPECT_EQ(t.Irn, irSimple);
     }},
    {"SubjectInFileOrder", std::vector<std::string>{"[SubjectCalc]", "S2=второй", "S1=первый", "s3=\"третий\""},
     [](const TaskFileData& t) { EXPECT_EQ(t.SubjectCalc, "второй\r\nпервый\r\nтретий\r\n"); }},
    {"PlanetsZeroAndANegativeShift", std::vector<std::string>{"[IniData]", "X1=-0.25000", "[IniResourceData]", "N_Sat=0"},
     [](const TaskFileData& t) {
         // A zero that is written in the file is kept; the default of 1 is for an absent or
         // unreadable number.
         EXPECT_EQ(t.N_Sat, 0);
         EXPECT_EQ(t.X_1, -0.25);
     }},
    {"NotANumber",
     std::vector<std::string>{"[IniData]", "Z1=1.5", "Ha=abc", "C=", "[IniStrengthData]", "Typ_Gear=x",
                              "HRCHB_1=$1F", "[IniResourceData]", "N_Sat=", "Measur_Res=", "Sh_1=1.2.3"},
     [](const TaskFileData& t) {
         // Bad numbers end differently by type. An integer falls back on its default, as Typ_Gear
         // and N_Sat give 1, while a real number becomes 0 even where the default is not, as Ha
         // would be 1 if its key were absent.
         EXPECT_EQ(t.Z1, 0);
         EXPECT_EQ(t.Ha, 0);
         EXPECT_EQ(t.C, 0);
         EXPECT_EQ(t.Typ_Gear, 1);
         // A leading $ marks a hexadecimal integer: 1 * 16 + 15 = 31.
         EXPECT_EQ(t.HRCHB[1], 31);
         EXPECT_EQ(t.N_Sat, 1);
         // An empty unit stays empty; "час" replaces only an absent key.
         EXPECT_EQ(t.Measur_Res, "");
         EXPECT_EQ(t.Sh[1], 0);
     }},
    {"ThousandRegimesReadForty", WithRegimes("1000", 41),
     [](const TaskFileData& t) {
         // The claimed count is held to the table's limit, so the row 41 that the file does have
         // is not read. ASSERT guards the access to row 40 below.
         ASSERT_EQ(t.Regimes.RowCount(), RegimeTable::MaxRows);
         EXPECT_EQ(t.Regimes.Row(40)[TH_K], 40);
         EXPECT_EQ(t.Regimes.Row(40)[TH_I], 0);
     }},
    {"NegativeRegimeCountReadsNone", WithRegimes("-3", 2),
     [](const TaskFileData& t) { EXPECT_EQ(t.Regimes.RowCount(), 0); }},
    {"OnlyTheResultsSection", std::vector<std::string>{"[CalcData]", "Z1=20", "Mn=3.000", "Ha=0.800"},
     [](const TaskFileData& t) {
         // Keys of the same names in the results section are not taken for inputs, so the defaults
         // stand.
         EXPECT_EQ(t.Z1, 0);
         EXPECT_EQ(t.Mn(), 2);
         EXPECT_EQ(t.Ha, 1);
     }},
};

class TaskRead : public TaskFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(TaskRead, Reads)
{
    const ReadCase& c = GetParam();
    // What `Pair` holds when the file is read: a word spelled otherwise leaves these.
    Pair.CalcVariant = vcDa;
    Pair.Irn = irSimple;
    std::string file = Folder.Path("absent.zalbo_dat");
    if (c.Lines) {
        std::string bytes;
        // FileText takes an initializer_list, which cannot be made from a vector at run time, so
        // the lines are converted one at a time.
        for (const std::string& line : *c.Lines)
            bytes += FileText({line});
        file = Folder.Write("read.zalbo_dat", bytes);
    }
    c.Check(ReadTaskData(file));
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskRead, testing::ValuesIn(ReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.Name; });

TEST_F(TaskFile, StoreKeepsTheCutterOfARackCutGear)
{
    Pair.Zo1 = 38;
    Pair.Dao1 = 82.5;
    // The absent file gives a record with gear 1 cut by a rack and gear 2 by a shaper cutter whose
    // values are all zero. Storing it therefore leaves Zo1 and Dao1 as they were but overwrites
    // Zo2 with 0.
    TaskFileData t = ReadTaskData(Folder.Path("absent.zalbo_dat"));
    StoreTaskData(t);
    EXPECT_EQ(Pair.KindOfProcess_1, kpRack);
    EXPECT_EQ(Pair.Zo1, 38);
    EXPECT_EQ(Pair.Dao1, 82.5);
    EXPECT_EQ(Pair.KindOfProcess_2, kpGearShaperCutter);
    EXPECT_EQ(Pair.Zo2, 0);
    EXPECT_EQ(Pair.QuanRegime, 0);
}

// Rewriting a file erases and writes anew only the subject and the regimes, which so move to the
// end; CalcData and every other key stay, the stale ones among them.
TEST_F(TaskFile, RewriteKeepsTheOtherSectionsInPlace)
{
    const std::string file = Folder.Path("host.tas");
    // The file begins with a section that WriteTaskData does not write itself, saved to disk
    // before the first write.
    IniFile first(file);
    first.WriteString("CalcData", "W1", "27.614");
    first.UpdateFile();
    WriteTaskData(file, Regimes(TwoRegimes));

    // Under these settings the Zo1 and Aw keys of the first write no longer apply, which makes
    // them the stale ones checked below.
    Pair.KindOfProcess_1 = kpRack;
    Pair.CalcVariant = vcX;
    Pair.SubjectCalc = "новый";
    WriteTaskData(file, Regimes({{1, 2, 3, 4}}));

    IniFile ini(file);
    std::vector<std::string> sections;
    // Section headings are gathered in file order straight from the text, to show where each
    // section ended up.
    for (const std::string& line : SplitLines(Cp1251ToUtf8(ReadBytes(file))))
        if (line.starts_with("["))
            sections.push_back(line);
    EXPECT_EQ(sections, (std::vector<std::string>{"[CalcData]", "[IniData]", "[IniStrengthData]",
                                                  "[IniResourceData]", "[SubjectCalc]", "[IniRegimeData]"}));
    EXPECT_EQ(ini.ReadString("CalcData", "W1", ""), "27.614");
    EXPECT_EQ(ini.ReadSection("SubjectCalc"), std::vector<std::string>{"S1"});
    // The first write had two regimes and the second has one. Had the section not been erased, the
    // keys ending in _2 would linger.
    EXPECT_EQ(ini.ReadSection("IniRegimeData"), (std::vector<std::string>{"Th_k_1", "Th_i_1", "Nved_1", "QuanCycle_1"}));
    EXPECT_EQ(ini.ReadString("IniData", "Zo1", ""), "38");
    EXPECT_EQ(ini.ReadString("IniData", "Aw", ""), "46.500");
    EXPECT_EQ(ini.ReadInteger("IniResourceData", "QuanRegime", 0), 1);

    // Stale keys do no harm to a reader: with kpRack and vcX in the file it looks at neither of
    // them.
    const TaskFileData t = ReadTaskData(file);
    EXPECT_EQ(t.Cutting_1.Cutter, std::nullopt);
    EXPECT_EQ(t.Aw, std::nullopt);
}

TEST_F(TaskFile, NoSubjectAndNoRegimeLeaveNeitherSection)
{
    const std::string file = Folder.Path("bare.tas");
    // Puts both sections into the file, so that the second write has something to remove.
    WriteTaskData(file, Regimes(TwoRegimes));
    Pair.SubjectCalc.clear();
    WriteTaskData(file, {});
    const IniFile ini(file);
    EXPECT_FALSE(ini.SectionExists("SubjectCalc"));
    EXPECT_FALSE(ini.SectionExists("IniRegimeData"));
    // The count is still written, as 0, though the section of the regimes is gone.
    EXPECT_EQ(ini.ReadString("IniResourceData", "QuanRegime", ""), "0");
}

TEST_F(TaskFile, TextsAreTrimmedAsTheirForms)
{
    Pair.DegreeOfAccuracy_1 = " \t7-C\x01 ";
    Pair.DegreeOfAccuracy_2 = "ё8-Bё";
    Pair.Measur_Res = " ёчас\t";
    Pair.Mater_Gears[1] = " 40Х";
    IniFile ini(Folder.Path("unused.tas"));
    // Fills the sections of an IniFile object, and the values are read back from that same object,
    // so no file has to be saved and loaded in between.
    WriteTaskSections(ini, {});
    EXPECT_EQ(ini.ReadString("IniData", "DegreeOfAccuracy_1", ""), "7-C");
    // Codes above 32 stay, where the unit loses its non-printing "ё".
    EXPECT_EQ(ini.ReadString("IniData", "DegreeOfAccuracy_2", ""), "ё8-Bё");
    EXPECT_EQ(ini.ReadString("IniResourceData", "Measur_Res", ""), "час");
    EXPECT_EQ(ini.ReadString("IniStrengthData", "Mater_Gears_1", ""), "40Х");
}

struct SubjectCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Lines;
};

void PrintTo(const SubjectCase& c, std::ostream* os) { *os << c.Name; }

// A line holds at most 2047 characters and is split at a blank where there is one, else at the
// limit: 3000 letters give 2047 + 953. A blank in place 2048 still serves as the split, which
// leaves a full first part. The limit counts characters, not bytes: 2048 letters "ж" take 4096
// bytes in UTF-8 but give 2047 and one more.
const SubjectCase SubjectCases[] = {
    {"Empty", "", {}},
    {"EmptyLastLineGivesNoKey", "a\r\n", {"a"}},
    {"EmptyLineInside", "a\r\n\r\nb", {"a", "", "b"}},
    {"LoneBreaks", "a\rb\nc", {"a", "b", "c"}},
    {"LongLineAtItsLastBlank", LongLine, {std::string(1000, 'a'), std::string(1999, 'b')}},
    {"LongLineWithoutBlankAtTheLimit", std::string(3000, 'x'), {std::string(2047, 'x'), std::string(953, 'x')}},
    {"BlankJustPastTheLimit", std::string(2047, 'y') + " z", {std::string(2047, 'y'), "z"}},
    {"LimitCountsCharacters", std::string(2047, 'a') + "\r\n" + [] {
         std::string s;
         for (int i = 0; i < 2048; ++i)
             s += "ж";
         return s;
     }(),
     {std::string(2047, 'a'), [] {
          std::string s;
          for (int i = 0; i < 2047; ++i)
              s += "ж";
          return s;
      }(),
      "ж"}},
};

// Needs no task and no folder, as SubjectLines gets its text as an argument, so it does not build
// on the TaskFile fixture.
class TaskSubject : public testing::TestWithParam<SubjectCase> {};

TEST_P(TaskSubject, OneKeyALine) { EXPECT_EQ(SubjectLines(GetParam().Text), GetParam().Lines); }

INSTANTIATE_TEST_SUITE_P(Cases, TaskSubject, testing::ValuesIn(SubjectCases),
                         [](const testing::TestParamInfo<SubjectCase>& info) { return info.param.Name; });

// The reader takes 2,047 characters of a value: a long subject line comes back whole.
TEST_F(TaskFile, LongSubjectLinesComeBackUncut)
{
    Pair.SubjectCalc = std::string(3000, 'x') + "\r\n" + LongLine;
    const std::string file = Folder.Path("long.tas");
    WriteTaskData(file, {});
    // No letter is lost, but the line structure changes: the 3000 x come back as two lines, and
    // the last line gains a CR LF it did not have.
    EXPECT_EQ(ReadTaskData(file).SubjectCalc, std::string(2047, 'x') + "\r\n" + std::string(953, 'x') + "\r\n" +
                                                  std::string(1000, 'a') + "\r\n" + std::string(1999, 'b') + "\r\n");
}

struct AngleCase {
    double Degrees;
    AngleLimits Limits;
    GeomAngle Fields;
};

TEST(TaskAngleSplit, CutsAndHoldsEachPartWithinItsLimits)
{
    // The results fit taking each part from what the held degrees leave over. 70.75 leaves 0.75,
    // which is 45 minutes; 75.5 is held at 70 and leaves 5.5, so minutes and seconds both stop at
    // 60; 5.5 is raised to 10 and leaves nothing. A value such as 1e300 has to meet its limit
    // before it becomes an integer, as C++ does not define that conversion.
    const AngleCase cases[] = {
        {20, AlfDegLimits, {20, 0, 0}},
        {19.99999999, AlfDegLimits, {20, 0, 0}},
        {8.109722, BetDegLimits, {8, 6, 35}},
        {8.5, BetDegLimits, {8, 30, 0}},
        {5.5, AlfDegLimits, {10, 0, 0}},
        {70.75, BetDegLimits, {70, 45, 0}},
        {75.5, BetDegLimits, {70, 60, 60}},
        {-3, BetDegLimits, {0, 0, 0}},
        {1e300, BetDegLimits, {70, 60, 60}},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(SplitAngle(c.Degrees, c.Limits), c.Fields) << c.Degrees;
}

// A failed write leaves the file that was there whole and names the file.
TEST_F(TaskFile, FailedWriteKeepsTheOldFile)
{
    const std::string missing = Folder.Path("no/such/folder/task.tas");
    try {
        WriteTaskData(missing, {});
        // Reached only if nothing was thrown. The try block takes the place of EXPECT_THROW
        // because the message is checked as well.
        ADD_FAILURE() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + missing + "\r\n" + std::strerror(ENOENT));
    }

    const std::string file = Folder.Write("readonly.tas", FileText({"[IniData]", "Z1=20"}));
    // Mode 0444 leaves the file readable but not writable. Renaming a new file over it would need
    // rights only in the folder, so the writer has to respect the mode of the file itself.
    chmod(file.c_str(), 0444);
    EXPECT_THROW(WriteTaskData(file, Regimes(TwoRegimes)), IniWriteError);
    EXPECT_EQ(ReadBytes(file), FileText({"[IniData]", "Z1=20"}));
}

// The temporary task file lies in a shared folder under a fixed name: a link another user put
// there is not followed; a link of our own is.
TEST_F(TaskFile, LinkOfAnotherUserIsRefused)
{
    const std::string target = Folder.Write("target.txt", "kept");
    const std::string link = Folder.Path("zalbow.tas");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

    // The link still belongs to the user running the test, so the write goes through it into the
    // target.
    WriteTaskData(link, {});
    EXPECT_NE(ReadBytes(target).find("[IniData]"), std::string::npos);
    struct stat st {};
    // lstat describes the link itself, where stat would follow it. A writer that put a new file in
    // the link's place would leave a regular file here.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // Puts the old content back, so that the check at the end can tell whether the second write
    // touched the target.
    Folder.Write("target.txt", "kept");
    // lchown changes the owner of the link and not of its target. Without root the rest is
    // skipped, while the checks on the user's own link have already run.
    if (lchown(link.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "giving the link to another user needs root";
    try {
        WriteTaskData(link, {});
        ADD_FAILURE() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + link + "\r\nЭто ссылка другого пользователя");
    }
    EXPECT_EQ(ReadBytes(target), "kept");
}

// Files from elsewhere: any bytes read without a fault, and a byte Windows-1251 leaves unassigned
// survives a read and a write.
TEST_F(TaskFile, BadBytesAreReadWithoutAFault)
{
    std::string junk;
    // The bytes follow from a formula and not from a random source, so each run reads the same
    // junk and a failure can be repeated.
    for (int i = 0; i < 4096; ++i)
        junk.push_back(static_cast<char>((i * 7919 + i / 13) & 0xFF));
    // The leading break ends the junk line, so that the section headings stand at the start of
    // their lines. The s suffix keeps the zero byte in Z1 from ending the literal.
    junk += "\r\n[IniData]\r\nZ1=\0\x98\r\n[IniResourceData]\r\nQuanRegime=2\r\n"s;
    const TaskFileData t = ReadTaskData(Folder.Write("junk.tas", junk));
    // The count alone makes the rows, though the file has no key for either of them.
    EXPECT_EQ(t.Regimes.RowCount(), 2);

    const std::string file = Folder.Write("odd.tas", std::string("[IniStrengthData]\r\nMater_Gears_1=40\x98\xC0\r\n"));
    // The material passes through the record and Pair on its way back to the file, so the odd byte
    // must survive decoding as well as encoding.
    StoreTaskData(ReadTaskData(file));
    WriteTaskData(file, {});
    EXPECT_NE(ReadBytes(file).find("\r\nMater_Gears_1=40\x98\xC0\r\n"), std::string::npos);
}

// A file saved as UTF-8 by an editor keeps its first section, and is written back once, in
// Windows-1251.
TEST_F(TaskFile, AByteOrderMarkIsNoPartOfTheFirstSection)
{
    // FileText yields Windows-1251, so its result is turned back into UTF-8 before the mark goes
    // in front.
    const std::string file = Folder.Write(
        "bom.zalbo_dat", "\xEF\xBB\xBF" + Cp1251ToUtf8(FileText({"[IniData]", "Z1=20", "[IniStrengthData]", "Mater_Gears_1=40Х"})));
    const TaskFileData t = ReadTaskData(file);
    EXPECT_EQ(t.Z1, 20);
    EXPECT_EQ(t.Mater_Gears[1], "40Х");
    EXPECT_EQ(t.Unread, "");
    StoreTaskData(t);
    WriteTaskData(file, {});
    const std::string bytes = ReadBytes(file);
    // Z1 is 21 and not the 20 just read: StoreTaskData does not bring the tooth numbers into Pair,
    // which still has those of the whole task. Position 0 shows that the mark is gone.
    EXPECT_EQ(bytes.find("[IniData]\r\nZ1=21\r\n"), 0u);
    // A heading missed because of the mark would have led to a second [IniData] section further
    // down.
    EXPECT_EQ(bytes.find("[IniData]", 1), std::string::npos);
    EXPECT_NE(bytes.find("\r\nMater_Gears_1=40\xD5\r\n"), std::string::npos);
}

// A file that is there but cannot be read gives the defaults and says why; it is never written
// over, also by a write that starts the file anew.
TEST_F(TaskFile, AFileThatCannotBeReadSaysWhyAndIsNeverWrittenOver)
{
    std::filesystem::create_directory(Folder.Path("folder"));
    const std::string big = Folder.Write("big.zalbo_dat", FileText({"[IniData]", "Z1=20"}));
    // One byte above the limit is the smallest size to be refused. Resizing grows the file without
    // building its content in memory.
    std::filesystem::resize_file(big, IniFile::MaxFileBytes + 1);
    const std::pair<std::string, std::string> cases[] = {
        {Folder.Path("folder"), "Это не файл"},
        {big, "Файл слишком велик"},
    };
    for (const auto& [file, reason] : cases) {
        const TaskFileData t = ReadTaskData(file);
        EXPECT_EQ(t.Unread, reason) << file;
        // The big file does contain Z1=20, but nothing of a refused file reaches the record.
        EXPECT_EQ(t.Z1, 0) << file;
        try {
            WriteTaskData(file, {});
            ADD_FAILURE() << file << ": no error";
        } catch (const IniWriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + file + "\r\n" + reason);
        }
    }
    // The size is unchanged, so the refused write neither cut the file nor replaced it.
    EXPECT_EQ(std::filesystem::file_size(big), IniFile::MaxFileBytes + 1);
    // A file that is not there is no error: the reason stays empty, which lets a caller tell a new
    // task from an unreadable one.
    EXPECT_EQ(ReadTaskData(Folder.Path("missing.zalbo_dat")).Unread, "");
}

TEST_F(TaskFile, TenMegabyteSubjectLineIsReadCut)
{
    // 10 << 20 is 10,485,760 letters in one value. It is cut to MaxValueLength, and reading must
    // go on behind the dropped rest, as S2 on the next line proves.
    const std::string file =
        Folder.Write("big.tas", "[SubjectCalc]\r\nS1=" + std::string(10 << 20, 'q') + "\r\nS2=end\r\n");
    EXPECT_EQ(ReadTaskData(file).SubjectCalc, std::string(IniFile::MaxValueLength, 'q') + "\r\nend\r\n");
}

} // namespace
