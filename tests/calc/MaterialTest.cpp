/*
 * Checks the ways material data reach a gear: the string of fields separated by # that is
 * exchanged with the material library, the call of that library, and the material table. They meet
 * in shared globals: FillMaterial fills MaterialData, MaterialToStr writes it out as the string,
 * and ApplyMaterialStr or a copied table row fills CurrentMaterial. These globals outlive a test,
 * so the fixtures reset them first. The table has to be loaded, then searched, then copied from,
 * because the copy takes whichever row is current.
 */
#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "calc/core/MaterialBase.h"

#include "DbfFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The string has 29 positions: name, two texts and hardness in 1 to 4, sixteen numbers in 5 to 20,
// three factors in 21 to 23, then integers and texts. After eleven zeros the 300 stands at
// position 16, and after three more the 800 stands at position 20.
const std::string ExampleString = "M1#_#_#45#" + Repeat("0.000#", 11) + "300.000#" + Repeat("0.000#", 3) + "800.000#"
    + "1.200#1.550#9.000#0#_#_#0#_#_#";

class MaterialExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGearPairData();
        ResetMaterialExchange();
    }
};

TEST_F(MaterialExchange, DescriptionStringOfTheExample)
{
    // The arguments give 800 before 300, but the string holds them the other way round, at
    // positions 20 and 16.
    FillMaterial("M1", 45, 0, 800, 300, 0, 0, 1.2, 1.55, 9);
    EXPECT_EQ(MaterialToStr(), ExampleString);
}

TEST_F(MaterialExchange, BlankTextsBecomeUnderscores)
{
    FillMaterial("   ", -3, 12, 1234.5678, 0.0005, 630, 500, 1.1, 1.7, 6);
    const std::string s = MaterialToStr();
    EXPECT_EQ(s.substr(0, 11), "_#_#_#-3#0.");
    // The blank name is replaced in MaterialData itself, whereas Text8 stays empty there even
    // though the string shows no empty field.
    EXPECT_EQ(MaterialData.Name, "_");
    EXPECT_EQ(MaterialData.Kind, "12");
    EXPECT_EQ(MaterialData.Text8, "");
    EXPECT_NE(s.find("#1234.568#"), std::string::npos);
    EXPECT_NE(s.find("#0.001#"), std::string::npos);
    // These 31 characters are positions 21 to 29: the three factors, the kind 12, two texts, an
    // integer and two more texts.
    EXPECT_EQ(s.substr(s.size() - 31), "1.100#1.700#6.000#12#_#_#0#_#_#");
}

TEST_F(MaterialExchange, PositionsFiveToTwentyAndTheSwappedTexts)
{
    FillMaterial("M", 1, 0, 0, 0, 0, 0, 0, 0, 0);
    // Each element gets its own value, so a shifted or exchanged position would show. This comes
    // after FillMaterial, which writes into the same array.
    for (std::size_t i = 0; i < MaterialData.Values.size(); ++i)
        MaterialData.Values[i] = static_cast<double>(i) + 0.5;
    MaterialData.Text4 = "four";
    MaterialData.Text5 = "five";
    MaterialData.Int2 = -7;
    std::string expected = "M#_#_#1#";
    for (int i = 0; i < 16; ++i)
        expected += std::to_string(i) + ".500#";
    // Text5 comes out before Text4, at positions 25 and 26, followed by Int2 at position 27.
    expected += "0.000#0.000#0.000#0#five#four#-7#_#_#";
    EXPECT_EQ(MaterialToStr(), expected);
}

