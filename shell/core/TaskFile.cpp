/*
 * Moves a calculation task between the shared Pair, an ini file and a TaskFileData record. Writing
 * goes from Pair and the regime table to the ini sections; reading fills only a record, which
 * StoreTaskData copies into Pair as a separate step. DirectKeys is one key list run by three
 * visitors, so a key added there is written, read and stored alike. The geometry inputs, cutting
 * data and regimes have separate write and read functions, whose key names and variant rules must
 * agree. Reading takes some fallbacks from Pair, so its result can depend on what Pair holds then.
 */
#include "shell/core/TaskFile.h"

#include "calc/core/Pl_StrConst.h"
#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"
#include "support/core/IniFile.h"
#include "support/core/StrUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace {

constexpr const char* SubjectSection = "SubjectCalc";
constexpr const char* InputSection = "IniData";
constexpr const char* StrengthSection = "IniStrengthData";
constexpr const char* ResourceSection = "IniResourceData";
constexpr const char* RegimeSection = "IniRegimeData";
// Pair holds angles in radians and the file holds degrees: a Betn of 0.2 is written as 11.459156.
constexpr double Degrees = 180 / std::numbers::pi;

// The regime keys are these prefixes followed by the regime's number.
constexpr std::array<std::pair<RegimeField, const char*>, 4> RegimeKeys{
    {{TH_K, "Th_k_"}, {TH_I, "Th_i_"}, {NVED, "Nved_"}, {QUANCYCLE, "QuanCycle_"}}};

struct CutterKeys {
    const char *Kind, *Zo, *Dao, *Fo, *Sno;
};
constexpr CutterKeys Cutter1Keys{"KindOfProcess_1", "Zo1", "Dao1", "Fo1", "Sno1"};
constexpr CutterKeys Cutter2Keys{"KindOfProcess_2", "Zo2", "Dao2", "Fo2", "Sno2"};

// The trim keeps padding to the given width out of the file.
std::string RealText(double value, int width, int decimals) { return TrimBoth(FloatToStrWD(value, width, decimals)); }

// Without characters of code 32 or less at either end (in UTF-8 these are single bytes).
std::string_view TrimControls(std::string_view s)
{
    // The cast matters where char is signed: the bytes of a Cyrillic letter would be negative
    // there, count as controls and be cut off.
    auto control = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && control(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && control(s.back()))
        s.remove_suffix(1);
    return s;
}

// Binds one section of an IniFile for a run of writes. It keeps only a reference and a pointer, so
// the IniFile and the section name must outlive it.
class SectionWriter {
public:
    SectionWriter(IniFile& ini, const char* section) : FIni(ini), FSection(section) {}

    void Whole(std::string_view key, std::int32_t value) { FIni.WriteInteger(FSection, key, value); }
    void Real(std::string_view key, double value, int width, int decimals)
    {
        FIni.WriteString(FSection, key, RealText(value, width, decimals));
    }
    void Reals(std::initializer_list<std::pair<const char*, double>> keys, int width, int decimals)
    {
        for (const auto& [key, value] : keys)
            Real(key, value, width, decimals);
    }
    void Text(std::string_view key, std::string_view value) { FIni.WriteString(FSection, key, value); }

private:
    IniFile& FIni;
    const char* FSection;
};

// The reading counterpart of SectionWriter. Defaults for reals are given as text, so a missing key
// passes through the same conversion as one found in the file.
class SectionReader {
public:
    SectionReader(const IniFile& ini, const char* section) : FIni(ini), FSection(section) {}

    std::string Text(std::string_view key, std::string_view def) const { return FIni.ReadString(FSection, key, def); }
    double Real(std::string_view key, std::string_view def = "0.0") const { return StrToFloatVal(Text(key, def)); }
    std::int32_t Whole(std::string_view key, std::int32_t def) const { return FIni.ReadInteger(FSection, key, def); }

private:
    const IniFile& FIni;
    const char* FSection;
};

// Forms of the keys of IniStrengthData and IniResourceData, with the reader's default.
struct RealForm {
    int Width, Decimals;
    const char* Default;
};
struct WholeForm {
    std::int32_t Default;
};
struct TextForm {
    bool Trimmed; // written without blanks and non-printing characters at either end
    std::string Default;
};
// Carries no data; its type alone selects the Key overload that treats the kind of train as a
// word.
struct IrnForm {};

