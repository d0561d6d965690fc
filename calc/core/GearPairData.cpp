/*
 * Holds the storage of the shared gear-pair data and the code that resets, names and checks its
 * values. Small word arrays translate enumeration bytes to text and back, with a word's position
 * serving as its numeric value, so both directions read the same array. A second table pairs field
 * names with member pointers, which lets one loop inspect the real numbers of the geometry in
 * `Pair`. The reset and that check work on the global directly, without locking, while the word
 * functions touch no shared state.
 */
#include "calc/core/GearPairData.h"

#include "support/core/EarlyInit.h"

#include <array>
#include <cmath>

// Has string members, so it must be constructed before another static initialiser uses it; the
// language leaves that order open between source files.
GearPairData Pair ZALBO_EARLY_INIT;

// Clears `DataLoading` too, so a call inside a DataLoadingScope ends the guard before the scope
// does.
void ResetGearPairData()
{
    // Assigns into the existing object, so references to `Pair` and its fields stay valid.
    Pair = GearPairData{};
    // The caption lives outside GearPairData, so the assignment above does not reach it.
    MsgCaption = DefaultMsgCaption;
}

namespace {

template <std::size_t N>
std::string_view WordOf(const std::array<std::string_view, N>& words, std::uint8_t value)
{
    // A byte past the last word gives an empty view instead of reading beyond the array: with
    // three words, 2 gives the last one and 3 gives "".
    return value < N ? words[value] : std::string_view{};
}

// Exact, case-sensitive search: "vcX" gives 1, "vcx" gives no value. The optional keeps a match at
// position 0 apart from no match.
template <std::size_t N>
std::optional<std::uint8_t> ValueOf(const std::array<std::string_view, N>& words, std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == text)
            return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

// The order must follow the enumerators in the header, as vcDa = 2 is found at index 2. Raising a
// size without adding its word leaves an empty entry, which empty text would then match.
constexpr std::array<std::string_view, 3> VariantWords{"vcAw", "vcX", "vcDa"};
constexpr std::array<std::string_view, 2> ProcessWords{"kpRack", "kpGearShaperCutter"};
constexpr std::array<std::string_view, 2> IrnWords{"irSimple", "irPlanetar"};

} // namespace

// An out-of-range value becomes empty text, which the reverse functions reject, so only known
// values survive a round trip.
std::string_view CalcVariantText(std::uint8_t value) { return WordOf(VariantWords, value); }
std::string_view KindOfProcessText(std::uint8_t value) { return WordOf(ProcessWords, value); }
std::string_view IrnText(std::uint8_t value) { return WordOf(IrnWords, value); }
std::optional<std::uint8_t> CalcVariantFromText(std::string_view t) { return ValueOf(VariantWords, t); }
std::optional<std::uint8_t> KindOfProcessFromText(std::string_view t) { return ValueOf(ProcessWords, t); }
std::optional<std::uint8_t> IrnFromText(std::string_view t) { return ValueOf(IrnWords, t); }

