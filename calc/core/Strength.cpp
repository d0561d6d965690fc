/*
 * Computes the contact and bending stresses of both gears under the load Th and speed NVed, and
 * compares them with the allowable stresses. Inputs, factors and results live in the shared Pair:
 * SetStrengthInputs fills it, CalcStrength works through it, and StrengthReportVariable reads it.
 * The calculation goes from hardness and factors to speed, dynamic load, load per unit of width,
 * stress and finally safety ratio, each step using the one before. ChooseStrengthMaterial prepares
 * the shared library state for picking a material.
 */
#include "calc/core/Strength.h"

#include "calc/core/CalcError.h"
#include "calc/core/CalcTransaction.h"
#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "calc/core/MathTrio.h"
#include "calc/core/PairReportVariables.h"
#include "calc/core/StrengthFactors.h"
#include "support/core/ClipStr.h"
#include "support/core/Rounding.h"
#include "support/core/brvTranslator.h"

#include <cmath>
#include <numbers>

bool StrengthDataComplete()
{
    const GearPairData& p = Pair;
    // NVed may be 0, which gives V = 0; the load and the stresses must be above 0.
    return p.Sigma_Hd[1] > 0 && p.Sigma_Hd[2] > 0 && p.Sigma_Fd[1] > 0 && p.Sigma_Fd[2] > 0 && p.HRCHB[1] > 0
        && p.HRCHB[2] > 0 && p.Th > 0 && p.NVed >= 0;
}

bool SetStrengthInputs(const StrengthInputs& inputs)
{
    GearPairData& p = Pair;
    // Whole numbers are kept for the layout and the hardness. The inputs are stored even when the
    // answer is false.
    p.Typ_Gear = RoundToInt32(inputs.Typ_Gear);
    for (std::size_t n = 1; n <= 2; ++n) {
        p.Mater_Gears[n] = inputs.Mater_Gears[n];
        p.Sigma_Hd[n] = inputs.Sigma_Hd[n];
        p.Sigma_Fd[n] = inputs.Sigma_Fd[n];
        p.HRCHB[n] = RoundToInt32(inputs.HRCHB[n]);
    }
    p.Th = inputs.Th;
    p.NVed = inputs.NVed;
    return StrengthDataComplete();
}

namespace {

void CheckFactors()
{
    const GearPairData& p = Pair;
    // Called for its check alone: the factor functions write straight into Pair, and a bad factor
    // is caught here under its own name instead of in a later stress.
    Finite(p.ZH, "ZH");
    Finite(p.ZEps, "ZEps");
    Finite(p.KFalf, "KFalf");
    Finite(p.YDelta, "YDelta");
    Finite(p.Akhb, "Akhb");
    Finite(p.Akfb, "Akfb");
    for (std::size_t i = 1; i <= 2; ++i) {
        Finite(p.ZX[i], "ZX");
        Finite(p.YX[i], "YX");
        Finite(p.YF[i], "YF");
    }
}

} // namespace