TEST(SplitToVariants, WordsAndTheirKinds)
{
    std::array<MaterialValue, 8> v{};
    // The last element is a sentinel: the limit of 7 has to keep the eighth word, 0x10, from
    // overwriting it.
    v[7] = std::string("untouched");
    // A run of # counts as one separator, so the leading one and the doubled one produce no empty
    // words.
    SplitToVariants("#12##x#1.200#1,200#-5#abc#2147483648#0x10#", v, 7);
    EXPECT_EQ(std::get<std::string>(v[0]), "12"); // the first word is always text
    EXPECT_EQ(std::get<std::string>(v[1]), "x");
    EXPECT_EQ(std::get<double>(v[2]), 1.2);
    EXPECT_EQ(std::get<double>(v[3]), 1.2);
    EXPECT_EQ(std::get<std::int32_t>(v[4]), -5);
    EXPECT_EQ(std::get<std::string>(v[5]), "abc");
    // This is one more than the largest signed 32-bit integer, 2147483647, so the word becomes a
    // floating-point number.
    EXPECT_EQ(std::get<double>(v[6]), 2147483648.0);
    EXPECT_EQ(std::get<std::string>(v[7]), "untouched"); // beyond the limit

    std::array<MaterialValue, 3> few{};
    // The limit of 30 is larger than the array, so the array's size has to stop the split after
    // three words.
    SplitToVariants("a#b#c#d#e", few, 30);
    EXPECT_EQ(std::get<std::string>(few[2]), "c");
    std::array<MaterialValue, 3> none{};
    // Separators alone give no words, and the elements keep their empty state.
    SplitToVariants("###", none, 3);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(none[0]));
}

TEST_F(MaterialExchange, ApplyTakesOverItsNinePositions)
{
    CurrentMaterial.Kind = 5;
    MaterialData.Text2 = "kept";
    // Taken over are positions 1 (name), 4 (hardness), 11 (500), 14 (630,5), 16 (290.25), 20 (580)
    // and 21 to 23 (factors). A decimal comma is read like a point.
    ApplyMaterialStr("40Х#Steel#QT#280#1#2#0#0#0#0#500#0#0#630,5#0#290.25#0#0#0#580#1,1#1.7#6#0#QT#Steel#7#_#_#");
    EXPECT_EQ(CurrentMaterial.Name, "40Х");
    EXPECT_EQ(CurrentMaterial.HRC, 280);
    EXPECT_EQ(CurrentMaterial.SigmaFlim, 500);
    EXPECT_EQ(CurrentMaterial.SigmaHlim, 630.5);
    EXPECT_EQ(CurrentMaterial.SigmaFd, 290.25);
    EXPECT_EQ(CurrentMaterial.SigmaHd, 580);
    EXPECT_EQ(CurrentMaterial.Sh, 1.1);
    EXPECT_EQ(CurrentMaterial.Sf, 1.7);
    EXPECT_EQ(CurrentMaterial.Mf, 6);
    // Position 24 holds 0, but the kind is not among the positions taken over.
    EXPECT_EQ(CurrentMaterial.Kind, 5);
    EXPECT_EQ(MaterialData.Text2, "kept");
    // Position 5 of the string is 1, so a 0 here shows that applying a string does not write to
    // MaterialData.
    EXPECT_EQ(MaterialData.Values[0], 0);

    struct Case {
        const char* hrc;
        std::int32_t expected;
    };
    // Halves go to the even neighbour: 44.5 gives 44 and 45.5 gives 46. A text, or a number too
    // large for the integer, gives 0.
    for (const Case& c : {Case{"44.5", 44}, Case{"45.5", 46}, Case{"45,4", 45}, Case{"text", 0}, Case{"1e30", 0}}) {
        ApplyMaterialStr(std::string("M#a#b#") + c.hrc + "#");
        EXPECT_EQ(CurrentMaterial.HRC, c.expected) << c.hrc;
    }
}

TEST_F(MaterialExchange, HashInATextOrAnEmptyFieldShiftsThePositions)
{
    FillMaterial("M1", 45, 0, 800, 300, 0, 0, 1.2, 1.55, 9);
    ApplyMaterialStr(ExampleString);
    EXPECT_EQ(CurrentMaterial.SigmaHd, 800);
    EXPECT_EQ(CurrentMaterial.SigmaFd, 300);
    EXPECT_EQ(CurrentMaterial.Sh, 1.2);

    // "A#B" as the name: every later position moves by one.
    ApplyMaterialStr("A#B#" + ExampleString.substr(3));
    EXPECT_EQ(CurrentMaterial.Name, "A");
    EXPECT_EQ(CurrentMaterial.HRC, 0); // position 4 now holds "_"
    EXPECT_EQ(CurrentMaterial.SigmaHd, 0);
    // The 800 has moved from position 20 to 21, where the factor Sh is read, and the 0.000 of
    // position 19 has taken its place.
    EXPECT_EQ(CurrentMaterial.Sh, 800);

    // An empty field is lost: the positions after it move up.
    ApplyMaterialStr("M1##_#45#" + ExampleString.substr(10));
    // 45 is now the third word, and the fourth is the first 0.000. In the same way position 20
    // receives the 1.200 that belongs at 21.
    EXPECT_EQ(CurrentMaterial.HRC, 0);
    EXPECT_EQ(CurrentMaterial.SigmaHd, 1.2);
}

