// FloatToStrWD against an oracle built another way: the C library's exact decimal expansion
// and a digit-by-digit rounding of its own.
#include "support/core/ClipStr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

struct Expected {
    std::string text;
    bool tie = false; // the dropped part was exactly one half
};

// For |x| < 1e36. glibc prints the exact expansion for any precision. x·2^(52 − ilogb x) is whole,
// so that many decimals hold all of x; one more and d more leave room for the rounding digit.
Expected Oracle(double x, int w, int d)
{
    static char buffer[1400];
    const int exact = x == 0 ? 0 : std::max(0, 52 - std::ilogb(x));
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", exact + 1 + d, std::fabs(x));

    // The digits as one number, most significant first, the point dropped; past the 18th
    // significant digit every digit counts as zero.
    static int digits[1400];
    int count = 0, significant = 0, wholeDigits = 0;
    for (int i = 0; i < length; ++i) {
        if (buffer[i] == '.') {
            wholeDigits = count;
            continue;
        }
        const int digit = buffer[i] - '0';
        significant += (significant > 0 || digit != 0) ? 1 : 0;
        digits[count++] = significant > 18 ? 0 : digit;
    }
    const int kept = wholeDigits + d;
    Expected e;
    e.tie = digits[kept] == 5 && std::all_of(digits + kept + 1, digits + count, [](int v) { return v == 0; });

    // Add one in the last kept place when the first dropped digit is 5 or more.
    int carry = digits[kept] >= 5 ? 1 : 0;
    for (int i = kept - 1; i >= 0; --i) {
        const int sum = digits[i] + carry;
        digits[i] = sum % 10;
        carry = sum / 10;
    }
    std::string text = x < 0 ? "-" : "";
    if (carry)
        text += '1';
    for (int i = 0; i < kept; ++i) {
        if (i == wholeDigits)
            text += '.';
        text += char('0' + digits[i]);
    }
    // No leading zeros but a single one before the point.
    const std::size_t sign = x < 0 ? 1 : 0;
    while (text.size() > sign + 1 && text[sign] == '0' && text[sign + 1] != '.')
        text.erase(sign, 1);
    if (int(text.size()) < w)
        text.insert(0, std::size_t(w) - text.size(), ' ');
    e.text = text;
    return e;
}

TEST(FloatToStrWDOracle, OracleAgreesWithTheReferenceTable)
{
    EXPECT_EQ(Oracle(12345.6789, 8, 3).text, "12345.679");
    EXPECT_EQ(Oracle(-0.0001, 8, 3).text, "  -0.000");
    EXPECT_EQ(Oracle(2.5, 11, 0).text, "          3");
    EXPECT_TRUE(Oracle(2.5, 11, 0).tie);
    EXPECT_EQ(Oracle(0.1, 0, 18).text, "0.100000000000000005");
}

TEST(FloatToStrWDOracle, LargeRandomSampleWithTies)
{
    std::mt19937_64 random(20261227);
    auto uniform = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int checked = 0, ties = 0, failures = 0;
    auto check = [&](double x, int w, int d) {
        const Expected e = Oracle(x, w, d);
        ++checked;
        ties += e.tie ? 1 : 0;
        const std::string text = FloatToStrWD(x, w, d);
        if (text != e.text && ++failures <= 20)
            ADD_FAILURE() << std::hexfloat << x << " " << w << ":" << d << " gives «" << text << "», expected «" << e.text << "»";
    };

    for (int i = 0; i < 100000; ++i) {
        // Any bit pattern with a binary exponent from 2^-90 to 2^118 (below 1e36).
        const std::uint64_t mantissa = random() & ((std::uint64_t(1) << 52) - 1);
        const std::uint64_t exponent = std::uint64_t(1023 + uniform(-90, 118));
        const std::uint64_t sign = std::uint64_t(uniform(0, 1)) << 63;
        check(std::bit_cast<double>(sign | (exponent << 52) | mantissa), uniform(0, 30), uniform(0, 22));
    }
    for (int i = 0; i < 100000; ++i) {
        // Decimal inputs as the module meets them; their halves are held just off the half.
        const double x = double(uniform(-999999999, 999999999)) / std::pow(10.0, uniform(0, 9));
        check(x, uniform(0, 12), uniform(0, 8));
    }
    for (int i = 0; i < 100000; ++i) {
        // Exact binary halves at the last kept decimal: k / 2^n has n decimals, the last a 5.
        const int n = uniform(1, 20);
        const double k = double(2 * uniform(0, 1 << 13) + 1) * (uniform(0, 1) ? 1 : -1);
        check(std::ldexp(k, -n), uniform(0, 12), n - 1);
    }
    for (double x : {1e15 + 0.5, 2.5, 0.125, -0.125, 0.5, -0.5, 1.5, 4503599627370495.5, 0.375, 1e35, 9.99e35})
        for (int d = 0; d <= 20; ++d)
            check(x, 8, d);
    EXPECT_EQ(failures, 0);
    EXPECT_GT(ties, 90000) << "of " << checked;
}

} // namespace
