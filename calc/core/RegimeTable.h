#pragma once
// The load-regime table of the durability calculation: up to MaxRegimes rows in the order they
// were appended, each with the four inputs and the three stresses of the last calculation; any
// field may be blank.

#include "calc/core/GearPairData.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

enum RegimeField : std::size_t { TH_K, TH_I, NVED, QUANCYCLE, SIGHR, SIGFR_1, SIGFR_2, RegimeFieldCount };
inline constexpr std::array<std::string_view, RegimeFieldCount> RegimeFieldNames{
    "TH_K", "TH_I", "NVED", "QUANCYCLE", "SIGHR", "SIGFR_1", "SIGFR_2"};

struct RegimeRow {
    std::array<std::optional<double>, RegimeFieldCount> Fields{};
    std::optional<double>& operator[](RegimeField f) { return Fields[f]; }
    const std::optional<double>& operator[](RegimeField f) const { return Fields[f]; }
};

class RegimeTable {
public:
    static constexpr int MaxRows = MaxRegimes;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    bool Full() const { return RowCount() >= MaxRows; }
    // Appends a blank row; false, and nothing appended, when the table is full.
    bool Append();
    // Deletes row `row` (from 1); false when there is no such row.
    bool Delete(int row);
    void Clear() { rows_.clear(); }
    // Row `row`, numbered from 1 to RowCount().
    RegimeRow& Row(int row);
    const RegimeRow& Row(int row) const;
    // A blank bending load takes the contact load; a bending load that holds a value stays.
    void TakeContactLoadIfBlank(int row);

private:
    std::vector<RegimeRow> rows_;
};
