#pragma once
// Whole numbers from reals, halves to the even neighbour. A value that the whole-number type
// cannot hold (a negative one for an unsigned count, 70000 for a 16-bit count, 1e300) gives 0:
// it neither wraps nor reaches a conversion out of range, which C++ leaves undefined.

#include <cstdint>

std::int32_t RoundToInt32(double x);
std::uint16_t RoundToUInt16(double x);
