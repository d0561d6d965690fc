/*
 * Turns a material record into a "#"-separated text and back, and uses that text to let an
 * external library choose a material. The choice runs from CurrentMaterial through MaterialData
 * into the text; an accepted answer returns through ApplyMaterialStr into both records. Fields are
 * known by position alone, so writer, splitter and reader must agree on the order. The exchange
 * works on shared globals, which ResetMaterialExchange puts back to their starting values.
 */
#include "calc/core/Material.h"

#include "calc/core/GearPairData.h"
#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"
#include "support/core/Rounding.h"
#include "support/core/StrUtils.h"

#include <dlfcn.h>

Material MaterialData;
Array1<std::string, 2> MaterialStr;
std::uint8_t MaterialMode = 0;
CurrentMaterialRec CurrentMaterial;
double LibraryParam = 0;
std::uint8_t LibraryMode = 0;
std::uint8_t LibraryOK = 0;
Array1<bool, 2> MaterialFromLibrary;

void ResetMaterialExchange()
{
    MaterialData = Material{};
    MaterialStr = {};
    MaterialMode = 0;
    CurrentMaterial = CurrentMaterialRec{};
    LibraryParam = 0;
    LibraryMode = 0;
    LibraryOK = 0;
    MaterialFromLibrary = {};
}