class MaterialLibrary : public MaterialExchange {
protected:
    void SetUp() override
    {
        // The base set-up goes first so that its resets cannot undo the values set below.
        MaterialExchange::SetUp();
        Pair.DataDir = ZALBO_DATADIR;
        LibraryParam = 0;
        LibraryMode = 1;
        // Marks gear 1's answer as untouched, so a refused choice that still wrote to it would be
        // noticed.
        MaterialStr[1] = "before";
        CurrentMaterial.Name = "unknown";
        CurrentMaterial.SigmaHd = 800;
        CurrentMaterial.SigmaFd = 300;
        CurrentMaterial.HRC = 45;
    }
    // Compares with the values from SetUp, so it suits only tests in which no choice has been
    // accepted yet. The name is left out because the tests change it.
    void ExpectNothingTaken()
    {
        EXPECT_EQ(MaterialStr[1], "before");
        EXPECT_EQ(CurrentMaterial.SigmaHd, 800);
        EXPECT_EQ(CurrentMaterial.SigmaFd, 300);
        EXPECT_EQ(CurrentMaterial.HRC, 45);
        EXPECT_EQ(CurrentMaterial.Sh, 0);
    }
};

TEST_F(MaterialLibrary, TheStandInIsInDataDir)
{
    ASSERT_TRUE(std::filesystem::exists(std::string(ZALBO_DATADIR) + MaterialLibraryName));
}

TEST_F(MaterialLibrary, AcceptedAnswerIsTakenOver)
{
    CurrentMaterial.Name = "40Х";
    CurrentMaterial.Kind = 3;
    ASSERT_EQ(ChooseMaterialInLibrary(2), 1);
    EXPECT_EQ(LibraryOK, 1);
    // The answer is stored under the gear's own number, so a choice for gear 2 leaves that of gear
    // 1 alone.
    EXPECT_EQ(MaterialStr[1], "before");
    EXPECT_EQ(MaterialStr[2], "40Х#Steel#QT#280#1.000#2.000#0.000#0.000#0.000#0.000#500.000#0.000#0.000#630.000#"
                              "0.000#290.000#0.000#0.000#0.000#580.000#1.100#1.700#6.000#0#QT#Steel#7#_#_#");
    EXPECT_EQ(CurrentMaterial.Name, "40Х");
    EXPECT_EQ(CurrentMaterial.HRC, 280);
    EXPECT_EQ(CurrentMaterial.SigmaHd, 580);
    EXPECT_EQ(CurrentMaterial.SigmaFd, 290);
    EXPECT_EQ(CurrentMaterial.SigmaHlim, 630);
    EXPECT_EQ(CurrentMaterial.SigmaFlim, 500);
    EXPECT_EQ(CurrentMaterial.Sh, 1.1);
    EXPECT_EQ(CurrentMaterial.Sf, 1.7);
    EXPECT_EQ(CurrentMaterial.Mf, 6);
    EXPECT_EQ(CurrentMaterial.Kind, 3);

    // A blank name gets the library's first material.
    CurrentMaterial.Name = " ";
    ASSERT_EQ(ChooseMaterialInLibrary(1), 1);
    EXPECT_EQ(CurrentMaterial.Name, "40Х");
}

