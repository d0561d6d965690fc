/*
 * Pins small numeric helpers at inputs where another plausible formula would give a different
 * result. EXPECT_EQ marks results that must match exactly, so even reordering the arithmetic
 * behind them can fail a test; EXPECT_NEAR leaves room for rounding.
 */
#include "calc/core/MathTrio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

TEST(MathTrio, EqualArgumentsGiveTheFirst)
{
    // Zero and negative zero compare equal: the sign shows which argument came back.
    EXPECT_FALSE(std::signbit(MaxFloat(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(MaxFloat(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(MinFloat(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(MinFloat(-0.0, 0.0)));
    EXPECT_EQ(MaxFloat(2, 2), 2);
    EXPECT_EQ(MaxFloat(1, 3), 3);
    EXPECT_EQ(MinFloat(1, 3), 1);
    EXPECT_EQ(MaxInteger(-1, -1), -1);
    EXPECT_EQ(MaxInteger(-5, 4), 4);
    EXPECT_EQ(MinInteger(-5, 4), -5);
}

// The exponent comes first, unlike in Power. Exponent 0 gives 1 even for NAN, and a negative one
// divides repeatedly: IntPower(-2, 2.0) goes 1, 0.5, 0.25.
TEST(MathTrio, IntPower)
{
    struct Case {
        int n;
        double x;
        double expected;
    };
    for (const Case& c : {Case{0, 0.0, 1}, Case{0, NAN, 1}, Case{3, 2.0, 8}, Case{-2, 2.0, 0.25},
                          Case{1, -7.5, -7.5}, Case{2, -3.0, 9}, Case{-1, 4.0, 0.25}})
        EXPECT_EQ(IntPower(c.n, c.x), c.expected) << c.n << " " << c.x;
    // Each product is rounded in turn.
    const double x = 1.1;
    EXPECT_EQ(IntPower(3, x), (x * x) * x);
    EXPECT_EQ(IntPower(-2, x), (1 / x) / x);
}

TEST(MathTrio, PowerAndTangent)
{
    // Power goes through the logarithm, so even whole powers such as 1024 are only met within a
    // tolerance.
    EXPECT_EQ(Power(2, 10), std::exp(10 * std::log(2.0)));
    EXPECT_NEAR(Power(2, 10), 1024, 1e-10);
    EXPECT_NEAR(Power(9, 0.5), 3, 1e-14);
    EXPECT_EQ(Tan(0.7), std::sin(0.7) / std::cos(0.7));
}

// Beyond -1 and 1 the nearer limit is used, so 1.5 gives Pi / 2 where std::asin would return NaN.
TEST(MathTrio, ArcSinAndArcCosClampTheirArgument)
{
    struct Case {
        double x;
        double arcSin;
        double arcCos;
    };
    for (const Case& c : {Case{1.0, Pi / 2, 0}, Case{1.5, Pi / 2, 0}, Case{1.2, Pi / 2, 0}, Case{-1, -Pi / 2, Pi},
                          Case{-3, -Pi / 2, Pi}, Case{0.5, Pi / 6, Pi / 3}, Case{0, 0, Pi / 2},
                          Case{-0.5, -Pi / 6, 2 * Pi / 3}}) {
        EXPECT_NEAR(ArcSin(c.x), c.arcSin, 1e-15) << c.x;
        EXPECT_NEAR(ArcCos(c.x), c.arcCos, 1e-15) << c.x;
    }
    EXPECT_EQ(ArcSin(1.0), Pi / 2);
    EXPECT_EQ(ArcCos(1.2), 0);
    EXPECT_EQ(ArcCos(-1), Pi);
}

TEST(MathTrio, Involute)
{
    EXPECT_EQ(Inv(0), 0);
    EXPECT_NEAR(Inv(0.3490658503988659), 0.014904383867336, 1e-15);
    // tan(Pi / 4) is 1, so tan a - a becomes 1 - Pi / 4.
    EXPECT_NEAR(Inv(Pi / 4), 1 - Pi / 4, 1e-15);
}

TEST(MathTrio, FloorInt)
{
    struct Case {
        long double x;
        int expected;
    };
    // Rounding goes down, not toward zero, so -2.5 gives -3. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    for (const Case& c : {Case{2.7L, 2}, Case{-2.5L, -3}, Case{-2.0L, -2}, Case{0.0L, 0}, Case{-0.1L, -1},
                          Case{2147483647.0L, 2147483647}, Case{-2147483648.0L, -2147483647 - 1}})
        EXPECT_EQ(FloorInt(c.x), c.expected) << double(c.x);
}

TEST(MathTrio, RoundToStepTakesHalvesToEven)
{
    struct Case {
        double x, step, expected;
    };
    // 1.25 / 0.5 is 2.5, which goes to the even 2 and gives 1.0; 1.75 / 0.5 is 3.5, which goes to
    // 4 and gives 2.0.
    for (const Case& c : {Case{1.25, 0.5, 1.0}, Case{1.75, 0.5, 2.0}, Case{0.75, 0.5, 1.0}, Case{-1.25, 0.5, -1.0},
                          Case{7, 2, 8}, Case{5, 2, 4}, Case{1.3, 0.5, 1.5}, Case{12.49, 1, 12}})
        EXPECT_EQ(RoundToStep(c.x, c.step), c.expected) << c.x << " " << c.step;
}

} // namespace
