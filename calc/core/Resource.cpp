/*
 * Computes how long both gears last in contact and in bending by adding up the damage of each load
 * regime, and supplies the results to the report. CalcResource checks the inputs, copies the table
 * into the regime arrays of Pair, computes there and finally writes the stresses back into the
 * table. It multiplies by factors such as ZH, Akhb, KFalf and YF that it does not compute, so the
 * strength calculation has to run first. The report functions read Pair and the table as they
 * stand.
 */
#include "calc/core/Resource.h"

#include "calc/core/CalcError.h"
#include "calc/core/CalcTransaction.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "calc/core/PairReportVariables.h"
#include "calc/core/Pl_StrConst.h"
#include "calc/core/StrengthFactors.h"
#include "support/core/ClipStr.h"
#include "support/core/brvTranslator.h"

#include <array>
#include <cmath>
#include <numbers>

bool ResourceDataComplete(const RegimeTable& table)
{
    GearPairData& p = Pair;
    // Stored before the test, so the count is updated even when the answer is false. The
    // exponents, safety factors and other coefficients are not tested here but in
    // CheckResourceInputs.
    p.QuanRegime = table.RowCount();
    return p.Sigma_Hlim[1] > 0 && p.Sigma_Hlim[2] > 0 && p.Sigma_Flim[1] > 0 && p.Sigma_Flim[2] > 0 && p.Base_Res > 0
        && p.N_Sat > 0 && p.QuanRegime != 0;
}

namespace {

// The inputs from the pair's data into ResourceInputs or back: the fields have the same names.
template <class From, class To>
void CopyResourceInputs(const From& from, To& to)
{
    // Serves both directions, so a field added to ResourceInputs needs a line here or it is lost
    // both on reading and on setting.
    to.Sigma_Hlim = from.Sigma_Hlim;
    to.Sigma_Flim = from.Sigma_Flim;
    to.Base_Res = from.Base_Res;
    to.Kkh = from.Kkh;
    to.Kkf = from.Kkf;
    to.Sh = from.Sh;
    to.Sf = from.Sf;
    to.Mh = from.Mh;
    to.Mf = from.Mf;
    to.Zr = from.Zr;
    to.Nfo = from.Nfo;
    to.Measur_Res = from.Measur_Res;
}

} // namespace

ResourceInputs CurrentResourceInputs()
{
    ResourceInputs inputs;
    CopyResourceInputs(Pair, inputs);
    return inputs;
}

bool SetResourceInputs(const ResourceInputs& inputs, const RegimeTable& table)
{
    CopyResourceInputs(inputs, Pair);
    return ResourceDataComplete(table);
}

namespace {

// The life given to a gear that no regime damages. It is not a cap: a computed life may exceed it.
constexpr double NoDamageLife = 999999;

// X^Y of a positive X; any other X ends the calculation.
double PositivePower(double x, double y, const char* what)
{
    // Written as a negation so that NaN is refused as well.
    if (!(x > 0))
        ArithmeticFault(what);
    return Finite(Power(x, y), what);
}

void CheckResourceInputs()
{
    const GearPairData& p = Pair;
    // The stress limits are not tested here; a limit of 0 is stopped later by PositivePower.
    bool positive = p.Kkh > 0 && p.Kkf > 0;
    for (std::size_t g = 1; g <= 2; ++g)
        positive = positive && p.Sh[g] > 0 && p.Sf[g] > 0 && p.Zr[g] > 0 && p.Mh[g] > 0 && p.Mf[g] > 0 && p.Nfo[g] > 0;
    if (!positive)
        throw CalcError(Translate("Коэффициенты безопасности, показатели кривой выносливости, коэффициенты, "
                                  "учитывающие шероховатость, базовые числа циклов при изгибе и коэффициенты "
                                  "ограничения усталостных повреждений должны быть больше нуля!"));
}

void CopyRegimes(const RegimeTable& table)
{
    GearPairData& p = Pair;
    for (int j = 1; j <= table.RowCount(); ++j) {
        const RegimeRow& row = table.Row(j);
        const auto k = static_cast<std::size_t>(j);
        // A blank becomes 0, so the single test below refuses blank, zero and negative values
        // alike. The values are stored before that test, so the refused row is in the arrays too.
        p.Th_k[k] = row[TH_K].value_or(0);
        p.Th_i[k] = row[TH_I].value_or(0);
        p.Nved[k] = row[NVED].value_or(0);
        p.QuanCycle[k] = row[QUANCYCLE].value_or(0);
        if (p.Th_k[k] <= 0 || p.Th_i[k] <= 0 || p.Nved[k] <= 0 || p.QuanCycle[k] <= 0)
            throw RegimeError(Msg(65156), j);
    }
}

// The contact stress is common to both gears, the bending stress is not. SigF counts the gears
// from 0, whereas the arrays of Pair count from 1.
struct RegimeStresses {
    double SigH = 0;
    std::array<double, 2> SigF{};
};

} // namespace