void CalcStrength()
{
    if (Pair.Typ_Gear < 1 || Pair.Typ_Gear > 7)
        throw CalcError(Translate("Вариант схемы расположения передачи должен быть от 1 до 7!"));
    RunAtomically([] {
        GearPairData& p = Pair;
        for (std::size_t n = 1; n <= 2; ++n) {
            // Restarts from the entered hardness, so a repeated calculation does not convert an
            // already converted value.
            p.HB[n] = p.HRCHB[n];
            ConvertHardness(p.HB[n], p.HRC[n]);
        }
        CalcStressFactors();
        CalcFaceLoadFactors();
        CalcDynamicConstants();
        CalcToothFormFactors();
        CheckFactors();

        const double bw = MinFloat(p.B1, p.B2);
        p.V = Finite(std::numbers::pi * p.D1 * p.NVed / 60000, "V");
        p.Fht = Finite(2000 * p.Th / p.D1, "Fht");
        // The part that contact and bending share; DeltaH and DeltaF then scale it, and Wmax caps
        // each result.
        const double speedTerm = Finite(p.G0 * p.V * std::sqrt(p.Aw / p.U), "V·sqrt(Aw/U)");
        p.Whv = Finite(MinFloat(p.DeltaH * speedTerm, p.Wmax), "Whv");
        // The dynamic load as a share of the tangential force. Th = 100 and D1 = 50 give Fht =
        // 4000; with Whv = 10 and bw = 20 the term is 200 / 4000 = 0.05 and Akhv 1.05.
        p.KHvTerm = Finite(p.Whv * bw * p.D1 / (2000 * p.Th), "KHvTerm");
        p.Akhv = 1 + p.KHvTerm;
        // Needs V, so it cannot move up to the other factors. A spur pair keeps the KHalf it has
        // at this point.
        if (p.Betn > 0)
            p.KHalf = TransverseLoadFactor(MaxInteger(p.Accuracy_1.Smooth, p.Accuracy_2.Smooth), p.V, false);
        p.Wht = Finite(2000 * p.Th * p.KHalf * p.Akhb * p.Akhv / (bw * p.D1), "Wht");
        // U - 1 is the form for an internal pair. Stress grows with the root of the load: four
        // times Wht doubles it.
        p.Sighr = Finite(p.ZH * p.ZE * p.ZEps * std::sqrt(p.Wht * (p.U - 1) / (p.U * p.D1)), "Sighr");
        // Allowable over actual stress, so a value below 1 means overload.
        for (std::size_t i = 1; i <= 2; ++i)
            p.Akhp[i] = Finite(p.Sigma_Hd[i] / (p.Sighr * p.ZX[i]), "Akhp");
        p.Wfv = Finite(MinFloat(p.DeltaF * speedTerm, p.Wmax), "Wfv");
        p.KFvTerm = Finite(p.Wfv * bw * p.D1 / (2000 * p.Th), "KFvTerm");
        p.Akfv = 1 + p.KFvTerm;
        p.Fft = p.Fht;
        p.Wfpt = Finite(2000 * p.Th * p.KFalf * p.Akfb * p.Akfv / (bw * p.D1), "Wfpt");
        for (std::size_t i = 1; i <= 2; ++i) {
            // Bending stress is proportional to the load, with no root as in contact. The gears
            // differ here by their form factor YF.
            p.Sigfp[i] = Finite(p.YF[i] * p.YMul * p.YBet * p.Wfpt / p.Mn, "Sigfp");
            p.Akfp[i] = Finite(p.Sigma_Fd[i] * p.YDelta / p.Sigfp[i] / p.YX[i], "Akfp");
        }
    });
}

bool ChooseStrengthMaterial(std::uint8_t gear, const StrengthMaterialInput& own, const StrengthMaterialInput& gear1)
{
    MaterialMode = 0;
    // Gear 2 without a material name starts the search from gear 1's material; gear 1 always
    // starts from its own.
    const bool blank = gear == 2 && BlankMaterialName(own.Name);
    const StrengthMaterialInput& start = blank ? gear1 : own;
    CurrentMaterial.Name = start.Name;
    CurrentMaterial.SigmaHd = start.SigmaHd;
    CurrentMaterial.SigmaFd = start.SigmaFd;
    CurrentMaterial.HRC = start.HRC;
    CurrentMaterial.Kind = 0;
    LibraryParam = 0.0;
    LibraryMode = 1;
    // Without a choice the function leaves here, and the durability limits and the library mark of
    // the gear stay as they were.
    if (ChooseMaterialInLibrary(gear) != 1)
        return false;
    MaterialFromLibrary[gear] = LibraryOK == 1;
    // These limits belonged to the former material. At 0 they make ResourceDataComplete answer
    // false until new ones are entered.
    Pair.Sigma_Hlim[gear] = 0;
    Pair.Sigma_Flim[gear] = 0;
    return true;
}

std::optional<std::string> StrengthReportVariable(std::string_view name)
{
    if (auto common = PairReportVariable(name))
        return common;
    const GearPairData& p = Pair;
    struct Item {
        std::string_view name;
        double value;
        int width;
    };
    const Item items[] = {
        {"Th", p.Th, 10}, {"NVed", p.NVed, 10}, {"Fht", p.Fht, 10}, {"Fft", p.Fft, 10},
        {"V", p.V, 8}, {"Akhb", p.Akhb, 8}, {"Whv", p.Whv, 8}, {"Akhv", p.Akhv, 8},
        {"Wht", p.Wht, 8}, {"Sighr", p.Sighr, 8}, {"Akfb", p.Akfb, 8}, {"Wfv", p.Wfv, 8},
        {"Akfv", p.Akfv, 8}, {"Wfpt", p.Wfpt, 8},
        {"Sigma_Hd1", p.Sigma_Hd[1], 8}, {"Sigma_Hd2", p.Sigma_Hd[2], 8},
        {"Akhp1", p.Akhp[1], 8}, {"Akhp2", p.Akhp[2], 8},
        {"Sigfp1", p.Sigfp[1], 8}, {"Sigfp2", p.Sigfp[2], 8},
        {"Sigma_Fd1", p.Sigma_Fd[1], 8}, {"Sigma_Fd2", p.Sigma_Fd[2], 8},
        {"Akfp1", p.Akfp[1], 8}, {"Akfp2", p.Akfp[2], 8},
    };
    // The name must match exactly, including case; values are given with three decimals.
    for (const Item& item : items)
        if (item.name == name)
            return FloatToStrWD(item.value, item.width, 3);
    return std::nullopt;
}
