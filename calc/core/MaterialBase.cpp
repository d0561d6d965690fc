/*
 * Loads the material table into memory, finds the row closest to CurrentMaterial and copies its
 * values back there. LoadMaterialBase must run first, then LocateCurrentMaterial, then
 * CopyCurrentRow, since locating sets the index that copying uses. MaterialMode decides which
 * columns are copied. FillEnduranceFromMaterialBase runs the last two steps per gear, using the
 * shared CurrentMaterial as both search key and result.
 */
#include "calc/core/MaterialBase.h"

#include "calc/core/CalcError.h"
#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"
#include "support/core/Rounding.h"

#include <cmath>
#include <cstdlib>

void MaterialBase::LoadMaterialBase()
{
    Rows.clear();
    Current = 0;
    TDbfTable table;
    // The table's texts are in code page 866; they become UTF-8 here so that names compare equal
    // to those in CurrentMaterial.
    auto text = [&table](std::string_view field) { return TrimBoth(Cp866ToUtf8(DbfReadString(table, field))); };
    try {
        if (!DbfOpen(table, Pair.DataDir + MaterialBaseFileName))
            return;
        // Records are numbered from 1, while Rows and Current count from 0.
        for (std::int32_t n = 1; n <= DbfRecordCount(table); ++n) {
            DbfGoTo(table, n);
            MaterialBaseRow& row = Rows.emplace_back();
            row.MATERIAL = text("MATERIAL");
            row.NOTE = text("NOTE");
            row.SIGMA_HD = DbfReadFloat(table, "SIGMA_HD");
            row.SIGMA_FD = DbfReadFloat(table, "SIGMA_FD");
            row.SH = DbfReadFloat(table, "SH");
            row.SIGMA_RHD = DbfReadFloat(table, "SIGMA_RHD");
            row.SIGMA_RFD = DbfReadFloat(table, "SIGMA_RFD");
            row.SF = DbfReadFloat(table, "SF");
            row.HRC_HB = RoundToInt32(DbfReadFloat(table, "HRC_HB"));
            row.MF = DbfReadFloat(table, "MF");
        }
    } catch (const CalcError&) {
        // A table shorter than its header announces counts as one that cannot be read.
        Rows.clear();
    }
    // Placed after the catch so that the table is closed after a failed read as well as after a
    // complete one.
    if (table.F)
        DbfClose(table);
}

void MaterialBase::LocateCurrentMaterial()
{
    Current = 0;
    const std::string& name = CurrentMaterial.Name;
    if (BlankMaterialName(name))
        return;
    double best = 100000.0;
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const MaterialBaseRow& row = Rows[i];
        if (row.MATERIAL != name)
            continue;
        // With 500, 250 and hardness 45 wanted, a row of 480, 250, 45 is 20 away and one of 500,
        // 250, 48 only 3, so the second wins.
        const double distance = std::fabs(row.SIGMA_HD - CurrentMaterial.SigmaHd)
            + std::fabs(row.SIGMA_FD - CurrentMaterial.SigmaFd)
            + std::fabs(static_cast<double>(row.HRC_HB) - CurrentMaterial.HRC);
        // The strict comparison keeps the earlier of two equally close rows.
        if (distance < best) {
            best = distance;
            Current = i;
        }
    }
}

void MaterialBase::CopyCurrentRow()
{
    const MaterialBaseRow row = Current < Rows.size() ? Rows[Current] : MaterialBaseRow{};
    CurrentMaterialRec& c = CurrentMaterial;
    if (MaterialMode == 0) {
        c.Name = row.MATERIAL;
        c.SigmaHd = row.SIGMA_HD;
        c.SigmaFd = row.SIGMA_FD;
        c.HRC = row.HRC_HB;
    } else if (MaterialMode == 1) {
        // Mode 1 puts the endurance limits into the same two fields that held the permissible
        // stresses, and leaves Name and HRC alone.
        c.SigmaHd = row.SIGMA_RHD;
        c.SigmaFd = row.SIGMA_RFD;
        c.Sh = row.SH;
        c.Sf = row.SF;
        c.Mf = row.MF;
    }
}

void FillEnduranceFromMaterialBase(MaterialBase& base)
{
    GearPairData& p = Pair;
    for (std::size_t g = 1; g <= 2; ++g) {
        // A limit already present is kept, along with the gear's other endurance data.
        if (p.Sigma_Hlim[g] != 0)
            continue;
        MaterialMode = 1;
        // The search key is set afresh for each gear, because CopyCurrentRow overwrites SigmaHd
        // and SigmaFd with the limits read out below.
        CurrentMaterial.Name = p.Mater_Gears[g];
        CurrentMaterial.SigmaHd = p.Sigma_Hd[g];
        CurrentMaterial.SigmaFd = p.Sigma_Fd[g];
        CurrentMaterial.HRC = p.HRCHB[g];
        base.LocateCurrentMaterial();
        base.CopyCurrentRow();
        p.Sigma_Hlim[g] = CurrentMaterial.SigmaHd;
        p.Sigma_Flim[g] = CurrentMaterial.SigmaFd;
        p.Sh[g] = CurrentMaterial.Sh;
        p.Sf[g] = CurrentMaterial.Sf;
        p.Mf[g] = CurrentMaterial.Mf;
    }
}
