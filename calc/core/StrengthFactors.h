#pragma once
// The hardness conversion and the factors of the strength calculation, derived from the geometry
// results, the accuracy grades, the hardness and the arrangement scheme held in `Pair`.

#include <array>
#include <cstdint>

struct HardnessRow {
    std::int32_t HRC;
    std::int32_t HB;
};

// Rockwell against Brinell hardness, rows 1..48 as HardnessTable[row - 1], HRC falling from 67.
inline constexpr std::array<HardnessRow, 48> HardnessTable{{
    {67, 700}, {66, 685}, {65, 670}, {64, 655}, {63, 643}, {62, 630}, {61, 617}, {60, 605},
    {59, 592}, {58, 580}, {57, 565}, {56, 553}, {55, 541}, {54, 530}, {53, 518}, {52, 504},
    {51, 493}, {50, 482}, {49, 470}, {48, 460}, {47, 447}, {46, 434}, {45, 423}, {44, 413},
    {43, 402}, {42, 392}, {41, 382}, {40, 373}, {39, 363}, {38, 353}, {37, 343}, {36, 333},
    {35, 324}, {34, 315}, {33, 306}, {32, 298}, {31, 290}, {30, 285}, {29, 276}, {28, 269},
    {27, 262}, {26, 255}, {25, 250}, {24, 243}, {23, 236}, {22, 230}, {21, 225}, {20, 220},
}};

// Tooth form factor of the internal gear over cutter teeth, equivalent teeth and profile shift.
inline constexpr std::array<double, 4> ToothFormZo{10, 20, 30, 40};
inline constexpr std::array<double, 9> ToothFormZv{40, 50, 60, 70, 80, 90, 100, 140, 180};
inline constexpr std::array<double, 9> ToothFormX{-0.8, -0.5, -0.2, 0, 0.2, 0.4, 0.6, 0.8, 1.0};
using ToothFormBlock = std::array<std::array<double, 9>, 9>;
extern const std::array<ToothFormBlock, 4> ToothFormTable; // [Zo][zv][X]

// A of 100 or less is HRC, above 100 HB; A ends as HB, B as HRC.
void ConvertHardness(std::int32_t& a, std::int32_t& b);
// ZH, ZEps, DeltaH, YMul, DeltaF, YBet, ZE, KHalf, KFalf, YDelta, ZX, YX.
void CalcStressFactors();
// Akhb, Akfb for the schemes 1..7; any other scheme leaves them as they were.
void CalcFaceLoadFactors();
// Wmax, G0.
void CalcDynamicConstants();
// YF of both gears.
void CalcToothFormFactors();
// The tooth form factor of gear 2 at a point, by one-axis increments from the lower corner.
double ToothFormFactor(double zo, double zv, double x);
// The transverse load factor of contact of a helical pair at speed V for the larger smoothness
// grade; the durability calculation counts grade 4 with grade 5, the strength calculation with
// the grades beyond the table.
double TransverseLoadFactor(std::int32_t smoothGrade, double v, bool grade4AsGrade5);