namespace {

// A member pointer names a field without binding to an object and is applied to `Pair` at the time
// of the check. Its type admits plain double members only, not integers or Array1 fields.
struct RealField {
    const char* Name;
    double GearPairData::*Field;
};

// The real numbers of the geometry: inputs, results and tolerances (groups 1 to 3).
constexpr RealField GeometryReals[] = {
    {"Mn", &GearPairData::Mn}, {"Alfn", &GearPairData::Alfn}, {"Betn", &GearPairData::Betn},
    {"Ha", &GearPairData::Ha}, {"C", &GearPairData::C}, {"Rof", &GearPairData::Rof},
    {"X1", &GearPairData::X1}, {"X2", &GearPairData::X2}, {"Dr1", &GearPairData::Dr1},
    {"Dr2", &GearPairData::Dr2}, {"Aw", &GearPairData::Aw}, {"B1", &GearPairData::B1},
    {"B2", &GearPairData::B2}, {"Da1", &GearPairData::Da1}, {"Da2", &GearPairData::Da2},
    {"Alftw", &GearPairData::Alftw}, {"Betb", &GearPairData::Betb}, {"EpsAlf", &GearPairData::EpsAlf},
    {"EpsBet", &GearPairData::EpsBet}, {"Epsv", &GearPairData::Epsv}, {"Dw1", &GearPairData::Dw1},
    {"Dw2", &GearPairData::Dw2}, {"Alft", &GearPairData::Alft}, {"D1", &GearPairData::D1},
    {"D2", &GearPairData::D2}, {"Df1", &GearPairData::Df1}, {"Df2", &GearPairData::Df2},
    {"InvTarget", &GearPairData::InvTarget}, {"RefCentreDist", &GearPairData::RefCentreDist},
    {"U", &GearPairData::U}, {"Dao1", &GearPairData::Dao1}, {"Fo1", &GearPairData::Fo1},
    {"Sno1", &GearPairData::Sno1}, {"Xo1", &GearPairData::Xo1}, {"Dao2", &GearPairData::Dao2},
    {"Fo2", &GearPairData::Fo2}, {"Sno2", &GearPairData::Sno2}, {"Xo2", &GearPairData::Xo2},
    {"Alftw01", &GearPairData::Alftw01}, {"Alfa01", &GearPairData::Alfa01}, {"Aw01", &GearPairData::Aw01},
    {"Alftw02", &GearPairData::Alftw02}, {"Alfa02", &GearPairData::Alfa02}, {"Aw02", &GearPairData::Aw02},
    {"Db2", &GearPairData::Db2}, {"Alfa1", &GearPairData::Alfa1}, {"Alfa2", &GearPairData::Alfa2},
    {"Rop1", &GearPairData::Rop1}, {"Rop2", &GearPairData::Rop2}, {"Px", &GearPairData::Px},
    {"k2", &GearPairData::k2}, {"dy02", &GearPairData::dy02}, {"y02", &GearPairData::y02},
    {"S_c1", &GearPairData::S_c1}, {"S_c2", &GearPairData::S_c2}, {"H_c1", &GearPairData::H_c1},
    {"H_c2", &GearPairData::H_c2}, {"Ros1", &GearPairData::Ros1}, {"Ros2", &GearPairData::Ros2},
    {"Zn1", &GearPairData::Zn1}, {"Alfx1", &GearPairData::Alfx1}, {"Zn2", &GearPairData::Zn2},
    {"Alfx2", &GearPairData::Alfx2}, {"W1", &GearPairData::W1}, {"Row1", &GearPairData::Row1},
    {"Roa1", &GearPairData::Roa1}, {"W2", &GearPairData::W2}, {"Row2", &GearPairData::Row2},
    {"Roa2", &GearPairData::Roa2}, {"Wb1", &GearPairData::Wb1}, {"Wb2", &GearPairData::Wb2},
    {"AlfD1", &GearPairData::AlfD1}, {"AlfD2", &GearPairData::AlfD2}, {"Dd1", &GearPairData::Dd1},
    {"Dd2", &GearPairData::Dd2}, {"Rom1", &GearPairData::Rom1}, {"Rom2", &GearPairData::Rom2},
    {"Mr1", &GearPairData::Mr1}, {"Mr2", &GearPairData::Mr2}, {"Sn1", &GearPairData::Sn1},
    {"Sn2", &GearPairData::Sn2}, {"Xmin1", &GearPairData::Xmin1}, {"Xmin2", &GearPairData::Xmin2},
    {"Rol1", &GearPairData::Rol1}, {"Rol2", &GearPairData::Rol2}, {"CutLimRho1", &GearPairData::CutLimRho1},
    {"CutLimRho2", &GearPairData::CutLimRho2}, {"CutLimTan1", &GearPairData::CutLimTan1},
    {"CutLimTan2", &GearPairData::CutLimTan2}, {"CutLimR1", &GearPairData::CutLimR1},
    {"CutLimR2", &GearPairData::CutLimR2}, {"bw", &GearPairData::bw}, {"Beta_a1", &GearPairData::Beta_a1},
    {"Beta_a2", &GearPairData::Beta_a2}, {"Sna1", &GearPairData::Sna1}, {"Sna2", &GearPairData::Sna2},
    {"Fr1", &GearPairData::Fr1}, {"Fr2", &GearPairData::Fr2}, {"fi__1", &GearPairData::fi__1},
    {"fi__2", &GearPairData::fi__2}, {"AwDevLow1", &GearPairData::AwDevLow1},
    {"AwDevLow2", &GearPairData::AwDevLow2}, {"EWs1", &GearPairData::EWs1}, {"EWs2", &GearPairData::EWs2},
    {"TWm1", &GearPairData::TWm1}, {"TWm2", &GearPairData::TWm2}, {"Fvw1", &GearPairData::Fvw1},
    {"Fvw2", &GearPairData::Fvw2}, {"Fi_1", &GearPairData::Fi_1}, {"Fi_2", &GearPairData::Fi_2},
    {"fpt1", &GearPairData::fpt1}, {"fpt2", &GearPairData::fpt2}, {"ff1", &GearPairData::ff1},
    {"ff2", &GearPairData::ff2}, {"Fb1", &GearPairData::Fb1}, {"Fb2", &GearPairData::Fb2}
};

} // namespace

// Table order decides which name is returned: if a NaN in Mn has spread to D1, the answer is "Mn".
// A new double member is checked only once it is added to the table; strength values such as Th
// are not in it.
const char* NonFiniteGeometryValue()
{
    // Rejects NaN and both infinities; zero passes, so a freshly reset `Pair` yields null.
    for (const RealField& r : GeometryReals)
        if (!std::isfinite(Pair.*r.Field))
            return r.Name;
    return nullptr;
}
