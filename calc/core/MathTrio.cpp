/*
 * Small numeric helpers: extremes, powers, trigonometric functions with the involute, and
 * rounding.
 */
#include "calc/core/MathTrio.h"

#include <cmath>
#include <numbers>

double MaxFloat(double a, double b) { return a >= b ? a : b; }
double MinFloat(double a, double b) { return a <= b ? a : b; }
std::int32_t MaxInteger(std::int32_t a, std::int32_t b) { return a >= b ? a : b; }
std::int32_t MinInteger(std::int32_t a, std::int32_t b) { return a <= b ? a : b; }

double IntPower(std::int32_t n, double x)
{
    // A negative n divides instead: n = -2, x = 2 gives 0.25; n = 0 gives 1.
    double result = 1.0;
    for (std::int32_t i = 0; i < n; ++i)
        result *= x;
    for (std::int32_t i = 0; i > n; --i)
        result /= x;
    return result;
}

// Goes through the logarithm, so x must be above 0.
double Power(double x, double y) { return std::exp(y * std::log(x)); }

double Tan(double x) { return std::sin(x) / std::cos(x); }

double ArcSin(double x)
{
    // Clamping absorbs arguments that rounding pushed just past 1 and avoids dividing by zero at
    // exactly 1.
    if (x >= 1)
        return std::numbers::pi / 2;
    if (x <= -1)
        return -std::numbers::pi / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

double ArcCos(double x) { return std::numbers::pi / 2 - ArcSin(x); }

double Inv(double x) { return Tan(x) - x; }

std::int32_t FloorInt(long double x)
{
    const long double whole = std::trunc(x);
    auto result = static_cast<std::int32_t>(whole);
    // Truncation goes towards zero, so -2.5 gives -2 and needs one less: -3.
    if (x - whole < 0)
        --result;
    return result;
}

double RoundToStep(double x, double step)
{
    // With step 0.5, 7.3 becomes 14.6, then 15, then 7.5. The step must not be 0.
    const double q = (1 / step) * x;
    return std::nearbyint(q) * step;
}