TEST_F(MaterialLibrary, RefusalsChangeNothing)
{
    struct Case {
        const char* name;
        std::uint8_t ok;
    };
    // Refused by the library, no answer at all, answers of 12 and of 15 characters besides a blank
    // with the OK byte 1.
    for (const Case& c : {Case{"unknown", 0}, Case{"NULL", 1}, Case{"SHORT", 1}, Case{"EDGE15", 1}}) {
        CurrentMaterial.Name = c.name;
        // An OK byte of 1 is not enough: the choice also needs an answer of at least 16
        // characters, so the last three cases return 0 although LibraryOK is 1.
        EXPECT_EQ(ChooseMaterialInLibrary(1), 0) << c.name;
        EXPECT_EQ(LibraryOK, c.ok) << c.name;
        EXPECT_EQ(CurrentMaterial.Name, c.name);
        ExpectNothingTaken();
    }
    // The material string the library was given stays in MaterialData.
    EXPECT_EQ(MaterialData.Name, "EDGE15");
    // Values[15] is position 20 of the string, which carries SigmaHd.
    EXPECT_EQ(MaterialData.Values[15], 800);

    // 16 characters are enough.
    CurrentMaterial.Name = "EDGE16";
    EXPECT_EQ(ChooseMaterialInLibrary(1), 1);
    // Exactly 16 characters: six for the name, two for each of the three short fields and four for
    // the last. The 3 is at position 4 and becomes the hardness.
    EXPECT_EQ(MaterialStr[1], "EDGE16#1#2#3#456");
    EXPECT_EQ(CurrentMaterial.HRC, 3);
}

TEST_F(MaterialLibrary, MissingLibraryOrBadGearGivesNoChoice)
{
    Pair.DataDir = std::string(ZALBO_FIXTURES) + "no-such-folder/";
    CurrentMaterial.Name = "40Х";
    EXPECT_EQ(ChooseMaterialInLibrary(1), 0);
    ExpectNothingTaken();
    // With the library reachable again and a name it accepts, the zeros below can come only from
    // the gear number.
    Pair.DataDir = ZALBO_DATADIR;
    EXPECT_EQ(ChooseMaterialInLibrary(0), 0);
    EXPECT_EQ(ChooseMaterialInLibrary(3), 0);
    ExpectNothingTaken();
}

// Row 0 is where a failed search ends. Three rows share the name 40Х, so the search has to weigh
// their numbers to choose between them.
MaterialBase SampleBase()
{
    MaterialBase base;
    auto row = [](const char* name, double hd, double fd, std::int32_t hrc, double rhd) {
        MaterialBaseRow r;
        r.MATERIAL = name;
        r.SIGMA_HD = hd;
        r.SIGMA_FD = fd;
        r.HRC_HB = hrc;
        r.SIGMA_RHD = rhd;
        r.SIGMA_RFD = rhd / 2;
        r.SH = 1.1;
        r.SF = 1.7;
        r.MF = 6;
        return r;
    };
    base.Rows = {row("45", 520, 250, 200, 470), row("40Х", 580, 290, 280, 630), row("40Х", 900, 400, 50, 1000),
        row("40Х", 880, 420, 50, 1010), row("18ХГТ", 1300, 600, 58, 1150)};
    return base;
}

TEST_F(MaterialExchange, LocateCurrentMaterial)
{
    MaterialBase base = SampleBase();
    struct Case {
        const char* name;
        double hd, fd;
        std::int32_t hrc;
        std::size_t row;
    };
    // Among rows of the same name the smallest sum of absolute differences in both stresses and
    // the hardness wins. For 760, 350 and 280, row 1 gives 180 + 60 + 0 = 240 and row 2 gives 140
    // + 50 + 230 = 420. The first case ties rows 2 and 3 at 20, and the earlier row is kept. Names
    // must match exactly, including case and trailing blanks.
    for (const Case& c : {Case{"40Х", 890, 410, 50, 2}, Case{"40Х", 600, 300, 270, 1}, Case{"40Х", 890, 410, 52, 2},
                          Case{"40Х", 870, 430, 50, 3},
                          Case{"40Х", 760, 350, 280, 1}, // the hardness decides: 240 against 420
                          Case{"18ХГТ", 0, 0, 0, 4}, Case{"40х", 900, 400, 50, 0},
                          Case{"40Х ", 900, 400, 50, 0}, Case{"  ", 1300, 600, 58, 0}, Case{"", 0, 0, 0, 0},
                          Case{"ABCDEFGHIJK", 0, 0, 0, 0}}) {
        CurrentMaterial.Name = c.name;
        CurrentMaterial.SigmaHd = c.hd;
        CurrentMaterial.SigmaFd = c.fd;
        CurrentMaterial.HRC = c.hrc;
        // Starts away from row 0, so that an unknown name is seen to move the position there.
        base.Current = 3;
        base.LocateCurrentMaterial();
        EXPECT_EQ(base.Current, c.row) << c.name << " " << c.hd;
    }
}

