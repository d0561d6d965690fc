#include "support/core/IniFile.h"

#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"
#include "support/core/StrUtils.h"
#include "support/core/WholeFile.h"
#include "support/core/brvTranslator.h"

#include <charconv>
#include <iterator>

namespace {

// "[name]" opens a section; text after the closing bracket does not count.
bool IsSectionLine(std::string_view line, std::string_view& name)
{
    std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() != '[')
        return false;
    std::size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = TrimBlanks(t.substr(1, close - 1));
    return true;
}

// "name=value"; a comment (";"), a section line and a line without a name are no key.
bool IsKeyLine(std::string_view line, std::string_view& name, std::string_view& value)
{
    std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return false;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    name = TrimBlanks(t.substr(0, eq));
    value = t.substr(eq + 1);
    return !name.empty();
}

// The first IniFile::MaxValueLength characters of UTF-8 text.
std::string_view CutValue(std::string_view s)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == IniFile::MaxValueLength)
            return s.substr(0, i);
    return s;
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

std::string FoldedName(std::string_view name) { return FoldCaseText(TrimBlanks(name)); }

template <class Lines>
Lines LinesOf(std::string_view bytes)
{
    std::vector<std::string> lines = SplitLines(IniText(bytes));
    return Lines(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

} // namespace

IniWriteError::IniWriteError(const std::string& fileName, const std::string& reason)
    : std::runtime_error("Unable to write to " + fileName + "\r\n" + reason)
{
}

std::string IniText(std::string_view bytes)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (!bytes.starts_with(mark))
        return Cp1251ToUtf8(bytes);
    // Valid UTF-8 whatever the file holds, as every text inside the program.
    return U32ToUtf8(Utf8ToU32(bytes.substr(mark.size())));
}

IniFile::IniFile(std::string fileName, FileRule rule)
    : FFile(std::move(fileName), rule)
{
    std::string bytes;
    // A file that is there but cannot be read whole reads as an empty one, and is marked so that
    // no write throws away what it holds.
    const WholeFileRead read = FFile.Read(MaxFileBytes, bytes, FUnread);
    if (read == WholeFileRead::Done || read == WholeFileRead::Missing)
        FUnread.clear();
    FLines = LinesOf<Lines>(bytes);
}

IniFile::IniFile(std::string fileName, std::string_view bytes)
    : FFile(std::move(fileName), FileRule::FollowLinks), FLines(LinesOf<Lines>(bytes))
{
}

IniFile::SectionIndex* IniFile::FindSection(std::string_view section) const
{
    if (!FIndexed) {
        FIndex.clear();
        std::string_view name;
        // A later section of the same name is not found, nor are its keys.
        for (Line line = FLines.cbegin(); line != FLines.cend(); ++line)
            if (IsSectionLine(*line, name))
                if (auto [entry, first] = FIndex.try_emplace(FoldCaseText(name)); first)
                    entry->second.Start = line;
        FIndexed = true;
    }
    const auto found = FIndex.find(FoldedName(section));
    return found == FIndex.end() ? nullptr : &found->second;
}

IniFile::SectionIndex& IniFile::Keyed(SectionIndex& section) const
{
    if (section.KeysIndexed)
        return section;
    section.LastLine = section.Start;
    std::string_view name, value;
    for (Line line = std::next(section.Start); line != FLines.cend() && !IsSectionLine(*line, name); ++line)
        if (IsKeyLine(*line, name, value)) {
            section.LastLine = line;
            if (section.Keys.try_emplace(FoldCaseText(name), line).second)
                section.KeyLines.push_back(line);
        }
    section.KeysIndexed = true;
    return section;
}

IniFile::Line IniFile::FindKey(SectionIndex& section, std::string_view key) const
{
    const auto& keys = Keyed(section).Keys;
    const auto found = keys.find(FoldedName(key));
    return found == keys.end() ? FLines.cend() : found->second;
}

