#pragma once
// Elementary routines of every calculation. Angles in radians.

#include <cstdint>

double MaxFloat(double a, double b);
double MinFloat(double a, double b);
std::int32_t MaxInteger(std::int32_t a, std::int32_t b);
std::int32_t MinInteger(std::int32_t a, std::int32_t b);
// X to the whole power N by repeated multiplication (or division for N < 0).
double IntPower(std::int32_t n, double x);
// X to the power Y as exp(Y·ln X); X must be positive.
double Power(double x, double y);
double Tan(double x);
// Arguments outside [-1, 1] are clamped to the nearest end.
double ArcSin(double x);
double ArcCos(double x);
// The involute function tan X − X.
double Inv(double x);
// The floor of X.
std::int32_t FloorInt(long double x);
// X rounded to a multiple of Step, halves to the even multiple.
double RoundToStep(double x, double step);
