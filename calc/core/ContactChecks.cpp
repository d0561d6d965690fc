#include "calc/core/ContactChecks.h"

#include "calc/core/CalcError.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;

// The angle at which the tip circles of a member (diameter dx) and of the internal gear (dy)
// cross when their centres are `a` apart; 0 when they do not cross.
double CrossingAngle(double dy, double dx, double a, const char* what)
{
    return ArcCos(Finite((dy * dy - dx * dx - 4 * a * a) / (4 * a * dx), what));
}

// The angle of the radial assembly position: where the member, fed radially, first touches.
double RadialAngle(double dy, double dx, double zb, double za, const char* what)
{
    const double ratio = Finite(((dy / dx) * (dy / dx) - 1) / ((zb / za) * (zb / za) - 1), what);
    return ArcCos(Finite(std::sqrt(ratio), what));
}
} // namespace

double TipInterferenceMargin(double za, double zb, double dx, double dy, double delta, double k)
{
    return (za / zb) * delta - ArcSin(std::sin(delta) * dx / dy) + k;
}

void ContactRatios(CheckRun& run)
{
    auto& p = Pair;
    p.EpsAlf = Finite((p.Z1 * Tan(p.Alfa1) - p.Z2 * Tan(p.Alfa2) + (p.Z2 - p.Z1) * Tan(p.Alftw)) / (2 * Pi),
                      "EpsAlf");
    if (p.Betn > 0) {
        if (p.EpsAlf < 1.0)
            run.Message(65198, 11);
        p.bw = p.B1 > p.B2 ? p.B2 : p.B1;
        p.EpsBet = Finite(p.bw / p.Px, "EpsBet");
    } else {
        p.EpsBet = 0;
        if (p.EpsAlf < 1.2)
            run.Message(65199, 11);
    }
    p.Epsv = p.EpsAlf + p.EpsBet;
}

void TipThickness(CheckRun& run)
{
    auto& p = Pair;
    p.Beta_a1 = Finite(std::atan(Tan(p.Betn) * p.Da1 / p.D1), "Beta_a1");
    p.Beta_a2 = Finite(std::atan(Tan(p.Betn) * p.Da2 / p.D2), "Beta_a2");
    p.Sna1 = Finite(((Pi / 2 + 2 * p.X1 * Tan(p.Alfn)) / p.Z1 + Inv(p.Alft) - Inv(p.Alfa1)) * p.Da1
                        * std::cos(p.Beta_a1),
                    "Sna1");
    p.Sna2 = Finite(((Pi / 2 - 2 * p.X2 * Tan(p.Alfn)) / p.Z2 - Inv(p.Alft) + Inv(p.Alfa2)) * p.Da2
                        * std::cos(p.Beta_a2),
                    "Sna2");
    if (p.Sna1 < 0.4 * p.Mn)
        run.Message(65168, 12);
    if (p.Sna2 < 0.4 * p.Mn)
        run.Message(65169, 12);
}

TipMesh TipInterference(CheckRun& run)
{
    const auto& p = Pair;
    const double ratio = Finite(double(p.Z1) / p.Z2, "K");
    TipMesh mesh;
    mesh.K = Finite(ratio * Inv(p.Alfa1) - Inv(p.Alfa2) + (1 - ratio) * Inv(p.Alftw), "K");
    mesh.Delta = CrossingAngle(p.Da2, p.Da1, p.Aw, "δ");
    const double margin = Finite(TipInterferenceMargin(p.Z1, p.Z2, p.Da1, p.Da2, mesh.Delta, mesh.K), "δ");
    run.Check(22, margin >= 0, 65171, 13);
    return mesh;
}

void RadialAssembly(CheckRun& run, const TipMesh& mesh)
{
    auto& p = Pair;
    auto& flag = p.CheckFlags;
    flag[23] = flag[25] = flag[26] = true;
    if (p.Da2 <= p.Da1) {
        run.Message(65182, 14);
        return;
    }
    const double radial = RadialAngle(p.Da2, p.Da1, p.Z2, p.Z1, "δ'");
    if (radial >= mesh.Delta)
        return;
    auto margin = [&](double delta) {
        return Finite(TipInterferenceMargin(p.Z1, p.Z2, p.Da1, p.Da2, delta, mesh.K), "δ'");
    };
    if (margin(radial) < 0) {
        // Four trial positions half an angular pitch apart, from δ' − 2π/Z1 to δ' + π/Z1. Position
        // 2 is δ' itself and fails here, so a lone failure is always position 2 (Flag_26).
        int failed = 0;
        int last = 0;
        for (int i = 0; i <= 3; ++i)
            if (margin(radial + (i - 2) * Pi / p.Z1) < 0) {
                ++failed;
                last = i;
            }
        if (failed >= 1)
            run.Message(65172, 14);
        if (failed > 1)
            flag[23] = false;
        else if (failed == 1)
            flag[last % 2 != 0 ? 25 : 26] = false;
    }
    CutterRadialFeed(run);
}

void CutterRadialFeed(CheckRun& run)
{
    auto& p = Pair;
    auto& flag = p.CheckFlags;
    // A cutter that is not smaller than the internal gear, in tip circle or in tooth count,
    // cannot be fed radially into it.
    bool passed = p.Dao2 < p.Da2 && p.Zo2 < p.Z2;
    if (passed) {
        const double ratio = double(p.Zo2) / p.Z2;
        const double k0 = Finite(ratio * Inv(p.Alfa02) - Inv(p.Alfa2) + (1 - ratio) * Inv(p.Alftw02), "K0");
        const double delta0 = CrossingAngle(p.Da2, p.Dao2, p.Aw02, "δ0");
        auto margin = [&](double delta) {
            return Finite(TipInterferenceMargin(p.Zo2, p.Z2, p.Dao2, p.Da2, delta, k0), "δ0");
        };
        if (margin(delta0) < 0) {
            passed = false;
        } else {
            const double radial = RadialAngle(p.Da2, p.Dao2, p.Z2, p.Zo2, "δ0'");
            passed = !(radial < delta0 && margin(radial) < 0);
        }
    }
    flag[24] = passed;
    if (!passed)
        run.Message(65173, 15);
}

void PlanetaryConditions(CheckRun& run)
{
    const auto& p = Pair;
    if (p.Irn != irPlanetar)
        return;
    // The sun's tooth count may be any 32-bit number: the sums are taken wider.
    const std::int64_t sunPlanet = std::int64_t{p.Z_Sun} + p.Z1;
    if (sunPlanet != p.Z2 - p.Z1)
        run.Message(65174, 16);
    const double q = Finite(double(std::int64_t{p.Z_Sun} + p.Z2) / p.N_Sat, "N_Sat");
    if (std::abs(q - std::floor(q)) > 0.001)
        run.Message(65175, 17);
    if (p.N_Sat > 1 && !(p.Z1 + 2 < double(sunPlanet) * std::sin(Pi / p.N_Sat)))
        run.Message(65176, 18);
}
