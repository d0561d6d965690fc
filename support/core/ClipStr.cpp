#include "support/core/ClipStr.h"

#include "support/core/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace {

// The cleaning routines work on texts of at most 255 characters.
constexpr std::size_t MaxShort = 255;

std::u32string ShortChars(std::string_view s)
{
    std::u32string chars = Utf8ToU32(s);
    if (chars.size() > MaxShort)
        chars.resize(MaxShort);
    return chars;
}

bool IsBlankOrUnprintable(char32_t c) { return c == U' ' || !IsPrintableChar(c); }

void TrimFront(std::u32string& chars)
{
    std::size_t n = 0;
    while (n < chars.size() && IsBlankOrUnprintable(chars[n]))
        ++n;
    chars.erase(0, n);
}

void TrimBack(std::u32string& chars)
{
    while (!chars.empty() && IsBlankOrUnprintable(chars.back()))
        chars.pop_back();
}

void StripTrailing(std::u32string& chars, char32_t c)
{
    while (!chars.empty() && chars.back() == c)
        chars.pop_back();
}

std::string PadBlanks(std::string text, int width)
{
    const auto w = static_cast<std::size_t>(std::clamp(width, 0, int(MaxShort)));
    const std::size_t length = Utf8Length(text);
    if (length < w)
        text.insert(0, w - length, ' ');
    return text;
}

// The exact decimal digits of a finite A >= 0, without sign, and the count of digits before
// the point. A double is a multiple of 2^-1074, so as many fractional digits as the binary
// exponent asks for give its expansion exactly.
std::string ExactDigits(double a, std::size_t& integerDigits)
{
    int binaryExponent = 0;
    std::frexp(a, &binaryExponent);
    const int fractionDigits = std::clamp(53 - binaryExponent, 0, 1074);
    char buffer[1500];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::fixed, fractionDigits);
    std::string digits(buffer, result.ptr);
    const std::size_t point = digits.find('.');
    if (point == std::string::npos) {
        integerDigits = digits.size();
    } else {
        integerDigits = point;
        digits.erase(point, 1);
    }
    return digits;
}

// Keeps the first 18 significant digits (the rest count as zeros) and rounds the digit string
// to its first `keep` digits, a dropped first digit of 5 or more rounding up in magnitude, or
// cuts them when `mayRoundUp` is false.
// Returns true when the carry ran out of the front (the string then starts with a new "1").
bool CutAndRound(std::string& digits, std::size_t keep, bool mayRoundUp = true)
{
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    const std::size_t significantEnd = first + 18;
    if (digits.size() > significantEnd)
        std::fill(digits.begin() + std::ptrdiff_t(significantEnd), digits.end(), '0');
    digits.resize(std::max(digits.size(), keep + 1), '0');
    const bool up = mayRoundUp && digits[keep] >= '5';
    digits.resize(keep);
    if (!up)
        return false;
    for (std::size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(0, 1, '1');
    return true;
}

std::string FixedText(double a, int decimals)
{
    std::size_t integerDigits = 0;
    std::string digits = ExactDigits(a, integerDigits);
    if (CutAndRound(digits, integerDigits + std::size_t(decimals)))
        ++integerDigits;
    const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), integerDigits - 1);
    std::string text = digits.substr(leadingZeros, integerDigits - leadingZeros);
    if (decimals > 0)
        text.append(".").append(digits, integerDigits);
    return text;
}

