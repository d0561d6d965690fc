#pragma once
// The strength calculation under maximum load, over the inputs and geometry results in `Pair`.

#include "calc/core/Array1.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The enabling rule of the calculation: positive stresses, hardness and torque, a speed of 0 or
// more.
bool StrengthDataComplete();
// The inputs of the strength window as its fields hold them.
struct StrengthInputs {
    double Typ_Gear = 1;
    Array1<std::string, 2> Mater_Gears{};
    Array1<double, 2> Sigma_Hd{}, Sigma_Fd{}, HRCHB{};
    double Th = 0, NVed = 0;
};
// Copies the inputs into `Pair`, the scheme and the hardness as whole numbers (halves to the even
// one; a value no 32-bit number holds gives 0); then StrengthDataComplete.
bool SetStrengthInputs(const StrengthInputs& inputs);
// Hardness conversion, factors, speed, forces, dynamic and load factors, contact and bending
// stresses and the safety ratios. Ends with a CalcError, nothing written, for an arrangement
// scheme outside 1..7 or an arithmetic fault.
void CalcStrength();
// A gear's material as its strength inputs show it.
struct StrengthMaterialInput {
    std::string Name;
    double SigmaHd = 0, SigmaFd = 0;
    std::int32_t HRC = 0;
};
// The material choice of gear 1 or 2 from the material library, starting from the gear's own
// inputs (gear 2 with a blank name from gear 1's). True when the library's answer was taken: then
// CurrentMaterial holds the name, stresses and hardness for the gear's inputs, and the gear's
// endurance limits are 0 so that the durability window fills them afresh.
bool ChooseStrengthMaterial(std::uint8_t gear, const StrengthMaterialInput& own, const StrengthMaterialInput& gear1);
// The strength report's variable by its exact name; nullopt for a name it does not know.
std::optional<std::string> StrengthReportVariable(std::string_view name);
