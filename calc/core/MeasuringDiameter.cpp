/*
 * Reads a roller or ball table in one pass and takes from it the full list, the recommended
 * diameter and the row to make current.
 */
#include "calc/core/MeasuringDiameter.h"

#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"

#include <cmath>

std::string MeasuringDiameterTable()
{
    return Pair.Betn == 0 ? "gear_b02.DBF" : "gear_b01.DBF";
}

MeasuringDiameterList ListMeasuringDiameters(double CurrentDiam)
{
    MeasuringDiameterList list;
    TDbfTable t;
    // A table that does not open gives an empty list with Recommended 0 and Row 1.
    if (!DbfOpen(t, Pair.DataDir + MeasuringDiameterTable()))
        return list;
    const double target = 1.7 * Pair.Mn;
    double best = 1000;
    double nearest = 1000;
    const std::int32_t count = DbfRecordCount(t);
    for (std::int32_t n = 1; n <= count; ++n) {
        DbfGoTo(t, n);
        const double d = DbfReadFloat(t, "DIAM");
        list.Diameters.push_back(d);
        // With Mn = 2 the target is 3.4: a 3.4 record is passed over, and 3.5 beats 4.0 in
        // whatever order they come.
        if (std::fabs(d - target) < best && d > target) {
            best = std::fabs(d - target);
            list.Recommended = d;
            if (CurrentDiam == 0)
                list.Row = n;
        }
        if (CurrentDiam > 0 && d >= CurrentDiam && std::fabs(d - CurrentDiam) < nearest) {
            nearest = std::fabs(d - CurrentDiam);
            list.Row = n;
        }
    }
    DbfClose(t);
    return list;
}

double ChooseMeasuringDiameter()
{
    return ListMeasuringDiameters(0).Recommended;
}