// Mantissa with D decimals, "E", sign and four exponent digits: 1.000E+0036. Near the largest
// double, rounding up would give a number beyond any double; the mantissa is cut there, so that
// every text reads back.
std::string ExponentText(double a, int decimals, bool mayRoundUp = true)
{
    std::size_t integerDigits = 0;
    std::string digits = ExactDigits(a, integerDigits);
    int exponent = int(integerDigits) - 1;
    if (CutAndRound(digits, 1 + std::size_t(decimals), mayRoundUp)) {
        ++exponent;
        digits.pop_back();
    }
    std::string text = digits.substr(0, 1);
    if (decimals > 0)
        text.append(".").append(digits, 1);
    const std::string power = std::to_string(std::abs(exponent));
    text += (exponent < 0 ? "E-" : "E+") + std::string(4 - std::min<std::size_t>(4, power.size()), '0') + power;
    double readBack = 0;
    if (mayRoundUp && std::from_chars(text.data(), text.data() + text.size(), readBack).ec != std::errc{})
        return ExponentText(a, decimals, false);
    return text;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string_view SkipBlanks(std::string_view s)
{
    s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
    return s;
}

std::size_t CountDigits(std::string_view s, std::size_t from)
{
    std::size_t n = from;
    while (n < s.size() && IsDecimalDigit(s[n]))
        ++n;
    return n - from;
}

// The number syntax of StrToFloatOK on a text whose comma has already become a point.
bool ParseFloat(std::string_view s, double& value)
{
    s = SkipBlanks(s);
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::string_view whole = s.substr(i, CountDigits(s, i));
    i += whole.size();
    const bool point = i < s.size() && s[i] == '.';
    if (point)
        ++i;
    const std::string_view fraction = s.substr(i, CountDigits(s, i));
    i += fraction.size();
    if (whole.empty() && fraction.empty() && !point)
        return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        const bool negativeExponent = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const std::size_t n = CountDigits(s, i);
        if (n == 0)
            return false;
        // A mantissa would need about as many digits as the exponent's value to bring a larger
        // exponent back into range; bounded, the sums below cannot overflow.
        constexpr long long ExponentBound = 1'000'000'000'000'000;
        if (std::from_chars(s.data() + i, s.data() + i + n, exponent).ec != std::errc{} || exponent > ExponentBound)
            exponent = ExponentBound;
        if (negativeExponent)
            exponent = -exponent;
        i += n;
    }
    if (i != s.size())
        return false;

    std::string normal(negative ? "-" : "");
    normal.append(whole.empty() ? "0" : whole).append(".").append(fraction.empty() ? "0" : fraction);
    normal.append("e").append(std::to_string(exponent));
    double parsed = 0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: a value too small for a double reads as zero, one too
        // large is no number the module can hold.
        const std::size_t wholeLead = whole.find_first_not_of('0');
        const long long lead = wholeLead != std::string_view::npos
                                   ? (long long)(whole.size() - wholeLead) - 1
                                   : -(long long)std::min(fraction.find_first_not_of('0'), fraction.size()) - 1;
        if (lead + exponent > 0)
            return false;
        value = negative ? -0.0 : 0.0;
        return true;
    }
    if (result.ec != std::errc{} || result.ptr != normal.data() + normal.size())
        return false;
    value = parsed;
    return true;
}

bool ParseInt(std::string_view s, std::int32_t& value)
{
    s = SkipBlanks(s);
    int base = 10;
    bool negative = false;
    if (s.starts_with('$')) {
        s.remove_prefix(1);
        base = 16;
    } else if (s.starts_with("0x")) {
        s.remove_prefix(2);
        base = 16;
    } else if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !std::all_of(s.begin(), s.end(), base == 16 ? IsHexDigit : IsDecimalDigit))
        return false;
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (result.ec != std::errc{} || result.ptr != s.data() + s.size())
        return false;
    const auto limit = std::uint64_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return false;
    value = negative ? std::int32_t(-std::int64_t(magnitude)) : std::int32_t(magnitude);
    return true;
}

// A whole number in `places` characters, padded with `pad` or cut to its first characters.
std::string Places(double n, int places, char32_t pad) { return PadLeft(TrimBoth(FloatToStrWD(n, places, 0)), places, pad); }

} // namespace

std::string PadLeft(std::string_view s, int length, char32_t c)
{
    const auto l = static_cast<std::size_t>(std::clamp(length, 0, int(MaxShort)));
    std::u32string chars = ShortChars(s);
    if (chars.size() >= l)
        chars.resize(l);
    else
        chars.insert(0, l - chars.size(), c);
    return U32ToUtf8(chars);
}

