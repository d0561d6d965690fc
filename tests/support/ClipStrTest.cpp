/*
 * Checks turning numbers into text and text into numbers, and the padding, trimming, searching and
 * character tests that go with it. Most tests run a table of inputs against the exact text, value
 * or position expected, with negative, empty, oversized and non-ASCII input among the rows. The
 * tests share no state, so they can run in any order; only the number format tables go through a
 * common helper. Two tests chain the functions: formatted numbers are trimmed and parsed back, and
 * a formatted number has its trailing zeros removed.
 */
#include "support/core/ClipStr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

namespace {

// w is the least width, filled with spaces on the left, and d the number of digits after the
// point: 20 with w 8 and d 3 gives two spaces and 20.000.
struct FormatCase {
    double x;
    int w, d;
    const char* text;
};

// Every row reports from the same source line, so the value, width and digits are added to the
// message to tell which one failed. EXPECT_EQ lets the rows after a failure still run.
void ExpectFormats(std::initializer_list<FormatCase> cases)
{
    for (const FormatCase& c : cases)
        EXPECT_EQ(FloatToStrWD(c.x, c.w, c.d), c.text) << c.x << " " << c.w << ":" << c.d;
}

TEST(FloatToStrWD, ReferenceTable)
{
    // A half goes away from zero, not to the even neighbour as printf usually does: 2.5 without
    // decimals gives 3, and 0.125 with two gives 0.13. The nine characters of 12345.679 stay whole
    // in a width of 8, and -0.0001 keeps its minus although only zeros are left.
    ExpectFormats({{3.14159, 8, 3, "   3.142"},
                   {20, 8, 3, "  20.000"},
                   {12345.6789, 8, 3, "12345.679"},
                   {-0.5, 8, 3, "  -0.500"},
                   {-0.0001, 8, 3, "  -0.000"},
                   {0.5, 10, 6, "  0.500000"},
                   {1.23456789, 10, 6, "  1.234568"},
                   {12.5, 9, 3, "   12.500"},
                   {100, 9, 3, "  100.000"},
                   {123456.7, 11, 0, "     123457"},
                   {2.5, 11, 0, "          3"},
                   {0.125, 8, 2, "    0.13"},
                   {7.25, 20, 3, "               7.250"}});
}

TEST(FloatToStrWD, RoundsTheExactExpansionHalvesAwayFromZero)
{
    // 1e15 + 0.5 is held exactly, so it is a true half and goes up. 0.49999999999999994 is the
    // largest double below 0.5; adding 0.5 and cutting the fraction would wrongly give 1, as that
    // sum itself rounds to 1. The minus depends on the value being below zero, not on the sign
    // bit: -0.4 gives -0, while -0.0 gives a plain 0.000.
    ExpectFormats({{1e15 + 0.5, 0, 0, "1000000000000001"},
                   {-2.5, 0, 0, "-3"},
                   {0.5, 0, 0, "1"},
                   {0.49999999999999994, 0, 0, "0"},
                   {-0.4, 0, 0, "-0"},
                   {-0.125, 0, 2, "-0.13"},
                   {0.0625, 0, 3, "0.063"},
                   // Held just below the decimal half: the exact expansion decides, not the literal.
                   {9.9995, 0, 3, "9.999"},
                   {1.005, 0, 2, "1.00"},
                   {2.675, 0, 2, "2.67"},
                   // Carries into a new leading digit.
                   {9.9996, 0, 3, "10.000"},
                   {0.9996, 8, 3, "   1.000"},
                   {-99.5, 0, 0, "-100"},
                   {0, 8, 3, "   0.000"},
                   {-0.0, 8, 3, "   0.000"},
                   {0.001, 0, 0, "0"},
                   {5e-324, 0, 3, "0.000"}});
}

// Digits past the eighteenth are dropped without rounding. In 1e35 sixteen nines are followed by
// 6863, so the text keeps 68 and fills up with zeros, where rounding would give 69. Rounding to d
// decimals works on what is left: 0.1 with 17 decimals sees a final 5 in the 18th place and ends
// in 1.
TEST(FloatToStrWD, KeepsEighteenSignificantDigits)
{
    // 0.1 is held as 0.1000000000000000055511...: the 19th digit on counts as zero.
    ExpectFormats({{0.1, 0, 20, "0.10000000000000000500"},
                   {0.1, 0, 18, "0.100000000000000005"},
                   {0.1, 0, 17, "0.10000000000000001"},
                   // 2^70 = 1180591620717411303424
                   {1180591620717411303424.0, 0, 0, "1180591620717411300000"},
                   // 1e35 is held as 99999999999999996863366107917975552.
                   {1e35, 0, 1, "99999999999999996800000000000000000.0"}});
}

TEST(FloatToStrWD, WidthIsAtMost255AndNeverCuts)
{
    // A width of 300 counts as 255, which leaves 254 spaces before the single digit. A width too
    // small for the number, or a negative one, adds no spaces and removes nothing.
    EXPECT_EQ(FloatToStrWD(1, 300, 0), std::string(254, ' ') + "1");
    EXPECT_EQ(FloatToStrWD(1, 255, 0).size(), 255u);
    EXPECT_EQ(FloatToStrWD(-123.456, 2, 2), "-123.46");
    EXPECT_EQ(FloatToStrWD(5, -3, 1), "5.0");
}

TEST(FloatToStrWD, ExponentFormAndNonFiniteValues)
{
    // From 1e36 on the text has one digit before the point and a four-digit exponent. Rounding can
    // carry into the exponent: 9.9996e36 with three decimals becomes 1.000E+0037. At the top of
    // the range the digits are cut instead, since a rounded text could not be read back; that is
    // why the largest double without decimals gives 1E+0308 and not 2E+0308. Nan and the
    // infinities are padded like numbers, and +Inf shows its sign.
    ExpectFormats({{1e36, 8, 3, "1.000E+0036"},
                   {-2.5e40, 12, 2, " -2.50E+0040"},
                   {9.9996e36, 0, 3, "1.000E+0037"},
                   {1.7976931348623157e308, 0, 4, "1.7976E+0308"}, // 1.7977E+0308 is beyond every double
                   {-1.7976931348623157e308, 0, 0, "-1E+0308"},
                   {3e300, 0, 0, "3E+0300"},
                   {std::numeric_limits<double>::quiet_NaN(), 8, 3, "     Nan"},
                   {std::numeric_limits<double>::infinity(), 8, 3, "    +Inf"},
                   {-std::numeric_limits<double>::infinity(), 3, 3, "-Inf"}});
    // The largest value below the bound is still written in full.
    EXPECT_EQ(FloatToStrWD(9.99e35, 0, 0).size(), 36u);
}

// Formats values near the limit of double and parses them again, so that a text rounded up past
// the largest double would show as a failed parse.
TEST(FloatToStrWD, TextsOfTheLargestDoublesReadBack)
{
    // The allowed error shrinks with d. For 17 and 30 digits it is smaller than the gap between
    // neighbouring doubles of this size, so there the value must come back exactly.
    const double largest = std::numeric_limits<double>::max();
    for (double x : {largest, -largest, std::nextafter(largest, 0.0), 1.7976931348623e308, 1.79769e308, 9.9999999e307})
        for (int d : {0, 1, 2, 3, 4, 5, 6, 17, 30}) {
            const std::string text = FloatToStrWD(x, 8, d);
            bool ok = false;
            const double back = StrToFloatOK(TrimBoth(text), ok);
            EXPECT_TRUE(ok) << x << " " << d << ": " << text;
            // Cut, not rounded, the text is at most one unit of its last digit away.
            EXPECT_LE(std::fabs(back - x), std::fabs(x) * std::pow(10.0, -d)) << x << " " << d << ": " << text;
        }
}

TEST(IntToStrW, RightAlignedNeverCut)
{
    struct Case {
        std::int32_t n;
        int w;
        const char* text;
    };
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit a
    // 32-bit int. A width below the length of the number changes nothing, so 123456 in a width of
    // 3 keeps all its digits.
    for (const Case& c : {Case{5, 3, "  5"}, Case{-12, 2, "-12"}, Case{123456, 3, "123456"}, Case{0, 6, "     0"},
                          Case{-2147483647 - 1, 0, "-2147483648"}, Case{2147483647, 12, "  2147483647"}})
        EXPECT_EQ(IntToStrW(c.n, c.w), c.text) << c.n;
}

TEST(ClipStr, PadLeft)
{
    // l is the exact length of the result in characters and c the filler.
    struct Case {
        const char* s;
        int l;
        char32_t c;
        const char* text;
    };
    // Unlike the number formats, a text that is too long loses its end: 123 at length 2 gives 12.
    // Length is counted in characters, so two letters of the Cyrillic row are kept whole although
    // they take four bytes. Zero and negative lengths give an empty text.
    for (const Case& c : {Case{"7", 2, U'0', "07"}, Case{"123", 2, U'0', "12"}, Case{"", 3, U' ', "   "},
                          Case{"abc", 0, U'x', ""}, Case{"ab", 2, U'0', "ab"}, Case{"Я", 3, U'ё', "ёёЯ"},
                          Case{"МПа", 2, U' ', "МП"}, Case{"5", -1, U'0', ""}})
        EXPECT_EQ(PadLeft(c.s, c.l, c.c), c.text) << c.s << " " << c.l;
    EXPECT_EQ(PadLeft("x", 400, U'0'), std::string(254, '0') + "x");
    // A longer text is first cut to 255 characters (not bytes).
    std::string longText;
    for (int i = 0; i < 300; ++i)
        longText += "Я";
    // 255 Cyrillic letters of two bytes each make 510 bytes.
    EXPECT_EQ(PadLeft(longText, 255, U' ').size(), 510u);
}

TEST(ClipStr, Trimming)
{
    struct Case {
        const char* s;
        const char* leading;
        const char* trailing;
        const char* both;
    };
    // Not only blanks go: besides the space, the ends lose characters that IsPrintableChar
    // rejects, such as the degree sign, the number sign, ё and the no-break space. Trimming stops
    // at the first character that stays, so the degree sign inside "№ 5 °C" survives. The literal
    // after \x7F is split because the letter a would otherwise be read as part of the hex escape.
    for (const Case& c : {Case{"  12.5  ", "12.5  ", "  12.5", "12.5"},
                          Case{"\t\r\nmiddle part\t\r\n", "middle part\t\r\n", "\t\r\nmiddle part", "middle part"},
                          Case{"°5°", "5°", "°5", "5"},
                          Case{"", "", "", ""},
                          Case{"    ", "", "", ""},
                          Case{"МПа", "МПа", "МПа", "МПа"},
                          Case{"ёжё", "жё", "ёж", "ж"},
                          Case{"№ 5 °C", "5 °C", "№ 5 °C", "5 °C"},
                          Case{"\xC2\xA0x y\xC2\xA0", "x y\xC2\xA0", "\xC2\xA0x y", "x y"},
                          Case{"\x7F" "a\xE2\x82\xAC", "a\xE2\x82\xAC", "\x7F" "a", "a"},
                          Case{"中a中", "a中", "中a", "a"},
                          // Invalid UTF-8 reads as U+FFFD, which has no code.
                          Case{"\xFF" "a\xD0", "a\uFFFD", "\uFFFD" "a", "a"}})
    {
        const std::string both = c.both;
        EXPECT_EQ(TrimLeading(c.s), c.leading) << c.s;
        EXPECT_EQ(TrimTrailing(c.s), c.trailing) << c.s;
        EXPECT_EQ(TrimBoth(c.s), both) << c.s;
    }
    // The text is cut to 255 characters before it is trimmed, so a leading space uses up one of
    // them and 254 remain.
    EXPECT_EQ(TrimBoth(std::string(300, 'x')).size(), 255u);
    EXPECT_EQ(TrimBoth(" " + std::string(300, 'x')).size(), 254u);
}

TEST(ClipStr, DelTrailZeros)
{
    struct Case {
        const char* s;
        const char* text;
    };
    // Spaces around the number go first, then zeros at the end of the fraction, then a point left
    // bare; a point that stays becomes a comma. Zeros of a whole number count and are kept, as in
    // 120. With an exponent only the fraction before the E is shortened: 1.500E+0100 gives
    // 1,5E+0100.
    for (const Case& c : {Case{"  12.500", "12,5"}, Case{"3.000", "3"}, Case{"  100.000", "100"}, Case{"   3.142", "3,142"},
                          Case{"  0.500000", "0,5"}, Case{"  -0.000", "-0"}, Case{"10.", "10"}, Case{".5", ",5"},
                          Case{"", ""}, Case{"     ", ""}, Case{"1.0", "1"}, Case{"0.0", "0"}, Case{"1.25", "1,25"},
                          Case{"120", "120"}, Case{"1200  ", "1200"}, Case{"12.50  ", "12,5"}, Case{"°1.50", "1,5"},
                          Case{"100.0100", "100,01"}, Case{"1.000E+0040", "1E+0040"},
                          Case{"  1.500E+0100", "1,5E+0100"}, Case{"-2.000E-0030", "-2E-0030"},
                          Case{"1.000e+0100", "1e+0100"}, Case{"120E+0010", "120E+0010"}})
        EXPECT_EQ(DelTrailZeros(c.s), c.text) << c.s;
    // The formatted text is -0.000, and its minus outlives the removed zeros.
    EXPECT_EQ(DelTrailZeros(FloatToStrWD(-0.0001, 20, 3)), "-0");
}

TEST(ClipStr, GeneralNumberText)
{
    struct Case {
        double x;
        const char* text;
    };
    // Fifteen significant digits are kept, which hides the binary error of 0.1 and gives a third
    // fifteen threes. Very large and very small values take an exponent of at least two digits.
    // The decimal sign here is a point, where DelTrailZeros writes a comma.
    for (const Case& c : {Case{60, "60"}, Case{2.75, "2.75"}, Case{-12.5, "-12.5"}, Case{0.1, "0.1"}, Case{1.0 / 3, "0.333333333333333"},
                          Case{1e-7, "1e-07"}, Case{1e20, "1e+20"}, Case{123456789012345, "123456789012345"}})
        EXPECT_EQ(GeneralNumberText(c.x), c.text) << c.text;
}

TEST(ClipStr, CommaToPointLoCaseCharPos)
{
    // Only the first comma is replaced, so 1,5,5 keeps its second one.
    EXPECT_EQ(CommaToPoint("1,5"), "1.5");
    EXPECT_EQ(CommaToPoint("1,5,5"), "1.5,5");
    EXPECT_EQ(CommaToPoint("Я,"), "Я.");
    EXPECT_EQ(CommaToPoint("15"), "15");

    // Only Latin capitals change; Cyrillic ones stay as they are. The bracket is the character
    // right after Z and guards the end of the range.
    for (auto [c, lower] : {std::pair{U'A', U'a'}, {U'Z', U'z'}, {U'a', U'a'}, {U'Я', U'Я'}, {U'Ё', U'Ё'}, {U'1', U'1'}, {U'[', U'['}})
        EXPECT_EQ(LoCaseChar(c), lower) << std::uint32_t(c);

    struct Case {
        const char* s;
        char32_t c;
        int start;
        int position;
    };
    // Positions count characters from 1, and the start itself is searched: b is found at 2 from
    // start 2, but at 5 from start 3. The result 0 means not found, also when the start lies past
    // the end.
    for (const Case& c : {Case{"abcabc", U'b', 1, 2}, Case{"abcabc", U'b', 2, 2}, Case{"abcabc", U'b', 3, 5},
                          Case{"abcabc", U'b', 6, 0}, Case{"abcabc", U'c', 6, 6}, Case{"abcabc", U'a', 7, 0},
                          Case{"", U'a', 1, 0}, Case{"ЯбЯ", U'Я', 2, 3}, Case{"ЯбЯ", U'б', 1, 2}})
        EXPECT_EQ(CharPosFrom(c.s, c.c, c.start), c.position) << c.s << " " << c.start;
}

TEST(ClipStr, CharacterClasses)
{
    struct Case {
        char32_t c;
        bool digit, latin, printable;
    };
    // The characters next to each range, such as / and : around the digits or @ and [ around the
    // capitals, catch a bound that is off by one. Two of the capitals are Cyrillic look-alikes of
    // A and M and must not count as Latin. Ё and ё lie outside the run from А to я and are not
    // printable here, and U+0663, a digit of another script, is no digit.
    for (const Case& c : {Case{U'0', true, false, true}, Case{U'9', true, false, true}, Case{U'/', false, false, true},
                          Case{U':', false, false, true}, Case{U'A', false, true, true}, Case{U'Z', false, true, true},
                          Case{U'a', false, true, true}, Case{U'z', false, true, true}, Case{U'@', false, false, true},
                          Case{U'[', false, false, true}, Case{U'`', false, false, true}, Case{U'{', false, false, true},
                          Case{U' ', false, false, true}, Case{U'~', false, false, true}, Case{U'А', false, false, true},
                          Case{U'я', false, false, true}, Case{U'М', false, false, true}, Case{U'ё', false, false, false},
                          Case{U'Ё', false, false, false}, Case{U'°', false, false, false}, Case{U'№', false, false, false},
                          Case{U'\u00A0', false, false, false}, Case{U'\x7F', false, false, false},
                          Case{U'\t', false, false, false}, Case{U'\0', false, false, false}, Case{U'€', false, false, false},
                          Case{U'\u0098', false, false, false}, Case{U'中', false, false, false},
                          Case{U'\uFFFD', false, false, false}, Case{U'\u0663', false, false, false}})
    {
        EXPECT_EQ(IsDigitChar(c.c), c.digit) << std::uint32_t(c.c);
        EXPECT_EQ(IsLatinLetter(c.c), c.latin) << std::uint32_t(c.c);
        EXPECT_EQ(IsPrintableChar(c.c), c.printable) << std::uint32_t(c.c);
    }
}

TEST(ClipStr, StrToFloat)
{
    struct Case {
        const char* s;
        bool ok;
        double value;
    };
    // Leading spaces are allowed, trailing ones are not, and either a comma or a point may stand
    // once. A lone point reads as zero. A value too small for a double is a valid zero, while one
    // too large fails with 0. The range applies to the whole value, not to the exponent alone:
    // 0.001e310 is a valid 1e307.
    for (const Case& c : {Case{"  2.5", true, 2.5}, Case{"2,5", true, 2.5}, Case{"+2.5", true, 2.5}, Case{"25E-1", true, 2.5},
                          Case{"25e-1", true, 2.5}, Case{"-1.5E+2", true, -150}, Case{"5.", true, 5}, Case{".5", true, 0.5},
                          Case{".", true, 0}, Case{"-.5", true, -0.5}, Case{".e1", true, 0}, Case{"0.1", true, 0.1},
                          Case{"007", true, 7}, Case{"1e-0000005", true, 1e-5}, Case{"4.9e-324", true, 4.9e-324},
                          Case{"1e-400", true, 0}, Case{"-1e-400", true, 0}, Case{"0e400", true, 0},
                          Case{"1e-99999999999999999999", true, 0}, Case{"0e99999999999999999999", true, 0},
                          Case{"1e99999999999999999999", false, 0}, Case{"0.001e310", true, 1e307}, Case{"1,5", true, 1.5}, Case{"12345678901234567890", true, 1.2345678901234567e19},
                          // Exponents at the limit of a 64-bit integer and beyond it.
                          Case{"10e9223372036854775807", false, 0}, Case{"1e9223372036854775807", false, 0},
                          Case{"0.0001e-9223372036854775807", true, 0}, Case{"-10e-9223372036854775808", true, 0},
                          Case{"0.001e-9223372036854775806", true, 0}, Case{"0e9223372036854775807", true, 0},
                          Case{"2.5 ", false, 0}, Case{"", false, 0}, Case{"   ", false, 0}, Case{"-", false, 0},
                          Case{"+", false, 0}, Case{"1-2", false, 0}, Case{"abc", false, 0}, Case{"1,5,0", false, 0},
                          Case{"1.5.0", false, 0}, Case{"\t2", false, 0}, Case{"2e", false, 0}, Case{"2e+", false, 0},
                          Case{"E5", false, 0}, Case{"--2", false, 0}, Case{"+-2", false, 0}, Case{"1e400", false, 0},
                          Case{"-1e400", false, 0}, Case{"2 .5", false, 0}, Case{"0x10", false, 0}, Case{"inf", false, 0},
                          Case{"nan", false, 0}, Case{"1e5.", false, 0}, Case{"2.5\n", false, 0}})
    {
        // The flag starts as the opposite of what is expected, so a function that leaves it unset
        // fails the check.
        bool ok = !c.ok;
        EXPECT_EQ(StrToFloatOK(c.s, ok), c.value) << c.s;
        EXPECT_EQ(ok, c.ok) << c.s;
        // The variant without a flag gives the same value, hence 0 for text that is not a number.
        EXPECT_EQ(StrToFloatVal(c.s), c.value) << c.s;
    }
    // A long number is read whole.
    bool ok = false;
    // These numbers are longer than the 255 characters at which the text functions cut; a cut
    // would change the value. In the second one the 1 stands at the 301st decimal, so with e305
    // the result is 1e4.
    EXPECT_EQ(StrToFloatOK("1" + std::string(299, '0'), ok), 1e299);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToFloatOK("0." + std::string(300, '0') + "1e305", ok), 1e4);
    EXPECT_TRUE(ok);
}