void IniFile::IndexAddedKey(SectionIndex& section, Line at)
{
    std::string_view name, value;
    // A line that reads back as a section line (a key name such as "[a]") starts a section of
    // its own; one that reads as no key (a name that starts with ";") is none.
    if (IsSectionLine(*at, name)) {
        FIndexed = false;
        return;
    }
    if (!IsKeyLine(*at, name, value))
        return;
    section.LastLine = at;
    if (section.Keys.try_emplace(FoldCaseText(name), at).second)
        section.KeyLines.push_back(at);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const
{
    SectionIndex* s = FindSection(section);
    const Line k = s ? FindKey(*s, key) : FLines.cend();
    if (k == FLines.cend())
        return std::string(def);
    std::string_view name, value;
    IsKeyLine(*k, name, value);
    value = TrimBlanks(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(CutValue(value));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t def) const
{
    bool ok = false;
    std::int32_t n = StrToIntOK(ReadString(section, key, ""), ok);
    return ok ? n : def;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    SectionIndex* s = FindSection(section);
    if (!s)
        return keys;
    std::string_view name, value;
    for (const Line line : Keyed(*s).KeyLines) {
        IsKeyLine(*line, name, value);
        keys.emplace_back(name);
    }
    return keys;
}

bool IniFile::SectionExists(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

void IniFile::Clear()
{
    FLines.clear();
    FIndexed = false;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        throw IniWriteError(FileName(), Translate("В тексте есть разрыв строки"));
    std::string line = std::string(key) + "=" + std::string(value);
    SectionIndex* s = FindSection(section);
    if (!s) {
        const Line start = FLines.insert(FLines.cend(), "[" + std::string(section) + "]");
        const Line added = FLines.insert(FLines.cend(), std::move(line));
        std::string_view name;
        if (!IsSectionLine(*start, name) || FoldCaseText(name) != FoldedName(section)) {
            FIndexed = false;
            return;
        }
        SectionIndex& entry = FIndex[FoldCaseText(name)];
        entry.Start = entry.LastLine = start;
        entry.KeysIndexed = true;
        IndexAddedKey(entry, added);
        return;
    }
    SectionIndex& keyed = Keyed(*s);
    // One look-up finds the key, or makes the entry that the new line then fills.
    const auto [entry, added] = keyed.Keys.try_emplace(FoldedName(key), FLines.cend());
    std::string_view name, old;
    if (!added) {
        // The line keeps its place and its key's spelling: the index still holds.
        IsKeyLine(*entry->second, name, old);
        std::string changed = std::string(name) + "=" + std::string(value);
        *FLines.erase(entry->second, entry->second) = std::move(changed);
        return;
    }
    const Line at = FLines.insert(std::next(keyed.LastLine), std::move(line));
    if (!IsSectionLine(*at, name) && IsKeyLine(*at, name, old) && name == TrimBlanks(key)) {
        entry->second = at;
        keyed.LastLine = at;
        keyed.KeyLines.push_back(at);
        return;
    }
    // A name that does not read back as itself ("a=b", ";a", "[a]") is indexed as it reads.
    keyed.Keys.erase(entry);
    IndexAddedKey(keyed, at);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    WriteString(section, key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void IniFile::EraseSection(std::string_view section)
{
    const std::string folded = FoldedName(section);
    bool erasing = false;
    std::string_view name;
    for (Line line = FLines.cbegin(); line != FLines.cend();) {
        if (IsSectionLine(*line, name))
            erasing = FoldCaseText(name) == folded;
        line = erasing ? FLines.erase(line) : std::next(line);
    }
    // Every other section keeps its lines, and no section of that name is left.
    FIndex.erase(folded);
}

std::string IniFile::Bytes() const
{
    std::string bytes;
    for (const std::string& line : FLines) {
        bytes += Utf8ToCp1251(line);
        bytes += "\r\n";
    }
    return bytes;
}

void IniFile::UpdateFile()
{
    // Writing the lines of a file that could not be read would throw away all its others.
    if (!FUnread.empty())
        throw IniWriteError(FileName(), FUnread);
    // The platform cannot open a read-only file for writing; Replace refuses it likewise.
    const std::string failure = FFile.Replace(Bytes(), FolderFile::InPlace::WhenFolderRefuses);
    if (!failure.empty())
        throw IniWriteError(FileName(), failure);
}