std::string TrimLeading(std::string_view s)
{
    std::u32string chars = ShortChars(s);
    TrimFront(chars);
    return U32ToUtf8(chars);
}

std::string TrimTrailing(std::string_view s)
{
    std::u32string chars = ShortChars(s);
    TrimBack(chars);
    return U32ToUtf8(chars);
}

std::string TrimBoth(std::string_view s)
{
    std::u32string chars = ShortChars(s);
    TrimBack(chars);
    TrimFront(chars);
    return U32ToUtf8(chars);
}

std::string DelTrailZeros(std::string_view s)
{
    std::u32string chars = ShortChars(s);
    StripTrailing(chars, U' ');
    // The zeros of an exponent ("1.000E+0040") are digits of the number: only the mantissa
    // loses its trailing zeros.
    const std::size_t exponent = std::min(chars.find_first_of(U"Ee"), chars.size());
    std::u32string mantissa = chars.substr(0, exponent);
    const std::size_t point = mantissa.find(U'.');
    if (point != std::u32string::npos) {
        StripTrailing(mantissa, U'0');
        mantissa[point] = U',';
        StripTrailing(mantissa, U',');
    }
    chars = mantissa + chars.substr(exponent);
    TrimFront(chars);
    return U32ToUtf8(chars);
}

std::string GeneralNumberText(double x)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string CommaToPoint(std::string_view s)
{
    std::u32string chars = ShortChars(s);
    const std::size_t comma = chars.find(U',');
    if (comma != std::u32string::npos)
        chars[comma] = U'.';
    return U32ToUtf8(chars);
}

char32_t LoCaseChar(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 0x20 : c; }

int CharPosFrom(std::string_view s, char32_t c, int start)
{
    const std::u32string chars = Utf8ToU32(s);
    const std::size_t found = chars.find(c, std::size_t(std::max(start, 1) - 1));
    return found == std::u32string::npos ? 0 : int(found) + 1;
}

std::string FloatToStrWD(double x, int width, int decimals)
{
    if (std::isnan(x))
        return PadBlanks("Nan", width);
    if (std::isinf(x))
        return PadBlanks(x > 0 ? "+Inf" : "-Inf", width);
    const int d = std::clamp(decimals, 0, int(MaxShort));
    const double a = std::fabs(x);
    std::string text = a >= 1e36 ? ExponentText(a, d) : FixedText(a, d);
    if (x < 0)
        text.insert(0, 1, '-');
    return PadBlanks(std::move(text), width);
}

std::string IntToStrW(std::int32_t n, int width) { return PadBlanks(std::to_string(n), width); }

double StrToFloatOK(std::string_view s, bool& ok)
{
    // The comma is turned into a point on the whole text: a long number is never cut short.
    std::string text(s);
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos)
        text[comma] = '.';
    double value = 0;
    ok = ParseFloat(text, value);
    return ok ? value : 0;
}

double StrToFloatVal(std::string_view s)
{
    bool ok = false;
    return StrToFloatOK(s, ok);
}

std::int32_t StrToIntOK(std::string_view s, bool& ok)
{
    std::int32_t value = 0;
    ok = ParseInt(s, value);
    return ok ? value : 0;
}

std::int32_t StrToIntVal(std::string_view s)
{
    bool ok = false;
    return StrToIntOK(s, ok);
}

bool IsDigitChar(char32_t c) { return c >= U'0' && c <= U'9'; }

bool IsLatinLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

bool IsPrintableChar(char32_t c)
{
    const int code = Cp1251Code(c);
    return (code >= 32 && code <= 126) || code >= 192;
}

std::string AngleToDMS(double degrees)
{
    const double deg = std::trunc(degrees);
    const double f = degrees - deg;
    const double min = std::trunc(f * 60);
    const double sec = std::trunc(f * 3600 - min * 60);
    return Places(deg, 3, U' ') + "°" + Places(min, 2, U'0') + "'" + Places(sec, 2, U'0') + "\"";
}
