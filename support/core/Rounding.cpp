/*
 * Rounds first and checks the range afterwards, so that the cast meets only values its type holds.
 */
#include "support/core/Rounding.h"

#include <cmath>
#include <limits>

namespace {

template <typename Whole>
Whole RoundChecked(double x)
{
    // For 16 bits 65535.4 gives 65535, but 65535.5 gives 0.
    const double r = std::nearbyint(x);
    // Written so that NaN fails the test too.
    if (!(r >= double(std::numeric_limits<Whole>::min()) && r <= double(std::numeric_limits<Whole>::max())))
        return 0;
    return static_cast<Whole>(r);
}

} // namespace

std::int32_t RoundToInt32(double x) { return RoundChecked<std::int32_t>(x); }
std::uint16_t RoundToUInt16(double x) { return RoundChecked<std::uint16_t>(x); }
