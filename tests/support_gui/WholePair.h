/*
 * Supplies fixed data for report tests without running a calculation. One function writes straight
 * into the global Pair, the other builds a regime table and returns it by value. Fields of Pair
 * that are not set here keep their earlier values, so a test that needs a known start must reset
 * Pair first.
 */
#pragma once
// An internal spur pair as the check, strength and durability calculations leave it, with the
// texts as long as the reports meet them, for the tests that look at the printed reports.

#include "calc/core/GearPairData.h"
#include "calc/core/RegimeTable.h"

#include <numbers>

inline void WholePair()
{
    // Angles are stored in radians: 20 * Deg is about 0.349.
    constexpr double Deg = std::numbers::pi / 180;
    GearPairData& p = Pair;
    p.DataDir = ZALBO_DATADIR;
    p.Z1 = 20, p.Z2 = 80, p.Mn = 2, p.Alfn = 20 * Deg, p.Betn = 0;
    p.Ha = 1, p.C = 0.25, p.Rof = 0.38, p.X1 = 0.3, p.X2 = 0.5, p.B1 = 22, p.B2 = 20;
    p.KindOfProcess_1 = kpRack, p.KindOfProcess_2 = kpGearShaperCutter, p.Zo2 = 34, p.Xo2 = 0.105;
    p.DegreeOfAccuracy_1 = "7-C", p.DegreeOfAccuracy_2 = "8-B";
    // Da2 is smaller than Df2, the reverse of Da1 and Df1, because the teeth of an internal gear
    // point inward.
    p.U = 4, p.Aw = 60.214, p.D1 = 40, p.D2 = 160, p.Da1 = 45.2, p.Da2 = 158.6, p.Df1 = 36.2, p.Df2 = 167.0;
    p.Dw1 = 40.142, p.Dw2 = 160.57, p.Alftw = 20.631 * Deg, p.Epsv = 1.652;
    p.S_c1 = 3.19, p.S_c2 = 3.42, p.H_c1 = 1.63, p.H_c2 = 1.41, p.Ros1 = 8.1, p.Ros2 = 29.6, p.Rop1 = 5.3, p.Rop2 = 31.2;
    // The tables give the least deviation of the base tangent length as its magnitude.
    p.Zn1 = 3, p.Zn2 = 10, p.W1 = 15.51, p.W2 = 58.34, p.EWs1 = 0.085, p.TWm1 = 0.05, p.EWs2 = 0.1, p.TWm2 = 0.06;
    p.Row1 = 7.2, p.Row2 = 31.9, p.Roa1 = 9.8, p.Roa2 = 27.3, p.Wb1 = 3.9, p.Wb2 = 4.4;
    p.Dr1 = 3.5, p.Dr2 = 3.3, p.AlfD1 = 23.1 * Deg, p.AlfD2 = 19.2 * Deg, p.Dd1 = 42.7, p.Dd2 = 156.8;
    p.Rom1 = 8.4, p.Rom2 = 26.5, p.Mr1 = 46.2, p.Mr2 = 153.5, p.Sn1 = 3.58, p.Sn2 = 2.41;
    p.Xmin1 = 0.015, p.Xmin2 = 0, p.Rol1 = 4.8, p.Rol2 = 33.1, p.Sna1 = 1.21, p.Sna2 = 1.57;
    // The flags count from 1 up to and including CheckFlagCount; element 0 is not set. Two are
    // then cleared so that the reports meet both outcomes.
    for (int entry = 1; entry <= CheckFlagCount; ++entry)
        p.CheckFlags[entry] = true;
    p.CheckFlags[9] = false;
    p.CheckFlags[25] = false;

    p.Typ_Gear = 3;
    // The arrays of this part use elements 1 and 2, one for each gear.
    p.Mater_Gears[1] = "Сталь 40ХН ГОСТ 4543-71, закалка ТВЧ до HRC 45...50";
    p.Mater_Gears[2] = "Сталь 40Х ГОСТ 4543-71, улучшение до HB 269...302";
    p.HRC[1] = 48, p.HRC[2] = 28;
    p.Th = 12345.678, p.NVed = 1450, p.Fht = 617283.9, p.Fft = 617283.9, p.V = 3.037;
    p.Akhb = 1.05, p.Whv = 12.3, p.Akhv = 1.12, p.Wht = 345.6, p.Sighr = 1234.5;
    p.Akfb = 1.08, p.Wfv = 15.2, p.Akfv = 1.2, p.Wfpt = 400.1;
    p.Sigma_Hd[1] = 1400, p.Sigma_Hd[2] = 900, p.Akhp[1] = 1.134, p.Akhp[2] = 0.729;
    p.Sigma_Fd[1] = 800, p.Sigma_Fd[2] = 600, p.Sigfp[1] = 456.7, p.Sigfp[2] = 432.1, p.Akfp[1] = 1.75, p.Akfp[2] = 1.39;

    p.N_Sat = 3, p.ANho[1] = 80.5, p.ANho[2] = 25.3, p.Nfo[1] = 4, p.Nfo[2] = 4;
    p.Sigma_Hlim[1] = 1050, p.Sigma_Hlim[2] = 630, p.Sh[1] = 1.2, p.Sh[2] = 1.1;
    p.Sigma_Flim[1] = 700, p.Sigma_Flim[2] = 500, p.Sf[1] = 1.7, p.Sf[2] = 1.7, p.Zr[1] = 0.95, p.Zr[2] = 0.9;
    // Base_Res gets eleven digits, more than a 32-bit integer can hold, so its type and its
    // printed column must both be wide enough.
    p.Measur_Res = "цикл", p.Base_Res = 12345678901, p.Lh[1] = 123456, p.Lh[2] = 999999, p.Lf[1] = 12346, p.Lf[2] = 999999;
}

// A full regime table of wide values.
inline RegimeTable FullRegimeTable()
{
    RegimeTable table;
    // Append() ends the loop by returning false, so the table itself decides how many rows there
    // are. Rows count from 1, which keeps j on the row just added.
    for (int j = 1; table.Append(); ++j) {
        RegimeRow& r = table.Row(j);
        r[TH_K] = 123456.789, r[TH_I] = 123456.789, r[NVED] = 12345.678, r[QUANCYCLE] = 12345.678;
        r[SIGHR] = 12345.678, r[SIGFR_1] = 12345.678, r[SIGFR_2] = 12345.678;
    }
    return table;
}
