/*
 * Turns the lines of a task file into rows of label and value for display. The lines outside the
 * results section are joined into one text, the two tables and the loop over the subject keys
 * rewrite that text in a fixed order, and the result is split again into section and key rows.
 * Each rewrite works on what the one before it left, so the order of the steps and of the table
 * entries is part of the result. Loading from disk only puts the reading and decoding of the file
 * in front of this.
 */
#include "shell/core/TaskPreview.h"

#include "calc/core/Pl_StrConst.h"
#include "support/core/CodePage.h"
#include "support/core/IniFile.h"
#include "support/core/StrUtils.h"
#include "support/core/WholeFile.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Counted in decoded characters, not in UTF-8 bytes.
constexpr std::size_t MaxFieldLength = 128;

// How a replaced text is rewritten with its label T.
enum class Put : std::uint8_t {
    Section, // a section name inside its brackets: "---" T "---"
    Key,     // "Key=": T "="
    Word,    // "=word": "=" T
    Prefix,  // the prefix of a regime key: T " "
};

// One rewrite step: the text searched for, the number given to Msg for its label, and the form in
// which the label goes back.
struct Replacement {
    std::string_view Text;
    int Message;
    Put How;
};

// In the order they are applied; the subject keys are removed between the last two groups.
constexpr Replacement BeforeSubjectKeys[] = {
    {"IniData", 65158, Put::Section},
    {"VariantCalc=", 65161, Put::Key},
    {"=vcX", 65162, Put::Word},
    {"=vcAw", 65163, Put::Word},
    {"Z1=", 65159, Put::Key},
    {"Z2=", 65160, Put::Key},
    {"Mn=", 65164, Put::Key},
    {"Betn=", 65165, Put::Key},
    {"Alfn=", 65166, Put::Key},
    {"Ha=", 65167, Put::Key},
    {"C=", 65136, Put::Key},
    {"Rof=", 65137, Put::Key},
    {"B1=", 65138, Put::Key},
    {"B2=", 65139, Put::Key},
    {"X1=", 65140, Put::Key},
    {"X2=", 65141, Put::Key},
    {"KindOfProcess_1=", 65142, Put::Key},
    {"KindOfProcess_2=", 65143, Put::Key},
    {"=kpGearShaperCutter", 65144, Put::Word},
    {"=kpRack", 65145, Put::Word},
    {"Zo1=", 65146, Put::Key},
    {"Zo2=", 65147, Put::Key},
    {"Dao1=", 65148, Put::Key},
    {"Dao2=", 65149, Put::Key},
    {"Fo1=", 65150, Put::Key},
    {"Fo2=", 65151, Put::Key},
    {"Sno1=", 65120, Put::Key},
    {"Sno2=", 65121, Put::Key},
    {"DegreeOfAccuracy_1=", 65122, Put::Key},
    {"DegreeOfAccuracy_2=", 65123, Put::Key},
    {"Aw=", 65124, Put::Key},
    {"Dr1=", 65125, Put::Key},
    {"Dr2=", 65126, Put::Key},
    {"Da1=", 65127, Put::Key},
    {"Da2=", 65128, Put::Key},
    {"IniStrengthData", 65129, Put::Section},
    {"Typ_Gear=", 65130, Put::Key},
    {"Mater_Gears_1=", 65131, Put::Key},
    {"Mater_Gears_2=", 65132, Put::Key},
    {"Sigma_Hd_1=", 65133, Put::Key},
    {"Sigma_Hd_2=", 65134, Put::Key},
    {"Sigma_Fd_1=", 65135, Put::Key},
    {"Sigma_Fd_2=", 65104, Put::Key},
    {"HRCHB_1=", 65105, Put::Key},
    {"HRCHB_2=", 65106, Put::Key},
    {"Th=", 65107, Put::Key},
    {"NVed=", 65108, Put::Key},
    {"N_Sat=", 65109, Put::Key},
    {"Z_Sun=", 65110, Put::Key},
    {"IniResourceData", 65111, Put::Section},
    {"Sigma_Hlim_1=", 65112, Put::Key},
    {"Sigma_Hlim_2=", 65113, Put::Key},
    {"Sigma_Flim_1=", 65114, Put::Key},
    {"Sigma_Flim_2=", 65115, Put::Key},
    {"Base_Res=", 65116, Put::Key},
    {"Measur_Res=", 65117, Put::Key},
    {"Kkh=", 65119, Put::Key},
    {"Kkf=", 65088, Put::Key},
    {"Sh_1=", 65089, Put::Key},
    {"Sh_2=", 65090, Put::Key},
    {"Sf_1=", 65091, Put::Key},
    {"Sf_2=", 65092, Put::Key},
    {"Mh_1=", 65093, Put::Key},
    {"Mh_2=", 65094, Put::Key},
    {"Mf_1=", 65095, Put::Key},
    {"Mf_2=", 65096, Put::Key},
    {"Zr_1=", 65097, Put::Key},
    {"Zr_2=", 65098, Put::Key},
    {"Nfo_1=", 65099, Put::Key},
    {"Nfo_2=", 65100, Put::Key},
    {"QuanRegime=", 65101, Put::Key},
    {"Irn=", 65102, Put::Key},
    {"=irPlanetar", 65103, Put::Word},
    {"=irSimple", 65072, Put::Word},
    {"SubjectCalc", 65078, Put::Section},
};
constexpr Replacement AfterSubjectKeys[] = {
    {"IniRegimeData", 65073, Put::Section},
    {"Th_k_", 65074, Put::Prefix},
    {"Th_i_", 65075, Put::Prefix},
    {"Nved_", 65076, Put::Prefix},
    {"QuanCycle_", 65077, Put::Prefix},
};
// Subject keys "S1=" to "S100=" lose their keys; a higher number keeps it.
constexpr int SubjectKeysRemoved = 100;