// Visits both gears' values under numbered keys: the stem "Sh" gives "Sh_1" for element 1 and
// "Sh_2" for element 2. The index runs from 1, as the per-gear arrays are addressed throughout.
template <class Visit, class PairArray, class TaskArray, class Form>
void Gears(Visit& v, std::string_view stem, PairArray& p, TaskArray& t, const Form& form)
{
    for (std::size_t g = 1; g <= 2; ++g)
        v.Key(std::string(stem) + "_" + std::to_string(g), p[g], t[g], form);
}

// The keys of IniStrengthData and IniResourceData up to QuanRegime, in write order, each with its
// field in `Pair` and in the record (they bear the same names), its form and its default: one
// list for the writer (Pair's side), the reader (the record's side) and StoreTaskData.
template <class PairData, class Task, class Visit>
void DirectKeys(PairData& p, Task& t, Visit& v)
{
    // Whether `p` and `t` may be changed is settled by the caller's types: the writer and the
    // reader pass a const Pair, while the store passes a const record.
    const RealForm real93{9, 3, "0.0"};
    // Open has to come before the first Key of a section, because the visitors that use an IniFile
    // remember the section and start with a null one.
    v.Open(StrengthSection);
    v.Key("Typ_Gear", p.Typ_Gear, t.Typ_Gear, WholeForm{1});
    Gears(v, "Mater_Gears", p.Mater_Gears, t.Mater_Gears, TextForm{false, ""});
    Gears(v, "Sigma_Hd", p.Sigma_Hd, t.Sigma_Hd, real93);
    Gears(v, "Sigma_Fd", p.Sigma_Fd, t.Sigma_Fd, real93);
    Gears(v, "HRCHB", p.HRCHB, t.HRCHB, WholeForm{0});
    v.Key("Th", p.Th, t.Th, RealForm{10, 3, "0.0"});
    v.Key("NVed", p.NVed, t.NVed, RealForm{10, 3, "0.0"});

    v.Open(ResourceSection);
    Gears(v, "Sigma_Hlim", p.Sigma_Hlim, t.Sigma_Hlim, real93);
    Gears(v, "Sigma_Flim", p.Sigma_Flim, t.Sigma_Flim, real93);
    v.Key("Base_Res", p.Base_Res, t.Base_Res, RealForm{10, 2, "0.0"});
    v.Key("Measur_Res", p.Measur_Res, t.Measur_Res, TextForm{true, Msg(65118)});
    v.Key("Z_Sun", p.Z_Sun, t.Z_Sun, WholeForm{0});
    v.Key("N_Sat", p.N_Sat, t.N_Sat, WholeForm{1});
    v.Key("Irn", p.Irn, t.Irn, IrnForm{});
    v.Key("Kkh", p.Kkh, t.Kkh, RealForm{9, 3, "0.6"});
    v.Key("Kkf", p.Kkf, t.Kkf, RealForm{9, 3, "0.6"});
    Gears(v, "Sh", p.Sh, t.Sh, RealForm{9, 3, "1.2"});
    Gears(v, "Sf", p.Sf, t.Sf, RealForm{9, 3, "1.55"});
    Gears(v, "Mh", p.Mh, t.Mh, RealForm{9, 3, "6"});
    Gears(v, "Mf", p.Mf, t.Mf, RealForm{9, 3, "9"});
    Gears(v, "Zr", p.Zr, t.Zr, RealForm{9, 3, "1"});
    Gears(v, "Nfo", p.Nfo, t.Nfo, RealForm{9, 3, "4"});
}