TEST_F(MaterialExchange, CopyCurrentRowByMode)
{
    MaterialBase base = SampleBase();
    base.Current = 1;
    // Distinct numbers reveal which fields a copy leaves alone: Sh keeps its 5 in mode 0, and
    // SigmaHlim keeps its 3 even in mode 1.
    CurrentMaterial = {"x", 1, 2, 3, 4, 5, 6, 7, 8, 9};
    MaterialMode = 0;
    base.CopyCurrentRow();
    EXPECT_EQ(CurrentMaterial.Name, "40Х");
    EXPECT_EQ(CurrentMaterial.SigmaHd, 580);
    EXPECT_EQ(CurrentMaterial.SigmaFd, 290);
    EXPECT_EQ(CurrentMaterial.HRC, 280);
    EXPECT_EQ(CurrentMaterial.Sh, 5);

    MaterialMode = 1;
    base.CopyCurrentRow();
    EXPECT_EQ(CurrentMaterial.Name, "40Х");
    EXPECT_EQ(CurrentMaterial.HRC, 280);
    // Mode 1 fills the same two stress fields from SIGMA_RHD and SIGMA_RFD, here 630 and 630 / 2 =
    // 315, and adds the factors.
    EXPECT_EQ(CurrentMaterial.SigmaHd, 630);
    EXPECT_EQ(CurrentMaterial.SigmaFd, 315);
    EXPECT_EQ(CurrentMaterial.Sh, 1.1);
    EXPECT_EQ(CurrentMaterial.Sf, 1.7);
    EXPECT_EQ(CurrentMaterial.Mf, 6);
    EXPECT_EQ(CurrentMaterial.SigmaHlim, 3);

    MaterialMode = 2;
    const CurrentMaterialRec before = CurrentMaterial;
    base.CopyCurrentRow();
    EXPECT_EQ(CurrentMaterial.SigmaHd, before.SigmaHd);

    MaterialBase empty;
    MaterialMode = 0;
    // With no rows the copy clears the fields, so the previous material does not remain.
    empty.CopyCurrentRow();
    EXPECT_EQ(CurrentMaterial.Name, "");
    EXPECT_EQ(CurrentMaterial.SigmaHd, 0);
    EXPECT_EQ(CurrentMaterial.HRC, 0);
}

TEST_F(MaterialExchange, SilentFillOfEnduranceData)
{
    MaterialBase base = SampleBase();
    Pair.Mater_Gears[1] = "40Х";
    Pair.Sigma_Hd[1] = 890;
    Pair.Sigma_Fd[1] = 410;
    Pair.HRCHB[1] = 50;
    Pair.Mater_Gears[2] = "40Х";
    // Gear 2 already has its limit, so the fill skips it entirely: even Sf, which is 0, stays 0.
    Pair.Sigma_Hlim[2] = 200;
    Pair.Sigma_Flim[2] = 150;
    Pair.Sh[2] = 1.3;
    for (std::size_t g = 1; g <= 2; ++g) {
        Pair.Mh[g] = 6;
        Pair.Zr[g] = 0.95;
        Pair.Nfo[g] = 4;
    }
    FillEnduranceFromMaterialBase(base);
    EXPECT_EQ(MaterialMode, 1);
    // Gear 1's values are equally far from rows 2 and 3, and the earlier one supplies 1000 and
    // 500.
    EXPECT_EQ(Pair.Sigma_Hlim[1], 1000);
    EXPECT_EQ(Pair.Sigma_Flim[1], 500);
    EXPECT_EQ(Pair.Sh[1], 1.1);
    EXPECT_EQ(Pair.Sf[1], 1.7);
    EXPECT_EQ(Pair.Mf[1], 6);
    EXPECT_EQ(Pair.Sigma_Hlim[2], 200);
    EXPECT_EQ(Pair.Sigma_Flim[2], 150);
    EXPECT_EQ(Pair.Sh[2], 1.3);
    EXPECT_EQ(Pair.Sf[2], 0);
    for (std::size_t g = 1; g <= 2; ++g) {
        EXPECT_EQ(Pair.Mh[g], 6);
        EXPECT_EQ(Pair.Zr[g], 0.95);
        EXPECT_EQ(Pair.Nfo[g], 4);
    }
    // A material the table does not hold takes the first row.
    Pair.Mater_Gears[2] = "Unknown";
    // Clearing this limit alone is enough to have gear 2 filled again, although its other values
    // are still set. Gear 1 now has a limit and is skipped.
    Pair.Sigma_Hlim[2] = 0;
    FillEnduranceFromMaterialBase(base);
    EXPECT_EQ(Pair.Sigma_Hlim[2], 470);
    EXPECT_EQ(Pair.Sigma_Hlim[1], 1000);
}

} // namespace

