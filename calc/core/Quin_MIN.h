#pragma once
// One-dimensional minimiser by successive quadratic interpolation, and the residual of the
// inverse-involute solve that every operating pressure angle of the module is found with.

#include <cstdint>
#include <functional>
#include <string>

using MinFunction = double (*)(double);

// Receives each trace box text of a traced search (Trace = 1); the windows show them as
// message boxes. Without a receiver a trace shows nothing.
extern std::function<void(const std::string&)> QuinMinTraceBox;

double QuinMin(MinFunction f, std::int32_t trace, std::int32_t maxIter, double x0, double h, double eps);

// |InvTarget − Inv(X)|, with InvTarget taken from the shared data.
double InvResidual(double x);

// The angle whose involute is `target`: sets InvTarget, minimises InvResidual from 0 with step H
// and finishes on the root to full precision (the mirror root for a negative target).
double InverseInvolute(double target, double h);
