#pragma once
// A regime table from the four inputs of each row.

#include "calc/core/RegimeTable.h"

#include <array>
#include <optional>
#include <vector>

using Regime = std::array<std::optional<double>, 4>; // TH_K, TH_I, NVED, QUANCYCLE

inline RegimeTable Regimes(const std::vector<Regime>& rows)
{
    RegimeTable table;
    for (const Regime& r : rows) {
        table.Append();
        RegimeRow& row = table.Row(table.RowCount());
        row[TH_K] = r[0];
        row[TH_I] = r[1];
        row[NVED] = r[2];
        row[QUANCYCLE] = r[3];
    }
    return table;
}
