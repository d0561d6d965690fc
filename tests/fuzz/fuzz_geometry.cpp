// Mutated gear pairs through the preliminary geometry of page 2, a change of a page-2 shift and
// the check calculation with its section CalcData: each step either completes with every value it
// keeps finite, or ends with a refusal or a CalcError and `Pair` (and the page-2 fields) as they
// were, byte for byte. Only the refusal of the entry test keeps the shifts it stored.

#include "calc/core/CalcData.h"
#include "calc/core/CalcError.h"
#include "calc/core/CheckCalc.h"
#include "calc/core/GearPairData.h"
#include "calc/core/PrelimGeometry.h"
#include "support/core/IniFile.h"
#include "tests/calc/CheckPairs.h"
#include "tests/calc/ToleranceTables.h"
#include "tests/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The bytes of an object, with its text members taken by content (their own bytes hold
// addresses).
struct Bytes {
    std::vector<unsigned char> Raw;
    std::vector<std::string> Texts;
    bool operator==(const Bytes&) const = default;
};

template <typename T>
Bytes BytesOf(const T& object, std::initializer_list<const std::string*> texts)
{
    const auto* base = reinterpret_cast<const unsigned char*>(&object);
    Bytes b{{base, base + sizeof(T)}, {}};
    for (const std::string* text : texts) {
        const auto at = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(text) - base);
        std::memset(b.Raw.data() + at, 0, sizeof(std::string));
        b.Texts.push_back(*text);
    }
    return b;
}

Bytes PairBytes()
{
    auto& p = Pair;
    return BytesOf(p, {&p.DataDir, &p.DataFileName, &p.DegreeOfAccuracy_1, &p.DegreeOfAccuracy_2, &p.SubjectCalc,
                       &p.Mater_Gears[1], &p.Mater_Gears[2], &p.Measur_Res});
}

// The page-2 fields: the window's own numbers, each field's text, value, limits and form.
Bytes PageBytes(const Page2State& s)
{
    Bytes b;
    auto add = [&](const auto& value) {
        const auto* at = reinterpret_cast<const unsigned char*>(&value);
        b.Raw.insert(b.Raw.end(), at, at + sizeof value);
    };
    for (double v : {s.FXE, s.FY, s.FDy, s.FDb1})
        add(v);
    for (const NumEditModel* f : {&s.XE, &s.X_1e, &s.X_2e, &s.Da1_, &s.Da2_, &s.Da1_s, &s.Da2_s}) {
        b.Texts.push_back(f->Text());
        for (double v : {f->StoredValue(), f->MinValue(), f->MaxValue()})
            add(v);
        add(f->FValid());
        add(f->Decimals());
        add(f->ValueType());
    }
    for (bool flag : {s.ShiftsRed, s.PanelXVisible, s.WindowVisible})
        add(flag);
    add(s.Focus);
    add(s.TipPasses);
    return b;
}

// A number as typed into a field.
std::string Typed(double x)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

// A value near the one given, or anywhere: the special values, any bit pattern, a whole number.
double Mutated(FuzzedDataProvider& in, double value)
{
    constexpr double Special[] = {0.0, -0.0, 1e-300, -1e-300, 1e308, -1e308, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return value * (1 + in.ConsumeFloatingPointInRange(-1.0, 1.0)) + in.ConsumeFloatingPointInRange(-2.0, 2.0);
    case 1:
        return in.PickValueInArray(Special);
    case 2: {
        const auto bits = in.ConsumeIntegral<std::uint64_t>();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }
    default:
        return in.ConsumeIntegralInRange(-1000, 1000) / 8.0;
    }
}

// The page-1 inputs that the window lets through or a task file may hold, mutated a few at a time.
void MutatePair(FuzzedDataProvider& in)
{
    auto& p = Pair;
    double* const reals[] = {&p.Mn, &p.Ha, &p.C, &p.Rof, &p.X1, &p.X2, &p.Dr1, &p.Dr2, &p.Aw, &p.B1,
                             &p.B2, &p.Da1, &p.Da2, &p.Dao1, &p.Fo1, &p.Sno1, &p.Dao2, &p.Fo2, &p.Sno2};
    // Entered and stored in degrees.
    double* const angles[] = {&p.Alfn, &p.Betn};
    std::uint16_t* const counts[] = {&p.Z1, &p.Z2, &p.Zo1, &p.Zo2};
    const int mutations = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < mutations; ++i) {
        const auto at = in.ConsumeIntegralInRange<std::size_t>(0, std::size(reals) + std::size(counts) + 4);
        if (at < std::size(reals)) {
            *reals[at] = Mutated(in, *reals[at]);
        } else if (at == std::size(reals) + std::size(counts) + 4) {
            double& angle = *angles[in.ConsumeIntegralInRange(0, 1)];
            angle = Mutated(in, angle * 180 / std::numbers::pi) * std::numbers::pi / 180;
        } else if (at < std::size(reals) + std::size(counts)) {
            std::uint16_t& count = *counts[at - std::size(reals)];
            count = in.ConsumeBool() ? in.ConsumeIntegral<std::uint16_t>()
                                     : static_cast<std::uint16_t>(count + in.ConsumeIntegralInRange(-3, 3));
        } else if (at == std::size(reals) + std::size(counts)) {
            p.KindOfProcess_1 = in.ConsumeIntegralInRange<std::uint8_t>(0, 1);
            p.Zo1 = p.Zo2;
            p.Dao1 = p.Dao2;
            p.Fo1 = p.Fo2;
            p.Sno1 = p.Sno2;
        } else if (at == std::size(reals) + std::size(counts) + 1) {
            p.Irn = irPlanetar;
            p.N_Sat = in.ConsumeIntegralInRange(0, 13);
            p.Z_Sun = in.ConsumeIntegral<std::int32_t>();
        } else {
            p.CalcVariant = in.ConsumeIntegralInRange<std::uint8_t>(0, 3);
        }
    }
}