namespace {

const char* const MaterialTable =
    "MATERIAL:C:10,SIGMA_HD:N:8:1,SIGMA_FD:N:8:1,SH:N:5:2,SIGMA_RHD:N:8:1,SIGMA_RFD:N:8:1,SF:N:5:2,"
    "HRC_HB:N:5:1,MF:N:4:1,NOTE:C:30\n"
    " 40Х ,580.0,290.0,1.10,630.0,500.0,1.70,280.5,6.0,  улучшение \n"
    "18ХГТ,1300.0,600.0,1.20,1150.0,800.0,1.55,58.5,9.0,цементация\n"
    "45,520.0,250.0,1.10,470.0,410.0,1.70,200.4,6.0,\n";

TEST_F(MaterialExchange, LoadMaterialBaseFromTheTable)
{
    DbfFixtureDir dir;
    dir.Write(MaterialBaseFileName, MaterialTable);
    Pair.DataDir = dir.Path();
    MaterialBase base;
    base.LoadMaterialBase();
    ASSERT_EQ(base.Rows.size(), 3u);
    const MaterialBaseRow& first = base.Rows[0];
    EXPECT_EQ(first.MATERIAL, "40Х");
    EXPECT_EQ(first.NOTE, "улучшение");
    EXPECT_EQ(first.SIGMA_HD, 580);
    EXPECT_EQ(first.SIGMA_FD, 290);
    EXPECT_EQ(first.SH, 1.1);
    EXPECT_EQ(first.SIGMA_RHD, 630);
    EXPECT_EQ(first.SIGMA_RFD, 500);
    EXPECT_EQ(first.SF, 1.7);
    EXPECT_EQ(first.MF, 6);
    // The hardness goes to the nearest whole number, halves to the even one.
    EXPECT_EQ(first.HRC_HB, 280);
    EXPECT_EQ(base.Rows[1].HRC_HB, 58);
    EXPECT_EQ(base.Rows[2].HRC_HB, 200);
    EXPECT_EQ(base.Rows[1].MATERIAL, "18ХГТ");
    EXPECT_EQ(base.Rows[2].NOTE, "");
    EXPECT_EQ(base.Current, 0u);

    CurrentMaterial.Name = "18ХГТ";
    base.LocateCurrentMaterial();
    EXPECT_EQ(base.Current, 1u);
}

TEST_F(MaterialExchange, MissingOrBrokenTableLeavesItEmpty)
{
    DbfFixtureDir dir;
    Pair.DataDir = dir.Path();
    MaterialBase base;
    // Rows are put in first, so an empty result shows that a failed load discards the old ones.
    base.Rows.resize(2);
    base.LoadMaterialBase();
    EXPECT_TRUE(base.Rows.empty());
    dir.WriteBytes(MaterialBaseFileName, "not a table");
    base.LoadMaterialBase();
    EXPECT_TRUE(base.Rows.empty());
    MaterialMode = 1;
    CurrentMaterial.Sh = 3;
    // Searching and copying must both cope with a table that has no rows; the copy then sets Sh
    // from 3 to 0.
    base.LocateCurrentMaterial();
    base.CopyCurrentRow();
    EXPECT_EQ(CurrentMaterial.Sh, 0);
}

} // namespace

#include "calc/core/Strength.h"