TEST(ClipStr, StrToInt)
{
    struct Case {
        const char* s;
        bool ok;
        std::int32_t value;
    };
    // Hexadecimal is marked by $ or 0x and takes no sign. $80000000 is refused, not wrapped to a
    // negative number. Leading spaces pass, but anything after the digits fails, and a failure
    // gives 0.
    for (const Case& c : {Case{"12", true, 12}, Case{"  12", true, 12}, Case{"+12", true, 12}, Case{"-12", true, -12},
                          Case{"00012", true, 12}, Case{"2147483647", true, 2147483647},
                          Case{"-2147483648", true, -2147483647 - 1}, Case{"$1F", true, 31}, Case{"$ff", true, 255},
                          Case{"0x10", true, 16}, Case{"  $10", true, 16}, Case{"0x7FFFFFFF", true, 2147483647},
                          Case{"1.5", false, 0}, Case{"", false, 0}, Case{"  ", false, 0}, Case{"2147483648", false, 0},
                          Case{"-2147483649", false, 0}, Case{"99999999999999999999999", false, 0},
                          Case{"$80000000", false, 0}, Case{"$FFFFFFFF", false, 0}, Case{"-$10", false, 0},
                          Case{"-0x10", false, 0}, Case{"+$10", false, 0}, Case{"$", false, 0}, Case{"0x", false, 0},
                          Case{"0x1G", false, 0}, Case{"12 ", false, 0}, Case{"1,5", false, 0}, Case{"+", false, 0},
                          Case{"1e3", false, 0}, Case{"- 1", false, 0}})
    {
        bool ok = !c.ok;
        EXPECT_EQ(StrToIntOK(c.s, ok), c.value) << c.s;
        EXPECT_EQ(ok, c.ok) << c.s;
        EXPECT_EQ(StrToIntVal(c.s), c.value) << c.s;
    }
}

TEST(ClipStr, AngleToDMSCutsToSeconds)
{
    struct Case {
        double degrees;
        const char* text;
    };
    // Seconds are cut, never rounded: 15.2583 degrees leave 15.498 minutes, then 29.88 seconds,
    // shown as 29. So 359.9999 cannot become 360 degrees. The small extras such as 0.0001, which
    // is 0.36 seconds, keep a value clear of the whole second, where a tiny floating-point error
    // could drop it to the second before. Degrees are padded to three places.
    for (const Case& c : {Case{20.0001, " 20°00'00\""}, Case{8.5001, "  8°30'00\""}, Case{15.2583, " 15°15'29\""},
                          Case{359.9999, "359°59'59\""}, Case{19.99999999, " 19°59'59\""}, Case{0.0001, "  0°00'00\""},
                          Case{0, "  0°00'00\""}, Case{90.5, " 90°30'00\""}, Case{1.0 + 1.0 / 60 + 1.5 / 3600, "  1°01'01\""},
                          Case{20 * std::numbers::pi / 180 * 180 / std::numbers::pi + 0.0001, " 20°00'00\""}})
        EXPECT_EQ(AngleToDMS(c.degrees), c.text) << c.degrees;
}

} // namespace