// Writes the Pair side of each key. The form's type selects the overload and the record's argument
// stays unnamed, so the caller can pass any record there.
class DirectWriter {
public:
    explicit DirectWriter(IniFile& ini) : FIni(ini) {}
    void Open(const char* section) { FSection = section; }
    void Key(std::string_view key, double p, double, const RealForm& f)
    {
        FIni.WriteString(FSection, key, RealText(p, f.Width, f.Decimals));
    }
    void Key(std::string_view key, std::int32_t p, std::int32_t, const WholeForm&) { FIni.WriteInteger(FSection, key, p); }
    void Key(std::string_view key, const std::string& p, const std::string&, const TextForm& f)
    {
        FIni.WriteString(FSection, key, f.Trimmed ? TrimBoth(p) : p);
    }
    void Key(std::string_view key, std::uint8_t p, const std::optional<std::uint8_t>&, const IrnForm&)
    {
        FIni.WriteString(FSection, key, IrnText(p));
    }

private:
    IniFile& FIni;
    const char* FSection = nullptr;
};

// Fills the record's side of each key. Pair's value is looked at only for Irn, as the fallback for
// an unknown word.
class DirectReader {
public:
    explicit DirectReader(const IniFile& ini) : FIni(ini) {}
    void Open(const char* section) { FSection = section; }
    void Key(std::string_view key, double, double& t, const RealForm& f)
    {
        t = StrToFloatVal(FIni.ReadString(FSection, key, f.Default));
    }
    void Key(std::string_view key, std::int32_t, std::int32_t& t, const WholeForm& f)
    {
        t = FIni.ReadInteger(FSection, key, f.Default);
    }
    void Key(std::string_view key, const std::string&, std::string& t, const TextForm& f)
    {
        t = FIni.ReadString(FSection, key, f.Default);
    }
    // Another word leaves the kind of train as it was.
    void Key(std::string_view key, std::uint8_t p, std::optional<std::uint8_t>& t, const IrnForm&)
    {
        // A missing key supplies the word for irPlanetar, so absence and an unknown word are
        // different cases: only the latter falls back to `p`.
        t = IrnFromText(FIni.ReadString(FSection, key, IrnText(irPlanetar))).value_or(p);
    }

private:
    const IniFile& FIni;
    const char* FSection = nullptr;
};

// Copies the record into Pair by running the same list without an ini file, so the sections, keys
// and forms are ignored.
struct DirectStore {
    void Open(const char*) {}
    template <class T, class Form>
    void Key(std::string_view, T& p, const T& t, const Form&)
    {
        p = t;
    }
    // The template above needs the same type on both sides, so the optional kind of train has its
    // own overload; an empty one leaves Pair's value alone.
    void Key(std::string_view, std::uint8_t& p, const std::optional<std::uint8_t>& t, const IrnForm&)
    {
        if (t)
            p = *t;
    }
};

void WriteSubject(IniFile& ini)
{
    // Erased first because the number of lines varies: going from five lines to two would
    // otherwise leave S3 to S5 behind, and ReadSubject takes in every key of the section.
    ini.EraseSection(SubjectSection);
    int n = 0;
    for (const std::string& line : SubjectLines(Pair.SubjectCalc))
        ini.WriteString(SubjectSection, "S" + std::to_string(++n), line);
}

void WriteCutting(SectionWriter& w, const CutterKeys& keys, std::uint8_t kind, std::uint16_t zo, double dao,
                  double fo, double sno)
{
    w.Text(keys.Kind, KindOfProcessText(kind));
    // For a rack only the kind is written; ReadCutting likewise looks at the cutter keys only for
    // a shaper cutter.
    if (kind != kpGearShaperCutter)
        return;
    w.Whole(keys.Zo, zo);
    w.Reals({{keys.Dao, dao}, {keys.Fo, fo}, {keys.Sno, sno}}, 8, 3);
}