void CalcResource(RegimeTable& table)
{
    const int n = table.RowCount();
    if (n == 0)
        throw CalcError(Translate("Не задано ни одного режима нагружения!"));
    // Runs before anything is stored, so refused coefficients leave the regime arrays and
    // QuanRegime as they were.
    CheckResourceInputs();
    Pair.QuanRegime = n;
    CopyRegimes(table);

    // Collected outside the table, whose rows are filled only after the whole calculation has
    // succeeded.
    std::vector<RegimeStresses> stresses(static_cast<std::size_t>(n));
    RunAtomically([&] {
        GearPairData& p = Pair;
        const double bw = MinFloat(p.B1, p.B2);
        const double rootAwU = Finite(std::sqrt(p.Aw / p.U), "sqrt(Aw/U)");
        const std::int32_t smooth = MaxInteger(p.Accuracy_1.Smooth, p.Accuracy_2.Smooth);
        std::array<double, 2> numeratorH{}, damageH{}, baseF{}, numeratorF{}, damageF{};
        std::vector<double> speeds(stresses.size());
        std::vector<std::array<double, 2>> cycles(stresses.size());

        for (std::size_t g = 1; g <= 2; ++g) {
            // Base number of cycles, stored in millions. HB 200 gives 30 · 200^2.4, about 9.99
            // million; above HRC 56 it is fixed at 120.
            const double anho = p.HRC[g] > 56 ? 120000000.0 : 30 * PositivePower(p.HB[g], 2.4, "ANho");
            p.ANho[g] = anho / 1000000;
            // The speed factor zv is left out because it differs by regime. The damage sum makes
            // up for it by dividing each stress by zv.
            const double baseH = p.Sigma_Hlim[g] * p.ZX[g] * p.Zr[g] / p.Sh[g];
            numeratorH[g - 1] = Finite(PositivePower(baseH, p.Mh[g], "Sigma_Hlim") * p.ANho[g] * p.Base_Res, "Lh");
        }
        for (std::size_t j = 0; j < stresses.size(); ++j) {
            // D1 = 60 and Nved = 1000 give V = 3.14. The local vectors count regimes from 0 and
            // the arrays of Pair from 1, hence j + 1.
            const double v = Finite(std::numbers::pi * p.D1 * p.Nved[j + 1] / 60000, "V");
            speeds[j] = v;
            const double wHv = MinFloat(Finite(p.DeltaH * p.G0 * v * rootAwU, "Whv"), p.Wmax);
            const double kHv = 1 + wHv * bw * p.D1 / (2000 * p.Th_k[j + 1]);
            // The factor depends on speed, so it is found anew for each regime, and Pair is left
            // with the last one. A spur pair keeps the value already there.
            if (p.Betn > 0)
                p.KHalf = TransverseLoadFactor(smooth, v, true);
            const double wHt = 2000 * p.Th_k[j + 1] * p.KHalf * p.Akhb * kHv / (bw * p.D1);
            const double sigH = Finite(p.ZH * p.ZE * p.ZEps * std::sqrt((p.U - 1) * wHt / (p.U * p.D1)), "Sighr");
            stresses[j].SigH = sigH;
            // Gear 2 turns U times slower but is loaded N_Sat times as often: 10 cycles with N_Sat
            // = 3 and U = 4 become 7.5.
            cycles[j] = {p.QuanCycle[j + 1], Finite(p.N_Sat * p.QuanCycle[j + 1] / p.U, "N")};
            for (std::size_t g = 1; g <= 2; ++g) {
                // At V = 10 the factor is 0.85 · 1.259 = 1.07 up to HB 350 and 0.925 · 1.259 =
                // 1.16 above it.
                const double zv = v > 5 ? (p.HB[g] > 350 ? 0.925 : 0.85) * Power(v, 0.1) : 1;
                const double permissible = p.Sigma_Hlim[g] * p.ZX[g] * p.Zr[g] * zv / p.Sh[g];
                // Lower stresses do no damage. With a permissible stress of 600, ZX = 1 and Kkh =
                // 0.75, a regime at 450 or less adds nothing.
                if (p.Kkh * permissible / p.ZX[g] < sigH)
                    damageH[g - 1] += PositivePower(sigH / zv, p.Mh[g], "Sighr") * cycles[j][g - 1];
            }
        }
        for (std::size_t g = 1; g <= 2; ++g)
            p.Lh[g] = damageH[g - 1] == 0 ? NoDamageLife : Finite(numeratorH[g - 1] / damageH[g - 1], "Lh");

        for (std::size_t g = 1; g <= 2; ++g) {
            baseF[g - 1] = p.Sigma_Flim[g] * p.YX[g] * p.YDelta / p.Sf[g];
            numeratorF[g - 1] = Finite(PositivePower(baseF[g - 1], p.Mf[g], "Sigma_Flim") * p.Nfo[g] * p.Base_Res, "Lf");
        }
        // Bending takes its own load Th_i, but reuses the speeds and cycles found in the contact
        // loop, which therefore has to come first.
        for (std::size_t j = 0; j < stresses.size(); ++j) {
            const double wFv = MinFloat(Finite(p.DeltaF * p.G0 * speeds[j] * rootAwU, "Wfv"), p.Wmax);
            const double kFv = 1 + wFv * bw * p.D1 / (2000 * p.Th_i[j + 1]);
            const double wFt = 2000 * p.Th_i[j + 1] * p.KFalf * kFv / (bw * p.D1);
            for (std::size_t g = 1; g <= 2; ++g) {
                const double sigF = Finite(p.YF[g] * p.YMul * p.YBet * wFt / p.Mn, "Sigfp");
                stresses[j].SigF[g - 1] = sigF;
                // The same threshold as in contact, with Kkf and the size factor YX; no speed
                // factor enters here.
                if (p.Kkf * baseF[g - 1] / p.YX[g] < sigF)
                    damageF[g - 1] += PositivePower(sigF, p.Mf[g], "Sigfp") * cycles[j][g - 1];
            }
        }
        for (std::size_t g = 1; g <= 2; ++g)
            p.Lf[g] = damageF[g - 1] == 0 ? NoDamageLife : Finite(numeratorF[g - 1] / damageF[g - 1], "Lf");
    });

    for (int j = 1; j <= n; ++j) {
        const RegimeStresses& s = stresses[static_cast<std::size_t>(j - 1)];
        RegimeRow& row = table.Row(j);
        row[SIGHR] = s.SigH;
        row[SIGFR_1] = s.SigF[0];
        row[SIGFR_2] = s.SigF[1];
    }
}