// Fresh tables of every look-up, in a folder of their own for the run.
const std::string& TablesFolder()
{
    static const DbfFixtureDir tables;
    static const bool written = (WriteToleranceTables(tables), true);
    (void)written;
    static const std::string path = tables.Path();
    return path;
}

bool EnterPage2Holds(Page2State& page)
{
    const GearPairData start = Pair;
    const std::vector<std::string> entry = Page2Refusals();
    const double entryX1 = Pair.X1, entryX2 = Pair.X2;
    Pair = start;
    const Bytes before = PairBytes();
    const Bytes pageBefore = PageBytes(page);
    std::vector<std::string> refusals;
    try {
        refusals = EnterPage2(page);
    } catch (const CalcError&) {
        FUZZ_CHECK(PairBytes() == before && PageBytes(page) == pageBefore);
        return false;
    }
    if (!refusals.empty()) {
        FUZZ_CHECK(PageBytes(page) == pageBefore);
        if (!entry.empty()) {
            // The entry test keeps the shifts it stored.
            FUZZ_CHECK(refusals == entry);
            FUZZ_CHECK(std::memcmp(&Pair.X1, &entryX1, sizeof entryX1) == 0);
            FUZZ_CHECK(std::memcmp(&Pair.X2, &entryX2, sizeof entryX2) == 0);
            Pair.X1 = start.X1;
            Pair.X2 = start.X2;
        }
        FUZZ_CHECK(PairBytes() == before);
        return false;
    }
    FUZZ_CHECK(NonFiniteGeometryValue() == nullptr);
    return true;
}

void ShiftChangeHolds(FuzzedDataProvider& in, Page2State& page)
{
    page.X_2e.SetText(Typed(Mutated(in, page.X_2e.TextValue())));
    const Bytes before = PairBytes();
    const Bytes pageBefore = PageBytes(page);
    try {
        X_2eChanged(page);
    } catch (const CalcError&) {
        FUZZ_CHECK(PairBytes() == before && PageBytes(page) == pageBefore);
        return;
    }
    FUZZ_CHECK(NonFiniteGeometryValue() == nullptr);
}

void CheckHolds(FuzzedDataProvider& in, Page2State& page)
{
    const char* const notations[] = {"7-C", "8-7-6-Ba", "12-A", "3-H", "", "x", "99-Z"};
    CheckPage2 page2;
    page2.EditGearStep_1 = in.PickValueInArray(notations);
    page2.EditGearStep_2 = in.PickValueInArray(notations);
    page2.X1e = page.X_1e.Value();
    page2.X2e = page.X_2e.Value();
    page2.Da1s = page.Da1_s.Value();
    page2.Da2s = page.Da2_s.Value();
    if (in.ConsumeBool()) {
        double* const fields[] = {&page2.X1e, &page2.X2e, &page2.Da1s, &page2.Da2s};
        double& field = *fields[in.ConsumeIntegralInRange(0, 3)];
        field = Mutated(in, field);
    }
    const Bytes before = PairBytes();
    try {
        const CheckResult result = CheckCalculation(page2);
        FUZZ_CHECK(!result.Lines.empty());
    } catch (const CalcError&) {
        FUZZ_CHECK(PairBytes() == before);
        return;
    }
    FUZZ_CHECK(NonFiniteGeometryValue() == nullptr);
    // What the check keeps can be written.
    IniFile ini(TablesFolder() + "never-written.tas");
    bool written = true;
    try {
        WriteCalcData(ini);
    } catch (const CalcError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        written = false;
    }
    FUZZ_CHECK(written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const CheckPairCase* const pairs[] = {&SpurPair, &HelicalPair, &FailingPair};
    LoadCheckPair(*in.PickValueInArray(pairs));
    Pair.DataDir = TablesFolder();
    Pair.CalcVariant = in.ConsumeIntegralInRange<std::uint8_t>(0, 2);
    Pair.Aw = Pair.Aw * (1 + in.ConsumeFloatingPointInRange(-0.05, 0.05));
    MutatePair(in);
    Page2State page;
    if (!EnterPage2Holds(page))
        return 0;
    if (Pair.CalcVariant == vcAw && in.ConsumeBool())
        ShiftChangeHolds(in, page);
    CheckHolds(in, page);
    return 0;
}