void WriteInputs(IniFile& ini)
{
    const GearPairData& p = Pair;
    SectionWriter w(ini, InputSection);
    w.Text("VariantCalc", CalcVariantText(p.CalcVariant));
    w.Whole("Z1", p.Z1);
    w.Whole("Z2", p.Z2);
    w.Real("Mn", p.Mn, 8, 3);
    // Angles get six decimals where lengths get three; SplitAngle makes up for the rounding when
    // they are read back.
    w.Reals({{"Betn", p.Betn * Degrees}, {"Alfn", p.Alfn * Degrees}}, 10, 6);
    w.Reals({{"Ha", p.Ha}, {"C", p.C}, {"Rof", p.Rof}, {"B1", p.B1}, {"B2", p.B2}}, 8, 3);
    w.Reals({{"X1", p.X1}, {"X2", p.X2}}, 10, 5);
    w.Text("DegreeOfAccuracy_1", TrimControls(p.DegreeOfAccuracy_1));
    w.Text("DegreeOfAccuracy_2", TrimControls(p.DegreeOfAccuracy_2));
    w.Reals({{"Dr1", p.Dr1}, {"Dr2", p.Dr2}}, 8, 3);
    WriteCutting(w, Cutter1Keys, p.KindOfProcess_1, p.Zo1, p.Dao1, p.Fo1, p.Sno1);
    WriteCutting(w, Cutter2Keys, p.KindOfProcess_2, p.Zo2, p.Dao2, p.Fo2, p.Sno2);
    w.Reals({{"Da1", p.Da1}, {"Da2", p.Da2}}, 8, 3);
    // ReadInputs takes Aw only in this variant. The X and Da keys, by contrast, are written in
    // every variant.
    if (p.CalcVariant == vcAw)
        w.Real("Aw", p.Aw, 8, 3);
}

void WriteRegimes(IniFile& ini, const RegimeTable& regimes)
{
    // Rows are numbered keys, so a table that has shrunk would leave the keys of its former last
    // rows without this.
    ini.EraseSection(RegimeSection);
    SectionWriter w(ini, RegimeSection);
    // A blank cell is written as 0, so it comes back from the file as a zero and not as a blank.
    for (int r = 1; r <= regimes.RowCount(); ++r)
        for (const auto& [field, prefix] : RegimeKeys)
            w.Real(prefix + std::to_string(r), regimes.Row(r)[field].value_or(0), 9, 3);
}

// Only the exact word "kpRack" is a rack; any other word is a shaper cutter, and the internal gear
// is one whatever the file says.
GearCutting ReadCutting(const SectionReader& r, const CutterKeys& keys, bool internalGear)
{
    GearCutting c;
    // For the external gear a missing kind key means a rack, since the rack's own word is the
    // default.
    c.Kind = !internalGear && r.Text(keys.Kind, KindOfProcessText(kpRack)) == KindOfProcessText(kpRack)
                 ? kpRack
                 : kpGearShaperCutter;
    // The cutter stays empty for a rack, which tells StoreCutting to leave the cutter fields of
    // Pair alone.
    if (c.Kind == kpGearShaperCutter)
        c.Cutter = GearCutter{static_cast<std::uint16_t>(r.Whole(keys.Zo, 0)), r.Real(keys.Dao), r.Real(keys.Fo),
                              r.Real(keys.Sno)};
    return c;
}

void ReadInputs(const IniFile& ini, TaskFileData& t)
{
    const SectionReader r(ini, InputSection);
    // A missing key means vcX, while a word that names no variant keeps the one in Pair. This must
    // come first, as the variant decides below which fields the X, Da and Aw values go to.
    t.CalcVariant = CalcVariantFromText(r.Text("VariantCalc", CalcVariantText(vcX))).value_or(Pair.CalcVariant);
    t.Z1 = r.Whole("Z1", 0);
    t.Z2 = r.Whole("Z2", 0);
    // The module is kept as the file's text, unlike the other numbers, which are converted here.
    t.MnText = r.Text("Mn", "2.000");
    t.Bet = SplitAngle(r.Real("Betn"), BetDegLimits);
    t.Alf = SplitAngle(r.Real("Alfn", "20.0"), AlfDegLimits);
    t.Ha = r.Real("Ha", "1.0");
    t.C = r.Real("C", "0.25");
    t.Rof = r.Real("Rof", "0.38");
    t.B1 = r.Real("B1");
    t.B2 = r.Real("B2");
    t.DegreeOfAccuracy_1 = r.Text("DegreeOfAccuracy_1", "7-C");
    t.DegreeOfAccuracy_2 = r.Text("DegreeOfAccuracy_2", "7-C");
    // All of these start empty, so that afterwards a filled field shows that the chosen variant
    // uses it.
    for (std::optional<double>* field : {&t.X_1, &t.X_2, &t.Aw, &t.X_1e, &t.X_2e, &t.Da1_s, &t.Da2_s, &t.Da_1, &t.Da_2})
        field->reset();
    // The same keys land in different fields: X1 goes to X_1 under vcX and to X_1e under vcAw, and
    // is not read at all under vcDa.
    switch (t.CalcVariant) {
    case vcX:
        t.X_1 = r.Real("X1");
        t.X_2 = r.Real("X2");
        break;
    case vcAw:
        t.Aw = r.Real("Aw");
        t.X_1e = r.Real("X1");
        t.X_2e = r.Real("X2");
        break;
    case vcDa:
        t.Da_1 = r.Real("Da1");
        t.Da_2 = r.Real("Da2");
        break;
    }
    // Da1 and Da2 go to the _s fields in these two variants and to Da_1 and Da_2 under vcDa, so at
    // most one of the two pairs is filled; StoreTaskData counts on that.
    if (t.CalcVariant == vcX || t.CalcVariant == vcAw) {
        t.Da1_s = r.Real("Da1");
        t.Da2_s = r.Real("Da2");
    }
    t.Dr1 = r.Real("Dr1");
    t.Dr2 = r.Real("Dr2");
    t.Cutting_1 = ReadCutting(r, Cutter1Keys, false);
    // The second gear is passed as the internal one, so its cutting is read as a shaper cutter
    // without looking at its kind key.
    t.Cutting_2 = ReadCutting(r, Cutter2Keys, true);
}

