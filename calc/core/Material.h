#pragma once
// A gear material as the record `Material`, its description string of 29 "#"-terminated fields
// exchanged with the host and the material library, and the exchange variables through which the
// windows pass the material being chosen.

#include "calc/core/Array1.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

struct Material {
    std::string Name, Text2, Text3;
    std::int32_t HRC = 0;
    // [6] bending endurance limit, [9] contact endurance limit, [11] permissible bending
    // stress, [15] permissible contact stress; the others are carried along.
    std::array<double, 16> Values{};
    std::string Text4, Text5;
    double Sh = 0, Sf = 0, Mf = 0;
    std::string Kind;
    std::int32_t Int2 = 0;
    std::string Text6, Text7, Text8;
};

struct CurrentMaterialRec {
    std::string Name;
    double SigmaHd = 0, SigmaFd = 0, SigmaHlim = 0, SigmaFlim = 0, Sh = 0, Sf = 0, Mf = 0;
    std::int32_t HRC = 0, Kind = 0;
};

// The working record of FillMaterial, MaterialToStr and ApplyMaterialStr.
extern Material MaterialData;
// The last accepted answer of the library per gear, verbatim.
extern Array1<std::string, 2> MaterialStr;
// What the material table copies: 0 strength values, 1 durability values.
extern std::uint8_t MaterialMode;
extern CurrentMaterialRec CurrentMaterial;
extern double LibraryParam;
extern std::uint8_t LibraryMode;
extern std::uint8_t LibraryOK;
// The gear's material was taken from the library during this entry-point call.
extern Array1<bool, 2> MaterialFromLibrary;

// Back to the state of a freshly loaded library.
void ResetMaterialExchange();

// The record of these values, the others empty ("_", kind "0" when blank); FillMaterial puts it
// into MaterialData.
Material MaterialRecord(std::string_view name, std::int32_t hrc, std::int32_t kind, double sigmaHd, double sigmaFd,
    double sigmaHlim, double sigmaFlim, double sh, double sf, double mf);
void FillMaterial(std::string_view name, std::int32_t hrc, std::int32_t kind, double sigmaHd, double sigmaFd,
    double sigmaHlim, double sigmaFlim, double sh, double sf, double mf);
// The description string of a record; MaterialToStr() that of MaterialData.
std::string MaterialToStr(const Material& m);
std::string MaterialToStr();

// A field of a description string: nothing, a whole number, a real number or a text.
using MaterialValue = std::variant<std::monostate, std::int32_t, double, std::string>;
// The "#"-separated words of S into V[0..], at most `limit` of them and never beyond V; empty
// fields produce no word.
void SplitToVariants(std::string_view s, std::span<MaterialValue> v, std::uint16_t limit);
void ApplyMaterialStr(std::string_view s);

// The library file in DataDir and its function.
inline constexpr const char* MaterialLibraryName = "libmaterial.so";
inline constexpr const char* MaterialFunctionName = "EXP_material";
using ExpMaterialFunc = const char* (*)(double param, std::uint8_t mode, const char* current, std::uint8_t* ok);

// A name that is empty or made of blanks and NUL characters only.
bool BlankMaterialName(std::string_view name);

// Asks the library for the material of gear 1 or 2 starting from CurrentMaterial; 1 when its
// answer was accepted and applied, else 0 with nothing changed.
std::int32_t ChooseMaterialInLibrary(std::uint8_t gear);
