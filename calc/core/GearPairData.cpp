#include "calc/core/GearPairData.h"

#include "support/core/EarlyInit.h"

#include <array>

GearPairData Pair ZALBO_EARLY_INIT;

void ResetGearPairData()
{
    Pair = GearPairData{};
    MsgCaption = DefaultMsgCaption;
}

namespace {

template <std::size_t N>
std::string_view WordOf(const std::array<std::string_view, N>& words, std::uint8_t value)
{
    return value < N ? words[value] : std::string_view{};
}

template <std::size_t N>
std::optional<std::uint8_t> ValueOf(const std::array<std::string_view, N>& words, std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == text)
            return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

constexpr std::array<std::string_view, 3> VariantWords{"vcAw", "vcX", "vcDa"};
constexpr std::array<std::string_view, 2> ProcessWords{"kpRack", "kpGearShaperCutter"};
constexpr std::array<std::string_view, 2> IrnWords{"irSimple", "irPlanetar"};

} // namespace

std::string_view CalcVariantText(std::uint8_t value) { return WordOf(VariantWords, value); }
std::string_view KindOfProcessText(std::uint8_t value) { return WordOf(ProcessWords, value); }
std::string_view IrnText(std::uint8_t value) { return WordOf(IrnWords, value); }
std::optional<std::uint8_t> CalcVariantFromText(std::string_view t) { return ValueOf(VariantWords, t); }
std::optional<std::uint8_t> KindOfProcessFromText(std::string_view t) { return ValueOf(ProcessWords, t); }
std::optional<std::uint8_t> IrnFromText(std::string_view t) { return ValueOf(IrnWords, t); }