std::string ReadSubject(const IniFile& ini)
{
    std::string text;
    // The lines follow the order in which ReadSection returns the keys, not the numbers in their
    // names. Each line gets a line end, the last one included.
    for (const std::string& key : ini.ReadSection(SubjectSection))
        text.append(ini.ReadString(SubjectSection, key, "")).append("\r\n");
    return text;
}

// A count above the table's rows reads the first rows; one of 0 or less reads none.
void ReadRegimes(const IniFile& ini, TaskFileData& t)
{
    // The count is stored in the resource section, apart from the rows themselves.
    const int count = std::clamp(SectionReader(ini, ResourceSection).Whole("QuanRegime", 0), 0, RegimeTable::MaxRows);
    const SectionReader r(ini, RegimeSection);
    for (int row = 1; row <= count; ++row) {
        // The row must exist before its fields are set. The clamp above keeps the number of
        // appended rows within MaxRows, and a key missing from the file gives 0.
        t.Regimes.Append();
        for (const auto& [field, prefix] : RegimeKeys)
            t.Regimes.Row(row)[field] = r.Real(prefix + std::to_string(row));
    }
}

void StoreCutting(const GearCutting& c, std::uint8_t& kind, std::uint16_t& zo, double& dao, double& fo, double& sno)
{
    kind = c.Kind;
    // For a rack, the cutter values already in Pair survive, so only the kind changes.
    if (!c.Cutter)
        return;
    zo = c.Cutter->Zo;
    dao = c.Cutter->Dao;
    fo = c.Cutter->Fo;
    sno = c.Cutter->Sno;
}

} // namespace

std::vector<std::string> SubjectLines(std::string_view subject)
{
    // The limit counts characters, not bytes, which is why a line that may be too long is
    // converted to UTF-32 before it is cut.
    constexpr std::size_t limit = IniFile::MaxValueLength;
    std::vector<std::string> lines;
    for (std::string& line : SplitLines(subject)) {
        // A line of no more bytes than the limit has no more characters either.
        if (line.size() <= limit) {
            lines.push_back(std::move(line));
            continue;
        }
        const std::u32string chars = Utf8ToU32(line);
        std::size_t from = 0;
        while (chars.size() - from > limit) {
            // The search starts one past the last character that fits, so a blank there yields a
            // full line. With a limit of 10, "abcd efghijklm" finds its blank at index 4 and
            // becomes "abcd" and "efghijklm".
            std::size_t blank = from + limit;
            while (blank > from && chars[blank] != U' ')
                --blank;
            // A blank at `from` itself does not count, as cutting there would give an empty piece;
            // without a usable blank the word is cut at the limit.
            const bool atBlank = blank > from;
            const std::size_t length = atBlank ? blank - from : limit;
            lines.push_back(U32ToUtf8(chars.substr(from, length)));
            // The blank at the cut is dropped, not carried to the next line. Each pass moves
            // forward by at least one character, so the loop ends.
            from += length + (atBlank ? 1 : 0);
        }
        lines.push_back(U32ToUtf8(chars.substr(from)));
    }
    return lines;
}

