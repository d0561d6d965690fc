#pragma once
// The strength calculation under maximum load, over the inputs and geometry results in `Pair`.

#include <optional>
#include <string>
#include <string_view>

// The enabling rule of the calculation: positive stresses, hardness and torque, a speed of 0 or
// more.
bool StrengthDataComplete();
// Hardness conversion, factors, speed, forces, dynamic and load factors, contact and bending
// stresses and the safety ratios. Ends with a CalcError, nothing written, for an arrangement
// scheme outside 1..7 or an arithmetic fault.
void CalcStrength();
// The strength report's variable by its exact name; nullopt for a name it does not know.
std::optional<std::string> StrengthReportVariable(std::string_view name);
