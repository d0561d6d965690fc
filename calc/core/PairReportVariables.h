#pragma once
// Report variables that the strength and the durability report name alike: the pair's data,
// the arrangement scheme, the materials and the hardness.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text a report shows for a value it does not have.
inline constexpr std::string_view ReportNoValue = "--";

// The value of a common variable by its exact name; nullopt for any other name. Whole numbers
// come as decimal digits, `Betn_Value` as the shortest decimal text of the radians.
std::optional<std::string> PairReportVariable(std::string_view name);
// A number in W:D with the blanks of the fixed width removed.
std::string TrimmedNumber(double x, int width, int decimals);
// An angle in radians as degrees, minutes and seconds (cut), after adding `extraDegrees`; the
// helix and profile angles of the basic rack get 0.0001° so that a whole second is not lost.
std::string ReportAngle(double radians, double extraDegrees);
// A whole number as decimal digits.
std::string WholeNumber(std::int64_t n);