void WriteTaskSections(IniFile& ini, const RegimeTable& regimes)
{
    WriteSubject(ini);
    WriteInputs(ini);
    // The writer reads only Pair's side of the list.
    static const TaskFileData unused{};
    DirectWriter direct(ini);
    DirectKeys(std::as_const(Pair), unused, direct);
    // Writing also updates Pair: its row count is taken from the table just before it is saved, so
    // the count and the rows in the file agree.
    Pair.QuanRegime = regimes.RowCount();
    SectionWriter(ini, ResourceSection).Whole("QuanRegime", Pair.QuanRegime);
    WriteRegimes(ini, regimes);
}

void WriteTaskData(const std::string& fileName, const RegimeTable& regimes, FileRule rule)
{
    IniFile ini(fileName, rule);
    WriteTaskSections(ini, regimes);
    // Called once, after all the sections have been set in `ini`.
    ini.UpdateFile();
}

GeomAngle SplitAngle(double degrees, AngleLimits limits)
{
    // The small addition, 0.36 seconds of arc, undoes decimal rounding before the truncations.
    // Where the limits allow 10 degrees, 10.333333 gives 10 degrees 20 minutes 0 seconds; without
    // it the result would be 10 degrees 19 minutes 59 seconds.
    const double v = degrees + 0.0001;
    // Minutes and seconds are taken from what is left after the clamped degrees: an angle below
    // MinDeg leaves a negative rest, so both come out as 0.
    const double deg = std::clamp(std::trunc(v), double(limits.MinDeg), double(limits.MaxDeg));
    const double min = std::clamp(std::trunc((v - deg) * 60), 0.0, double(MaxMinSec));
    const double sec = std::clamp(std::trunc((v - deg) * 3600 - min * 60), 0.0, double(MaxMinSec));
    return {int(deg), int(min), int(sec)};
}

TaskFileData ReadTaskSections(const IniFile& ini)
{
    TaskFileData t;
    // A file's tip diameters go in whatever limits page 2 holds; the last check's course stays.
    t.TipDiametersFree = true;
    t.CourseEmptied = false;
    t.SubjectCalc = ReadSubject(ini);
    ReadInputs(ini, t);
    DirectReader direct(ini);
    // Passing Pair as const lets the reader use it for fallbacks while the type system keeps it
    // from being changed.
    DirectKeys(std::as_const(Pair), t, direct);
    ReadRegimes(ini, t);
    return t;
}

TaskFileData ReadTaskData(const std::string& fileName, FileRule rule)
{
    const IniFile ini(fileName, rule);
    TaskFileData task = ReadTaskSections(ini);
    task.Unread = ini.Unread();
    return task;
}

void StoreTaskData(const TaskFileData& task)
{
    GearPairData& p = Pair;
    p.SubjectCalc = task.SubjectCalc;
    p.CalcVariant = task.CalcVariant;
    StoreCutting(task.Cutting_1, p.KindOfProcess_1, p.Zo1, p.Dao1, p.Fo1, p.Sno1);
    StoreCutting(task.Cutting_2, p.KindOfProcess_2, p.Zo2, p.Dao2, p.Fo2, p.Sno2);
    // The values of page 2 reach `Pair` otherwise only when page 2 is entered; a task written
    // before that would put the previous pair's values into the file in place of these.
    p.Da1 = task.Da1_s.value_or(task.Da_1.value_or(p.Da1));
    // Takes whichever tip diameter the variant filled and keeps Pair's own value when neither is
    // present.
    p.Da2 = task.Da2_s.value_or(task.Da_2.value_or(p.Da2));
    // X_1e and X_2e are filled only under vcAw; in the other variants this step leaves X1 and X2
    // as they are.
    p.X1 = task.X_1e.value_or(p.X1);
    p.X2 = task.X_2e.value_or(p.X2);
    DirectStore store;
    // Here `p` is not const, so the same list that writes and reads the file now assigns to Pair.
    DirectKeys(p, task, store);
    // Only the number of regimes goes into Pair; the rows themselves stay in the record.
    p.QuanRegime = task.Regimes.RowCount();
}
