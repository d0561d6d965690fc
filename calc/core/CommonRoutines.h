#pragma once
// Small routines of the geometry side shared by the windows: the recommended profile shift and
// the negation word of the check results.

#include <string>

// The larger of the floor for Z teeth (0, 0.3 or 0.5) and the undercut limit.
double RecommendedShift(double z);
// Two blanks for a passed check, else the translated "не".
void NotWord(bool flag, std::string& s);
