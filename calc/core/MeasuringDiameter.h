#pragma once
// The measuring roller (spur pair) or ball (helical pair) diameters of DataDir and the one
// recommended for the pair's module: the smallest diameter strictly above 1.7 * Mn.

#include <string>
#include <vector>

// "gear_b02.DBF" (rollers) when Betn is 0, else "gear_b01.DBF" (balls).
std::string MeasuringDiameterTable();

struct MeasuringDiameterList {
    std::vector<double> Diameters; // every record, in file order
    double Recommended = 0;        // 0 when no diameter lies above 1.7 * Mn
    int Row = 1;                   // the row to make current, from 1
};

// The list of the roller and ball dialog for a gear whose diameter is CurrentDiam (0: none):
// the current row is the recommended one for a gear without diameter, else the nearest
// diameter at or above CurrentDiam; the first row when none qualifies.
MeasuringDiameterList ListMeasuringDiameters(double CurrentDiam);

// Recommended roller or ball diameter in mm, 0 when the table offers none.
double ChooseMeasuringDiameter();