std::optional<std::string> ResourceReportVariable(std::string_view name)
{
    // Names common to the pair reports are answered first, so an equal name added below would have
    // no effect.
    if (auto common = PairReportVariable(name))
        return common;
    const GearPairData& p = Pair;
    if (name == "N_Sat")
        return WholeNumber(p.N_Sat);
    if (name == "Measure_Res")
        return TrimBoth(p.Measur_Res);
    struct Item {
        std::string_view name;
        double value;
        int width, decimals;
    };
    const Item items[] = {
        {"ANho_1", p.ANho[1], 8, 3}, {"ANho_2", p.ANho[2], 8, 3},
        {"Nfo_1", p.Nfo[1], 8, 3}, {"Nfo_2", p.Nfo[2], 8, 3},
        {"Sigma_Hlim_1", p.Sigma_Hlim[1], 8, 3}, {"Sigma_Hlim_2", p.Sigma_Hlim[2], 8, 3},
        {"Sh_1", p.Sh[1], 8, 3}, {"Sh_2", p.Sh[2], 8, 3},
        {"Sigma_Flim_1", p.Sigma_Flim[1], 8, 3}, {"Sigma_Flim_2", p.Sigma_Flim[2], 8, 3},
        {"Sf_1", p.Sf[1], 8, 3}, {"Sf_2", p.Sf[2], 8, 3},
        {"Zr_1", p.Zr[1], 8, 3}, {"Zr_2", p.Zr[2], 8, 3},
        {"Base_Res", p.Base_Res, 11, 0},
        {"Lh_1", p.Lh[1], 10, 0}, {"Lh_2", p.Lh[2], 10, 0},
        {"Lf_1", p.Lf[1], 10, 0}, {"Lf_2", p.Lf[2], 10, 0},
    };
    for (const Item& item : items)
        if (item.name == name)
            return TrimmedNumber(item.value, item.width, item.decimals);
    return std::nullopt;
}

ReportRows ResourceReportRows(const RegimeTable& table)
{
    ReportRows rows;
    for (int j = 1; j <= table.RowCount(); ++j) {
        ReportRow& out = rows.emplace_back();
        const RegimeRow& row = table.Row(j);
        for (std::size_t f = 0; f < RegimeFieldCount; ++f) {
            const auto& value = row.Fields[f];
            out.emplace_back(std::string(RegimeFieldNames[f]), value ? TrimmedNumber(*value, 10, 3) : std::string());
        }
    }
    return rows;
}
