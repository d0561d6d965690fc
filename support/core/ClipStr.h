#pragma once
// The module's own conversions between numbers and texts and small routines on texts.
// Texts are UTF-8; "characters" are code points, and the character classes and the cleaning
// routines judge a character by its Windows-1251 code (a character that code page lacks is
// not printable). Lengths count characters.

#include <cstdint>
#include <string>
#include <string_view>

// S left-padded with C to L characters (L in 0..255); a text of L or more characters is cut.
std::string PadLeft(std::string_view s, int length, char32_t c);
// Without leading / trailing blanks and non-printable characters.
std::string TrimLeading(std::string_view s);
std::string TrimTrailing(std::string_view s);
std::string TrimBoth(std::string_view s);
// A number written with a point, without the trailing zeros of its mantissa (an exponent keeps
// its digits), with a decimal comma, trimmed.
std::string DelTrailZeros(std::string_view s);
// X in the shortest general form with up to 15 significant digits and a decimal point ("60",
// "2.75", "1e+20").
std::string GeneralNumberText(double x);
// The first "," becomes ".".
std::string CommaToPoint(std::string_view s);
// ASCII lower case of "A".."Z"; every other character unchanged.
char32_t LoCaseChar(char32_t c);
// Position (from 1) of the first C at or after P, or 0.
int CharPosFrom(std::string_view s, char32_t c, int start);

// X in fixed notation with D decimals, right-aligned in W characters, halves away from zero.
std::string FloatToStrWD(double x, int width, int decimals);
// N right-aligned with blanks in W characters; never cut.
std::string IntToStrW(std::int32_t n, int width);

double StrToFloatOK(std::string_view s, bool& ok);
double StrToFloatVal(std::string_view s);
std::int32_t StrToIntOK(std::string_view s, bool& ok);
std::int32_t StrToIntVal(std::string_view s);

bool IsDigitChar(char32_t c);
bool IsLatinLetter(char32_t c);
bool IsPrintableChar(char32_t c);

// An angle in degrees as degrees, minutes and seconds, cut (not rounded): « 20°00'00"».
std::string AngleToDMS(double degrees);