namespace {

TEST_F(MaterialLibrary, StrengthWindowChoice)
{
    // An accepted choice clears the limits of the chosen gear only. FillEnduranceFromMaterialBase
    // takes a limit of 0 as the sign to fill, so old limits would keep the new material's data
    // out.
    Pair.Sigma_Hlim[2] = 300;
    Pair.Sigma_Flim[2] = 200;
    Pair.Sigma_Hlim[1] = 100;
    CurrentMaterial.Sh = 2.5;
    CurrentMaterial.Kind = 4;
    // Deliberately different from the 0 and 1 expected below, to show that the function sets both
    // itself before calling the library.
    LibraryParam = 5;
    LibraryMode = 0;
    const StrengthMaterialInput gear1{"40Х", 900, 400, 45};
    // Gear 2 with a blank name starts from gear 1's material, which the library holds.
    ASSERT_TRUE(ChooseStrengthMaterial(2, {std::string(" \0 ", 3), 1, 2, 3}, gear1));
    EXPECT_EQ(MaterialMode, 0);
    EXPECT_EQ(LibraryParam, 0.0);
    EXPECT_EQ(LibraryMode, 1);
    EXPECT_TRUE(MaterialFromLibrary[2]);
    EXPECT_FALSE(MaterialFromLibrary[1]);
    EXPECT_EQ(CurrentMaterial.Name, "40Х");
    EXPECT_EQ(CurrentMaterial.SigmaHd, 580);
    EXPECT_EQ(CurrentMaterial.Kind, 0);
    EXPECT_EQ(Pair.Sigma_Hlim[2], 0);
    EXPECT_EQ(Pair.Sigma_Flim[2], 0);
    EXPECT_EQ(Pair.Sigma_Hlim[1], 100);

    // Its own name when it has one; a refusal changes nothing.
    EXPECT_FALSE(ChooseStrengthMaterial(2, {"unknown", 1, 2, 3}, gear1));
    EXPECT_EQ(MaterialData.Name, "unknown");
    EXPECT_EQ(MaterialStr[2].substr(0, 4), "40Х");
    EXPECT_EQ(Pair.Sigma_Hlim[1], 100);
    // Gear 1 never borrows: its blank name asks the library for its first material, where the
    // material it could borrow would be refused.
    EXPECT_FALSE(ChooseStrengthMaterial(1, {"unknown", 1, 2, 3}, gear1));
    // The 1 is the stress from gear 1's own input; a borrowed material would have sent 900.
    EXPECT_EQ(MaterialData.Values[15], 1);
    EXPECT_EQ(Pair.Sigma_Hlim[1], 100);
    EXPECT_TRUE(ChooseStrengthMaterial(1, {" ", 1, 2, 3}, {"unknown", 4, 5, 6}));
    EXPECT_EQ(CurrentMaterial.Name, "40Х");
}

} // namespace

namespace {

TEST_F(MaterialExchange, TheModulesMaterialTable)
{
    Pair.DataDir = ZALBO_DATADIR;
    MaterialBase base;
    base.LoadMaterialBase();
    // The table may grow, but its first row and the rows of 40Х are tied to the values below.
    ASSERT_GE(base.Rows.size(), 9u);
    EXPECT_EQ(base.Rows[0].MATERIAL, "Сталь 45");
    EXPECT_EQ(base.Rows[0].NOTE, "нормализация");
    // Of the two rows of 40Х the hardened one is nearer to 50 HRC.
    CurrentMaterial.Name = "40Х";
    CurrentMaterial.SigmaHd = 780;
    CurrentMaterial.SigmaFd = 350;
    CurrentMaterial.HRC = 50;
    // Mode 1 copies the SIGMA_RHD and SIGMA_RFD columns, so 1050 and 600 replace the 780 and 350
    // used for the search.
    MaterialMode = 1;
    base.LocateCurrentMaterial();
    base.CopyCurrentRow();
    EXPECT_EQ(base.Rows[base.Current].HRC_HB, 50);
    EXPECT_EQ(CurrentMaterial.SigmaHd, 1050);
    EXPECT_EQ(CurrentMaterial.SigmaFd, 600);
    EXPECT_EQ(CurrentMaterial.Mf, 9);
}

} // namespace