namespace {

bool BlankText(std::string_view s) { return DelChars(s, U' ').empty(); }

std::string RealField(double x) { return TrimBoth(FloatToStrWD(x, 10, 3)); }

// A field taken over as a number; a missing field or a text counts as 0.
double AsReal(const MaterialValue& v)
{
    if (const auto* i = std::get_if<std::int32_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    return 0;
}

} // namespace

// The explicit length 2 keeps the NUL in the set; built from the literal alone, the view would end
// before it.
bool BlankMaterialName(std::string_view name) { return IsEmptyStr(name, std::u32string_view(U" \0", 2)); }

Material MaterialRecord(std::string_view name, std::int32_t hrc, std::int32_t kind, double sigmaHd, double sigmaFd,
    double sigmaHlim, double sigmaFlim, double sh, double sf, double mf)
{
    Material m;
    m.Name = name;
    m.Values[15] = sigmaHd;
    m.Values[11] = sigmaFd;
    m.Values[9] = sigmaHlim;
    m.Values[6] = sigmaFlim;
    m.HRC = hrc;
    m.Sh = sh;
    m.Sf = sf;
    m.Mf = mf;
    m.Kind = IntToStrW(kind, 0);
    // SplitToVariants skips empty fields, so a blank text would shift the fields after it one
    // place forward. The "_" holds the place.
    for (std::string* text : {&m.Name, &m.Text2, &m.Text3, &m.Text4, &m.Text5, &m.Text6, &m.Text7})
        if (BlankText(*text))
            text->assign(1, '_');
    if (BlankText(m.Kind))
        m.Kind.assign(1, '0');
    return m;
}

void FillMaterial(std::string_view name, std::int32_t hrc, std::int32_t kind, double sigmaHd, double sigmaFd,
    double sigmaHlim, double sigmaFlim, double sh, double sf, double mf)
{
    MaterialData = MaterialRecord(name, hrc, kind, sigmaHd, sigmaFd, sigmaHlim, sigmaFlim, sh, sf, mf);
}

std::string MaterialToStr() { return MaterialToStr(MaterialData); }

std::string MaterialToStr(const Material& m)
{
    std::string s;
    auto add = [&s](std::string_view field) {
        s += field;
        s += '#';
    };
    // Positions count from 0: HRC is 3, Values[k] is 4 + k, Sh, Sf and Mf are 20 to 22, Kind is
    // 23. ApplyMaterialStr relies on these numbers. Text5 goes out before Text4, and Text8 is not
    // written.
    add(m.Name);
    add(m.Text2);
    add(m.Text3);
    add(IntToStrW(m.HRC, 0));
    for (double value : m.Values)
        add(RealField(value));
    add(RealField(m.Sh));
    add(RealField(m.Sf));
    add(RealField(m.Mf));
    add(m.Kind);
    add(m.Text5);
    add(m.Text4);
    add(IntToStrW(m.Int2, 0));
    add(m.Text6);
    add(m.Text7);
    return s;
}

void SplitToVariants(std::string_view s, std::span<MaterialValue> v, std::uint16_t limit)
{
    // The smaller of the limit and the span's size bounds the writes, so a short span is not
    // overrun.
    const std::size_t most = std::min<std::size_t>(limit, v.size());
    std::size_t count = 0;
    std::size_t pos = 0;
    while (count < most && pos < s.size()) {
        // Without a closing "#" the last word runs to the end of the text.
        const std::size_t end = std::min(s.find('#', pos), s.size());
        // Two adjacent separators give no word: "A##5#" yields "A" and 5, with 5 at index 1.
        if (end > pos) {
            const std::string_view word = s.substr(pos, end - pos);
            bool ok = false;
            // The first word stays a text even when it looks like a number, because it is the
            // material's name: "45" remains "45". Later words are tried as a whole number, then as
            // a real, and are otherwise kept as text.
            if (count == 0) {
                v[count] = std::string(word);
            } else if (const std::int32_t i = StrToIntOK(word, ok); ok) {
                v[count] = i;
            } else if (const double d = StrToFloatOK(word, ok); ok) {
                v[count] = d;
            } else {
                v[count] = std::string(word);
            }
            ++count;
        }
        pos = end + 1;
    }
}

void ApplyMaterialStr(std::string_view s)
{
    // Entries that receive no word stay empty and are read as 0 below, so a short description
    // clears the values it lacks.
    std::array<MaterialValue, 31> v{};
    SplitToVariants(s, v, 30);
    Material& m = MaterialData;
    if (const auto* name = std::get_if<std::string>(&v[0]))
        m.Name = *name;
    else
        m.Name.clear();
    m.HRC = RoundToInt32(AsReal(v[3]));
    // Index 4 + k of the description holds Values[k], hence 10 for [6], 13 for [9], 15 for [11]
    // and 19 for [15].
    m.Values[6] = AsReal(v[10]);
    m.Values[9] = AsReal(v[13]);
    m.Values[11] = AsReal(v[15]);
    m.Values[15] = AsReal(v[19]);
    m.Sh = AsReal(v[20]);
    m.Sf = AsReal(v[21]);
    m.Mf = AsReal(v[22]);

    // Mirrors the record for the windows. Kind is not taken from the description and keeps its
    // former value.
    CurrentMaterialRec& c = CurrentMaterial;
    c.Name = m.Name;
    c.HRC = m.HRC;
    c.Sh = m.Sh;
    c.Sf = m.Sf;
    c.Mf = m.Mf;
    c.SigmaHd = m.Values[15];
    c.SigmaFd = m.Values[11];
    c.SigmaHlim = m.Values[9];
    c.SigmaFlim = m.Values[6];
}

std::int32_t ChooseMaterialInLibrary(std::uint8_t gear)
{
    // The gear also indexes MaterialStr, which has entries for 1 and 2 only.
    if (gear != 1 && gear != 2)
        return 0;
    const CurrentMaterialRec& c = CurrentMaterial;
    FillMaterial(c.Name, c.HRC, c.Kind, c.SigmaHd, c.SigmaFd, c.SigmaHlim, c.SigmaFlim, c.Sh, c.Sf, c.Mf);
    // The library speaks the ANSI code page.
    const std::string current = Utf8ToCp1251(MaterialToStr());

    // The name is appended directly, so DataDir must end with its separator.
    const std::string path = Pair.DataDir + MaterialLibraryName;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return 0;
    std::int32_t result = 0;
    if (auto* function = reinterpret_cast<ExpMaterialFunc>(dlsym(library, MaterialFunctionName))) {
        std::uint8_t ok = 0;
        const char* raw = function(LibraryParam, LibraryMode, current.c_str(), &ok);
        // Copied before the library goes away; a null answer is a refusal.
        const std::string answer = raw != nullptr ? Cp1251ToUtf8(raw) : std::string();
        LibraryOK = ok;
        // An answer counts only with ok equal to 1 and at least 16 characters besides blanks.
        // Otherwise MaterialStr and CurrentMaterial stay as they were.
        if (raw != nullptr && ok == 1 && Utf8Length(DelChars(answer, U' ')) > 15) {
            MaterialStr[gear] = answer;
            ApplyMaterialStr(answer);
            result = LibraryOK;
        }
    }
    dlclose(library);
    return result;
}
