#pragma once
// The durability calculation: lives in contact and bending of both gears by linear damage
// summation over the load regimes, from the durability inputs in `Pair` and the factors the last
// strength calculation left there.

#include "calc/core/Array1.h"
#include "calc/core/RegimeTable.h"
#include "support/core/ReportEngine.h"

#include <optional>
#include <string>
#include <string_view>

// The enabling rule of the calculation; sets QuanRegime to the table's row count.
bool ResourceDataComplete(const RegimeTable& table);
// The inputs of the durability window as its fields hold them.
struct ResourceInputs {
    Array1<double, 2> Sigma_Hlim{}, Sigma_Flim{};
    double Base_Res = 0, Kkh = 0, Kkf = 0;
    Array1<double, 2> Sh{}, Sf{}, Mh{}, Mf{}, Zr{}, Nfo{};
    std::string Measur_Res;
};
// The inputs as `Pair` holds them.
ResourceInputs CurrentResourceInputs();
// Copies the inputs into `Pair`; then ResourceDataComplete of the table.
bool SetResourceInputs(const ResourceInputs& inputs, const RegimeTable& table);
// Copies the regimes into the regime arrays and computes ANho, Lh, Lf and the stresses of every
// row. Ends with a CalcError for a table without rows, for a safety factor, exponent, roughness
// factor, base number of cycles or damage limitation coefficient of 0 or less, and for an
// arithmetic fault, with nothing written; for a regime with a value of 0 or less or blank, with
// a RegimeError naming its row and the regimes before it copied.
void CalcResource(RegimeTable& table);
// The durability report's variable by its exact name; nullopt for a name it does not know.
std::optional<std::string> ResourceReportVariable(std::string_view name);
// The rows of the report's data band in table order: per row each field's name and text (three
// decimals, empty for a blank field).
ReportRows ResourceReportRows(const RegimeTable& table);
