#pragma once
// The gear-shaper cutters of DataDir that suit a gear of the pair: the table by the helix angle,
// the rows of the pair's module whose tooth count suits the gear, and the preselected row.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "gear_b03.DBF" for a spur pair, "gear_b04.DBF" for a helix angle up to 20 degrees,
// "gear_b05.DBF" above it; empty for a negative angle (no table).
std::string CutterTable(double Betn);

struct CutterRow {
    double Zo = 0, Dao = 0, Fo = 0, Sno = 0; // rounded to 0.001
    std::string BetaS; // helix angle as «15°25'30"»; empty for a spur cutter
};

struct CutterList {
    std::vector<CutterRow> Rows;
    int Current = 0; // row to make current, from 1; 0 when the list is empty
};

// The cutters for gear Gear (1, or 2 for any other value), preselecting the first row with
// ZoCurrent teeth, else the first row.
CutterList ListCutters(std::uint16_t Gear, std::uint16_t ZoCurrent);

// The chosen cutter into the cutter data of gear Gear (1, or 2 for any other value): its teeth
// (a whole number), tip diameter, addendum coefficient and normal tooth thickness.
void SetGearCutter(std::uint16_t Gear, const CutterRow& cutter);

// The helix angle of a cutter's BetaS as the geometry window's degree, minute and second fields
// take it: characters 1-2, 4-5 and 7-8 (characters, not bytes: "°" is two bytes in UTF-8),
// each read as a whole number; 0 where the text holds none.
struct HelixFields {
    std::int32_t Deg = 0, Min = 0, Sec = 0;
};
HelixFields HelixFieldsOfBetaS(std::string_view betaS);
