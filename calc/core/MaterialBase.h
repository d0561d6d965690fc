#pragma once
// The table of gear materials behind the material dialog, read from "gear_b15.DBF": finding the
// row of the current material and copying a row into CurrentMaterial by MaterialMode.

#include <cstdint>
#include <string>
#include <vector>

struct MaterialBaseRow {
    std::string MATERIAL;
    double SIGMA_HD = 0, SIGMA_FD = 0, SH = 0, SIGMA_RHD = 0, SIGMA_RFD = 0, SF = 0;
    std::int32_t HRC_HB = 0;
    double MF = 0;
    std::string NOTE;
};

inline constexpr const char* MaterialBaseFileName = "gear_b15.DBF";

class MaterialBase {
public:
    // Fills the table from DataDir + "gear_b15.DBF"; a file that cannot be read leaves it empty.
    void LoadMaterialBase();
    // Makes the closest row of CurrentMaterial's name the current row; the first row otherwise.
    void LocateCurrentMaterial();
    // Copies the current row into CurrentMaterial: mode 0 the strength values, mode 1 the
    // durability values, any other mode nothing. An empty table copies zeros.
    void CopyCurrentRow();

    std::vector<MaterialBaseRow> Rows;
    std::size_t Current = 0; // zero-based
};

// Gear 1 and then gear 2, when its contact endurance limit is 0: the endurance data of the
// table row that best matches the gear's strength inputs.
void FillEnduranceFromMaterialBase(MaterialBase& base);