// The kept punctuation matters to later steps. "VariantCalc=vcX" first becomes T "=vcX", and only
// because the "=" is put back does the entry "=vcX" still find its match.
std::string Label(const Replacement& r)
{
    const std::string t = Msg(r.Message);
    switch (r.How) {
    case Put::Section:
        return "---" + t + "---";
    case Put::Key:
        return t + "=";
    case Put::Word:
        return "=" + t;
    case Put::Prefix:
        return t + " ";
    }
    // Reached by none of the four forms; it keeps the function from running off its end for a
    // value outside them.
    return t;
}

// Takes the array by reference so that its length comes from the type. A later entry also sees the
// labels that earlier ones put in.
template <std::size_t N>
void Rewrite(std::string& text, const Replacement (&table)[N])
{
    for (const Replacement& r : table)
        text = ReplaceStr(text, r.Text, Label(r));
}

std::string Field(std::string_view s)
{
    // No more bytes than the limit means no more characters either.
    if (s.size() <= MaxFieldLength)
        return std::string(s);
    // Longer in bytes may still be short enough in characters: 100 Cyrillic letters take 200 bytes
    // and stay whole. Cutting after decoding also never splits a multi-byte character.
    std::u32string chars = Utf8ToU32(s);
    if (chars.size() > MaxFieldLength)
        chars.resize(MaxFieldLength);
    return U32ToUtf8(chars);
}

// A key row: the first two runs of characters other than "=".
TaskPreviewRow KeyRow(std::string_view line)
{
    // "Z1=20" gives NAME "Z1" and VALUE "20"; "a=b=c" drops "c"; a line without "=" goes whole
    // into NAME, and an empty line leaves both texts empty.
    TaskPreviewRow row;
    row.TYPE = 1;
    std::string* words[] = {&row.NAME, &row.VALUE};
    std::size_t word = 0, at = 0;
    while (word < std::size(words)) {
        at = line.find_first_not_of('=', at);
        if (at == std::string_view::npos)
            break;
        // With no further "=" the find gives npos, which min turns into the end of the line.
        const std::size_t end = std::min(line.find('=', at), line.size());
        *words[word++] = Field(line.substr(at, end - at));
        at = end;
    }
    return row;
}

} // namespace

std::vector<TaskPreviewRow> TaskPreviewRows(const std::vector<std::string>& lines)
{
    std::string text;
    bool results = false;
    for (const std::string& line : lines) {
        // A section lasts until the next line that starts with "[", so sections after the results
        // are kept, as are lines before the first section. The name must match exactly.
        if (!line.empty() && line.front() == '[')
            results = line == "[CalcData]";
        if (!results)
            text.append(line).append("\r\n");
    }

    Rewrite(text, BeforeSubjectKeys);
    // The "=" in the pattern keeps "S1=" from matching the start of "S10=". A subject line without
    // its key then usually has no "=" and lands whole in NAME.
    for (int i = 1; i <= SubjectKeysRemoved; ++i)
        text = ReplaceStr(text, "S" + std::to_string(i) + "=", "");
    Rewrite(text, AfterSubjectKeys);

    std::vector<TaskPreviewRow> rows;
    for (const std::string& line : SplitLines(text)) {
        // Still works after the rewriting, because a section label replaces only the name inside
        // the brackets: "[IniData]" becomes "[---" T "---]".
        if (!line.empty() && line.front() == '[')
            rows.push_back({0, Field(line), {}});
        else
            rows.push_back(KeyRow(line));
    }
    return rows;
}

WholeFileRead ReadTaskLines(const std::string& fileName, std::vector<std::string>& lines)
{
    std::string bytes;
    const WholeFileRead read = ReadWholeFile(fileName, IniFile::MaxFileBytes, bytes);
    lines = SplitLines(IniText(bytes));
    return read;
}

bool LoadTaskPreview(const std::string& fileName, std::vector<TaskPreviewRow>& rows)
{
    std::vector<std::string> lines;
    // Only Done counts as read; a caller that needs the reason for a failure gets it from
    // ReadTaskLines. The rows are replaced in either case.
    const bool read = ReadTaskLines(fileName, lines) == WholeFileRead::Done;
    rows = TaskPreviewRows(lines);
    return read;
}
