#pragma once
// The accuracy tolerances of a gear from the tables of DataDir, in micrometres as the tables give
// them; 0 when the table is missing or no row matches. Each look-up takes the first matching row
// in file order and picks its column by a size: column k holds bound[k-1] <= size < bound[k]; a
// size at or beyond the last bound takes the last column. The tables are scanned in memory and
// read again when their files change (DbfTableImage).

#include <cstdint>

// gear_b06.DBF: Tip 1 Fr, 2 Fvw, 3 Fi'', 4 fpt, 5 ff, 6 fi''; the row of the grade whose module
// bound lies above Mn; column by the reference diameter D, mm.
double GetTolB06(std::uint16_t Tip, std::uint16_t Grade, double D);
// gear_b07.DBF: Tip 1 Fbeta; column by the face width B, mm.
double GetTolB07(std::uint16_t Tip, std::uint16_t Grade, double B);
// gear_b08.DBF: least deviation of the base tangent length; the first row of the mating type
// whose grade is at least Grade; column by the reference diameter D, mm.
double GetTolB08(char Mating, std::uint16_t Grade, double D);
// gear_b09.DBF: tolerance of the base tangent length; column by the radial runout Fr, um.
double GetTolB09(char Kind, double Fr);
// gear_b18.DBF: lower deviation of the measuring centre distance; column by Fr, um.
double GetTolB18(char Kind, double Fr);
