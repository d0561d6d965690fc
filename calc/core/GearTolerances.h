#pragma once
// The accuracy tolerances of a gear from the tables of DataDir, in micrometres as the tables give
// them. Each look-up takes the first matching row in file order and picks its column by a size.
// The standards print their ranges "up to and including": in gear_b06, gear_b08, gear_b09 and
// gear_b18 column k holds bound[k-1] < size <= bound[k], a size equal to a bound within a
// millionth of the unit taking the column that ends there; gear_b07 keeps its columns as
// bound[k-1] <= size < bound[k]. The tables are scanned in memory and read again when their
// files change (DbfTableImage).

#include <cstdint>

// A value of a table. A table that has no row for the key, no column for a size past its last
// bound, or no number in the cell (blank, or a column it does not have) gives no value: the
// tolerance is not standardised, Value is 0 and NotStandardised is set. A table that cannot be
// opened gives 0 without the mark; one that holds fewer records than its header announces ends
// the calculation with a CalcError naming its file, whichever row the look-up wants.
struct TolValue {
    double Value = 0;
    bool NotStandardised = false;
    bool operator==(const TolValue&) const = default;
};

// gear_b06.DBF: Tip 1 Fr, 2 Fvw, 3 Fi'', 4 fpt, 5 ff, 6 fi''; the row of the grade whose module
// bound lies above Mn; column by the reference diameter D, mm.
TolValue GetTolB06(std::uint16_t Tip, std::uint16_t Grade, double D);
// gear_b07.DBF: Tip 1 Fbeta; column by the face width B, mm.
TolValue GetTolB07(std::uint16_t Tip, std::uint16_t Grade, double B);
// gear_b08.DBF: least deviation of the base tangent length; the first row of the mating type
// whose grade is at least Grade; column by the reference diameter D, mm.
TolValue GetTolB08(char Mating, std::uint16_t Grade, double D);
// gear_b09.DBF: tolerance of the base tangent length; column by the radial runout Fr, um.
TolValue GetTolB09(char Kind, double Fr);
// gear_b18.DBF: lower deviation of the measuring centre distance; column by Fr, um.
TolValue GetTolB18(char Kind, double Fr);
