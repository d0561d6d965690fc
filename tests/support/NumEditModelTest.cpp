#include "support/core/NumEditModel.h"

#include <gtest/gtest.h>

namespace {

NumEditModel WithLimits(double minValue, double maxValue)
{
    NumEditModel f;
    f.SetMaxValue(maxValue);
    f.SetMinValue(minValue);
    return f;
}

TEST(NumEditModel, FormatNumber)
{
    struct Case {
        int decimals;
        double x;
        const char* text;
    };
    const Case cases[] = {
        {3, 1.5, "1.5"},  {3, 2, "2"},          {3, 0.25, "0.25"},   {3, 1.23456, "1.235"},
        {3, 0, "0"},      {3, -12.5, "-12.5"},  {3, -0.0001, "-0"},  {3, 1234567.25, "1234567.25"},
        {0, 2.5, "3"},    {0, 7, "7"},
    };
    for (const Case& c : cases) {
        NumEditModel f;
        f.SetDecimals(c.decimals);
        EXPECT_EQ(f.FormatNumber(c.x), c.text) << c.x << " with " << c.decimals << " decimals";
    }
}

// Numbers of 10^36 and more show in exponent form; its digits are the number's, so the text the
// field shows reads back as the value it holds. Below the decimals a number shows as 0.
TEST(NumEditModel, FormatNumberKeepsTheExponentWhole)
{
    struct Case {
        double x;
        const char* text;
        double readBack;
    };
    const Case cases[] = {
        {1e40, "1E+0040", 1e40},
        {1e100, "1E+0100", 1e100},
        {1e300, "1E+0300", 1e300},
        {1.5e-40, "0", 0},
        {1e36, "1E+0036", 1e36},
        {1.5e40, "1.5E+0040", 1.5e40},
        {-2.5e100, "-2.5E+0100", -2.5e100},
        {1.23456e40, "1.235E+0040", 1.235e40},
        {1.2e-300, "0", 0},
        {1e35, "99999999999999996800000000000000000", 1e35}, // fixed form: 18 digits of the double
        {1.7976931348623157e308, "1.797E+0308", 1.797e308},
    };
    for (const Case& c : cases) {
        NumEditModel f;
        EXPECT_EQ(f.FormatNumber(c.x), c.text) << c.x;
        f.SetValue(c.x);
        EXPECT_EQ(f.Text(), c.text) << c.x;
        EXPECT_DOUBLE_EQ(f.Value(), c.readBack) << c.x;
        // Entering the field rewrites the text from its value: it stays.
        f.Enter();
        EXPECT_EQ(f.Text(), c.text) << c.x;
    }
}

TEST(NumEditModel, ANewFieldShowsItsFirstTextUntilWrittenOrEntered)
{
    NumEditModel f;
    EXPECT_EQ(f.Text(), "0.00");
    EXPECT_TRUE(f.FValid());
    EXPECT_FALSE(f.SetValue(0)); // the stored value is already 0
    EXPECT_EQ(f.Text(), "0.00");
    EXPECT_TRUE(f.Enter());
    EXPECT_EQ(f.Text(), "0");

    NumEditModel g;
    EXPECT_TRUE(g.SetValue(1.5));
    EXPECT_EQ(g.Text(), "1.5");
}

TEST(NumEditModel, LimitsClampWritesAndMarkTypedValues)
{
    NumEditModel f = WithLimits(1, 10);
    f.SetText("12");
    EXPECT_FALSE(f.FValid());
    EXPECT_EQ(f.Value(), 12); // reading applies no limit
    EXPECT_TRUE(f.SetValue(12));
    EXPECT_EQ(f.StoredValue(), 10);
    EXPECT_EQ(f.Text(), "10");
    EXPECT_TRUE(f.FValid());
    f.SetValue(0.5);
    EXPECT_EQ(f.StoredValue(), 1);

    // A text that is no number reads as 0 and is valid or not as 0 is.
    for (const char* text : {"", "-", "5-", "abc"}) {
        f.SetText(text);
        EXPECT_FALSE(f.FValid()) << text;
        EXPECT_EQ(f.TextValue(), 0) << text;
    }
    NumEditModel around0 = WithLimits(-1, 1);
    around0.SetText("5-");
    EXPECT_TRUE(around0.FValid());

    // Equal limits: no limits.
    NumEditModel five = WithLimits(5, 5);
    five.SetText("123");
    EXPECT_TRUE(five.FValid());
    five.SetValue(7);
    EXPECT_EQ(five.StoredValue(), 7);
}

TEST(NumEditModel, WritingTheLastValueAgainChangesNothing)
{
    NumEditModel f;
    f.SetValue(3);
    f.SetText("4"); // typed
    EXPECT_FALSE(f.SetValue(3));
    EXPECT_EQ(f.Text(), "4");
    EXPECT_EQ(f.Value(), 4);
    EXPECT_TRUE(f.SetValue(3));
    EXPECT_EQ(f.Text(), "3");
}

TEST(NumEditModel, LimitsSetInEitherOrder)
{
    // A new limit re-applies both limits as they stand, without ordering them.
    struct Case {
        bool maxFirst;
        double stored, text;
    };
    const Case cases[] = {
        {true, 10, 10}, // (0, 10) clamps 12 to 10; (1, 10) keeps it
        {false, 1, 1},  // (1, 0) clamps 12 to 0; (1, 10) lifts 0 to 1
    };
    for (const Case& c : cases) {
        NumEditModel f;
        f.SetValue(12);
        if (c.maxFirst) {
            f.SetMaxValue(10);
            f.SetMinValue(1);
        } else {
            f.SetMinValue(1);
            f.SetMaxValue(10);
        }
        EXPECT_EQ(f.StoredValue(), c.stored) << c.maxFirst;
        EXPECT_EQ(f.TextValue(), c.text) << c.maxFirst;
    }

    // A lower limit above the stored value moves it up.
    NumEditModel f = WithLimits(0, 10);
    f.SetValue(1);
    EXPECT_TRUE(f.SetMinValue(2));
    EXPECT_EQ(f.StoredValue(), 2);
    EXPECT_EQ(f.Text(), "2");
    // MinValue 2 with MaxValue still 0: every value of 2 or more is limited to 0.
    NumEditModel g;
    g.SetMinValue(2);
    EXPECT_EQ(g.StoredValue(), 2); // 0 is below the lower limit
    g.SetValue(5);
    EXPECT_EQ(g.StoredValue(), 0);
    // An unchanged limit writes nothing.
    g.SetText("7");
    EXPECT_FALSE(g.SetMinValue(2));
    EXPECT_EQ(g.Text(), "7");
}

TEST(NumEditModel, DecimalsAndValueTypeWrites)
{
    NumEditModel f;
    f.SetValue(1.23456);
    EXPECT_EQ(f.Text(), "1.235");
    EXPECT_EQ(f.Value(), 1.235); // the value of the text, not 1.23456
    EXPECT_TRUE(f.SetDecimals(1));
    EXPECT_EQ(f.Text(), "1.2");
    EXPECT_EQ(f.StoredValue(), 1.235); // read from the text before it was reformatted

    NumEditModel w;
    EXPECT_TRUE(w.SetValueType(vtNmInteger));
    EXPECT_EQ(w.Text(), "0");
    w.SetValue(2.5);
    EXPECT_EQ(w.Text(), "2.5"); // a write formats with Decimals in either mode
    EXPECT_TRUE(w.Enter());
    EXPECT_EQ(w.Text(), "2"); // entering shows the nearest whole number, halves to even
    w.SetText("3.5");
    EXPECT_FALSE(w.SetDecimals(0)); // no reformatting in whole-number mode
    EXPECT_EQ(w.Text(), "3.5");
    EXPECT_TRUE(w.SetValueType(vtNmFloat));
    EXPECT_EQ(w.Text(), "4");
    EXPECT_FALSE(w.SetValueType(vtNmFloat));

    struct Case {
        const char* text;
        const char* whole;
    };
    const Case cases[] = {{"-0.4", "0"}, {"-2.5", "-2"}, {"-3.5", "-4"}, {"17", "17"}, {"", "0"}, {"1e10", "10000000000"}};
    for (const Case& c : cases) {
        NumEditModel i;
        i.SetText(c.text);
        i.SetValueType(vtNmInteger);
        EXPECT_EQ(i.Text(), c.whole) << c.text;
    }
}

TEST(NumEditModel, EnteringRewritesTheTextFromItsValue)
{
    struct Case {
        TNumEditValueType type;
        const char* text;
        const char* entered;
        bool changed;
    };
    const Case cases[] = {
        {vtNmFloat, "1.500", "1.5", true}, {vtNmFloat, "", "0", true},       {vtNmFloat, "0.5", "0.5", false},
        {vtNmFloat, "1,25", "1.25", true}, {vtNmFloat, "5-", "0", true},     {vtNmInteger, "2.5", "2", true},
        {vtNmInteger, "7", "7", false},    {vtNmFloat, "1.23456", "1.235", true},
    };
    // The stored value is the one read from the text before it is rewritten.
    NumEditModel w;
    w.SetValueType(vtNmInteger);
    w.SetText("2.5");
    w.Enter();
    EXPECT_EQ(w.StoredValue(), 2.5);
    for (const Case& c : cases) {
        NumEditModel f;
        f.SetValueType(c.type);
        f.SetText(c.text);
        EXPECT_EQ(f.Enter(), c.changed) << c.text;
        EXPECT_EQ(f.Text(), c.entered) << c.text;
    }
}

TEST(NumEditModel, KeyFilterOfBothModes)
{
    struct Case {
        TNumEditValueType type;
        const char* text;
        char32_t key;
        char32_t passes;
    };
    const Case cases[] = {
        {vtNmFloat, "1", U',', U'.'},    {vtNmFloat, "1", U'.', U'.'},     {vtNmFloat, "1.5", U'.', U'\0'},
        {vtNmFloat, "1.5", U',', U'\0'}, {vtNmFloat, "", U'-', U'-'},      {vtNmFloat, "-", U'-', U'\0'},
        {vtNmFloat, "5", U'-', U'-'},    {vtNmFloat, "1", U'7', U'7'},     {vtNmFloat, "1", U'\b', U'\b'},
        {vtNmFloat, "1", U'e', U'\0'},   {vtNmFloat, "1", U'ж', U'\0'},    {vtNmFloat, "1", U'+', U'\0'},
        {vtNmFloat, "1", U' ', U'\0'},   {vtNmFloat, "1", U'\r', U'\0'},   {vtNmFloat, "1", U'\x1b', U'\0'},
        {vtNmFloat, "1", U'\x16', U'\0'}, // Ctrl+V
        {vtNmInteger, "1", U'.', U'\0'}, {vtNmInteger, "1", U',', U'\0'}, {vtNmInteger, "", U'-', U'-'},
        {vtNmInteger, "-1", U'-', U'\0'}, {vtNmInteger, "1", U'0', U'0'},  {vtNmInteger, "1", U'\b', U'\b'},
        {vtNmInteger, "1", U'x', U'\0'}, {vtNmInteger, "1", U'\r', U'\0'},
    };
    for (const Case& c : cases) {
        NumEditModel f;
        f.SetValueType(c.type);
        f.SetText(c.text);
        EXPECT_EQ(f.FilterKey(c.key), c.passes) << c.text << " + U+" << std::hex << unsigned(c.key);
    }
}

} // namespace
