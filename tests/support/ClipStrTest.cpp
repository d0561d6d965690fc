#include "support/core/ClipStr.h"

#include <gtest/gtest.h>

namespace {

TEST(FloatToStrWD, ReferenceTable)
{
    struct Case {
        double x;
        int w, d;
        const char* text;
    };
    for (const Case& c : {Case{3.14159, 8, 3, "   3.142"}, Case{20, 8, 3, "  20.000"}, Case{12345.6789, 8, 3, "12345.679"},
                          Case{-0.5, 8, 3, "  -0.500"}, Case{-0.0001, 8, 3, "  -0.000"}, Case{0.5, 10, 6, "  0.500000"},
                          Case{1.23456789, 10, 6, "  1.234568"}, Case{12.5, 9, 3, "   12.500"}, Case{100, 9, 3, "  100.000"},
                          Case{123456.7, 11, 0, "     123457"}, Case{2.5, 11, 0, "          3"}, Case{0.125, 8, 2, "    0.13"},
                          Case{7.25, 20, 3, "               7.250"}})
        EXPECT_EQ(FloatToStrWD(c.x, c.w, c.d), c.text) << c.x << " " << c.w << ":" << c.d;
}
}
