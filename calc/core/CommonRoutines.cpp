/*
 * Computes the recommended profile shift from Pair and picks the negation word for check results.
 */
#include "calc/core/CommonRoutines.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Pl_StrConst.h"

#include <cmath>

double RecommendedShift(double z)
{
    const double floor = z >= 30 ? 0 : z >= 20 ? 0.3 : 0.5;
    const double at = std::atan(std::tan(Pair.Alfn) / std::cos(Pair.Betn));
    const double sinAt = std::sin(at);
    // At 20°, no helix and Ha = 1, eight teeth give about 0.532, above the floor 0.5.
    const double limit = Pair.Ha - z * sinAt * sinAt / (2 * std::cos(Pair.Betn));
    return floor < limit ? limit : floor;
}

void NotWord(bool flag, std::string& s)
{
    s = flag ? "  " : Msg(65229);
}
