/*
 * Checks the texts the geometry report shows: each test puts values into the global Pair and asks
 * GeomReportVariable for them by name. A name the report does not hold gives no value at all,
 * which is different from the empty text of a known name with nothing to show. The fixture resets
 * Pair around each test, so a test sets only the fields it depends on.
 */
#include "calc/core/GearPairData.h"
#include "calc/core/GeomReport.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>

namespace {

constexpr double Deg = std::numbers::pi / 180;

class GeomReport : public ::testing::Test {
protected:
    void SetUp() override { ResetGearPairData(); }
    void TearDown() override { ResetGearPairData(); }
};

struct Expected {
    const char* name;
    std::optional<std::string> value;
};

void ExpectVariables(std::initializer_list<Expected> cases)
{
    for (const Expected& c : cases)
        EXPECT_EQ(GeomReportVariable(c.name), c.value) << c.name;
}

TEST_F(GeomReport, SpurPairCutByARackAndACutter)
{
    Pair.Z1 = 20;
    Pair.Z2 = 80;
    Pair.Mn = 2;
    Pair.Alfn = 20 * Deg;
    Pair.KindOfProcess_1 = kpRack;
    Pair.KindOfProcess_2 = kpGearShaperCutter;
    // Gear 1 gets cutter data although a rack cuts it, so the dashes expected for Zo1 and Xo1 come
    // from the process and not from empty fields.
    Pair.Zo1 = 25;
    Pair.Xo1 = 0.2;
    Pair.Zo2 = 34;
    Pair.Xo2 = 0.1;
    Pair.DegreeOfAccuracy_1 = "  7-C ";
    Pair.U = 2.5;
    Pair.Zn1 = 3;
    Pair.Zn2 = 11.4;
    Pair.Dr1 = 3.5;
    Pair.Dr2 = 3.3;
    Pair.Alftw = 23.9999 * Deg;
    Pair.AlfD1 = 23.9999 * Deg;
    Pair.AlfD2 = 20 * Deg;
    Pair.Aw = 60.0005;
    Pair.Epsv = 1.7234;
    ExpectVariables({
        {"KindOfProcess_1", "kpRack"},
        {"KindOfProcess_2", "kpGearShaperCutter"},
        {"Z1", "20"},
        {"Z2", "80"},
        {"Mn", "2.000"},
        {"Betn", "  0°00'00\""},   // the added 0.0001 degree stays below a second
        {"Betn_Value", "0"},
        {"Alfn", " 20°00'00\""},   // 0.0001 degree lifts the radians' 19.99999... to 20
        {"Alftw", " 23°59'59\""},  // no addition: 59.64 seconds are cut to 59
        {"AlfD1", " 23°59'59\""},
        {"AlfD2", " 20°00'00\""},
        {"Zo1", "--"},
        {"Xo1", "--"},
        {"Zo2", "34"},
        {"Xo2", "0.100"},
        {"Gear_Step_1", "7-C"},
        {"Gear_Step_2", ""},
        {"U", "2.50000"},
        {"Zn1", "3"},
        {"Zn2", "11"},
        {"Dr1", "3.50000"},
        {"Dr2", "3.30000"},
        {"Aw", "60.001"},
        {"Epsv", "1.723"},
        {"Rolikam", "роликам"},
        {"Rolika", "ролика"},
    });
}

TEST_F(GeomReport, HelicalPairMeasuredByBalls)
{
    // A helix angle other than 0 is all that switches the wording from rollers to balls.
    Pair.Betn = 23.9999 * Deg;
    ExpectVariables({
        {"Betn", " 24°00'00\""}, // the added 0.0001 degree carries 59.64 seconds over
        {"Rolikam", "шарикам"},
        {"Rolika", "шарика"},
    });
    EXPECT_NE(GeomReportVariable("Betn_Value"), "0");
}

TEST_F(GeomReport, BaseTangentLengthDeviationsAreSigned)
{
    // Gear 1 shows its deviations with the sign turned round, gear 2 as they are. The lower one
    // adds the tolerance first: -0.085 + 0.05 = -0.035, shown as +0.0350 for gear 1 and -0.0350
    // for gear 2.
    Pair.EWs1 = -0.085;
    Pair.TWm1 = 0.05;
    Pair.EWs2 = -0.085;
    Pair.TWm2 = 0.05;
    ExpectVariables({
        {"W1_DopuskUp", "+0.0850"},
        {"W1_DopuskDown", "+0.0350"},
        {"W2_DopuskUp", "-0.0850"},
        {"W2_DopuskDown", "-0.0350"},
    });
    // A zero carries no sign, not even for gear 1, where the sign is turned.
    Pair.EWs1 = 0;
    Pair.TWm1 = 0;
    Pair.EWs2 = 0;
    Pair.TWm2 = 0;
    ExpectVariables({
        {"W1_DopuskUp", "0.0000"},
        {"W1_DopuskDown", "0.0000"},
        {"W2_DopuskUp", "0.0000"},
        {"W2_DopuskDown", "0.0000"},
    });
}

// A deviation that rests on a tolerance the tables do not give shows a dash in place of the 0.
TEST_F(GeomReport, DeviationOfAToleranceThatIsNotStandardisedIsADash)
{
    Pair.EWs1 = 0.055;
    Pair.EWs2 = 0.07;
    struct Case {
        std::uint16_t notStandardised1, notStandardised2;
        const char *up1, *down1, *up2, *down2;
    };
    // A missing tolTWm blanks only the lower deviation, while a missing tolEWs blanks both, since
    // the lower one is built on it. tolFr and tolFb alone change nothing here.
    const Case cases[] = {
        {tolTWm, 0, "-0.0550", "--", "+0.0700", "+0.0700"},
        {tolEWs, tolTWm | tolFr, "--", "--", "+0.0700", "--"},
        {tolFr | tolFb, tolEWs, "-0.0550", "-0.0550", "--", "--"},
    };
    for (const Case& c : cases) {
        Pair.NotStandardised1 = c.notStandardised1;
        Pair.NotStandardised2 = c.notStandardised2;
        ExpectVariables({
            {"W1_DopuskUp", c.up1},
            {"W1_DopuskDown", c.down1},
            {"W2_DopuskUp", c.up2},
            {"W2_DopuskDown", c.down2},
        });
    }
}

TEST_F(GeomReport, CheckTextsOfTheFlags)
{
    // Entries count from 1; the odd ones hold and the even ones fail. The text for a condition
    // that holds has two leading blanks, which bring it to the 11 characters of the other.
    for (int entry = 1; entry <= CheckFlagCount; ++entry)
        Pair.CheckFlags[entry] = entry % 2 == 1;
    ExpectVariables({
        {"Flag_1", "  выполнено"},
        {"Flag_2", "невыполнено"},
        {"Flag_15", "  выполнено"},
        {"Flag_16", "невыполнено"},
        {"Flag_18", "невыполнено"},
        {"Flag_19", "  выполнено"},
        {"Flag_25", ""},
        {"Flag_26", "Сборка передачи возможна по оси симметрии зуба шестерни"},
    });
    // Flags 25 and 26 work the other way round from the rest: each shows its sentence when false
    // and an empty text when true.
    Pair.CheckFlags[25] = false;
    Pair.CheckFlags[26] = true;
    ExpectVariables({
        {"Flag_25", "Сборка передачи возможна по оси симметрии впадины шестерни"},
        {"Flag_26", ""},
    });
}

TEST_F(GeomReport, NamesTheReportDoesNotHold)
{
    // Names are matched exactly, so "mn" and "Flag_01" are unknown, and some numbers inside the
    // flag range have no text either.
    for (const char* name : {"Flag_17", "Flag_20", "Flag_24", "Flag_0", "Flag_01", "Flag_", "Flag_27", "mn", "Typ_Gear",
                             "HRC_1", "Mater_Gears_1", "Th", ""})
        EXPECT_EQ(GeomReportVariable(name), std::nullopt) << name;
}

TEST_F(GeomReport, TemplateLiesInDataDir)
{
    // The template's relative path is appended as it is, so DataDir has to end with a slash.
    Pair.DataDir = "/opt/zalbo/";
    EXPECT_EQ(GeomReportTemplate(), "/opt/zalbo/Forms/Report/Zalbo_GM.frf");
}

} // namespace
