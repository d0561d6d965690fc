#include "support/core/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CheckedRounding, HalvesToEvenAndZeroOutOfRange)
{
    struct Case {
        double x;
        std::int32_t int32;
        std::uint16_t uint16;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0, 0, 0},
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, 0}, // no unsigned count is negative
        {-20, -20, 0}, // a pasted "-20" for a tooth count
        {60.4, 60, 60},
        {65535, 65535, 65535},
        {65535.5, 65536, 0}, // rounds to 65536, which no 16-bit count holds
        {70000, 70000, 0},   // must not wrap to 4464
        {2147483647, 2147483647, 0},
        {2147483647.5, 0, 0},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min(), 0},
        {-2147483649.0, 0, 0},
        {1e300, 0, 0},
        {-1e300, 0, 0},
        {std::numeric_limits<double>::infinity(), 0, 0},
        {nan, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt32(c.x), c.int32) << c.x;
        EXPECT_EQ(RoundToUInt16(c.x), c.uint16) << c.x;
    }
}

} // namespace
