#include "support/core/IniFile.h"

#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"
#include "support/core/StrUtils.h"
#include "support/core/WholeFile.h"

#include <charconv>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t NoLine = std::size_t(-1);

std::string_view Trim(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// "[name]" opens a section; text after the closing bracket does not count.
bool IsSectionLine(std::string_view line, std::string_view& name)
{
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[')
        return false;
    std::size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// "name=value"; a comment (";"), a section line and a line without a name are no key.
bool IsKeyLine(std::string_view line, std::string_view& name, std::string_view& value)
{
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return false;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    name = Trim(t.substr(0, eq));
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

} // namespace

IniWriteError::IniWriteError(const std::string& fileName)
    : std::runtime_error("Unable to write to " + fileName)
{
}

void RefuseForeignLink(const std::string& fileName)
{
    struct stat st {};
    if (lstat(fileName.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != geteuid())
        throw IniWriteError(fileName);
}

IniFile::IniFile(std::string fileName)
    : FFileName(std::move(fileName))
{
    std::string bytes;
    // A missing file reads as an empty one; a file that is there but cannot be read whole reads
    // so too, and is marked so that no write throws away what it holds.
    const WholeFileRead read = ReadWholeFile(FFileName, MaxFileBytes, bytes);
    FUnread = read != WholeFileRead::Done && read != WholeFileRead::Missing;
    FLines = SplitLines(Cp1251ToUtf8(bytes));
}

IniFile::IniFile(std::string fileName, std::string_view bytes)
    : FFileName(std::move(fileName)), FLines(SplitLines(Cp1251ToUtf8(bytes)))
{
}

const IniFile::SectionIndex* IniFile::FindSection(std::string_view section) const
{
    if (!FIndexed) {
        FIndex.clear();
        SectionIndex* current = nullptr; // keys of a later section of the same name are not found
        std::string_view name, value;
        for (std::size_t i = 0; i < FLines.size(); ++i) {
            if (IsSectionLine(FLines[i], name)) {
                if (current)
                    current->End = i;
                auto [entry, first] = FIndex.try_emplace(FoldCaseText(name));
                current = first ? &entry->second : nullptr;
                if (current)
                    current->Line = i;
            } else if (current && IsKeyLine(FLines[i], name, value)) {
                current->LastKeyLine = i;
                if (current->Keys.try_emplace(FoldCaseText(name), i).second)
                    current->KeyLines.push_back(i);
            }
        }
        if (current)
            current->End = FLines.size();
        FIndexed = true;
    }
    const auto found = FIndex.find(FoldCaseText(Trim(section)));
    return found == FIndex.end() ? nullptr : &found->second;
}

std::size_t IniFile::FindKey(const SectionIndex& section, std::string_view key) const
{
    const auto found = section.Keys.find(FoldCaseText(Trim(key)));
    return found == section.Keys.end() ? NoLine : found->second;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const
{
    const SectionIndex* s = FindSection(section);
    std::size_t k = s ? FindKey(*s, key) : NoLine;
    if (k == NoLine)
        return std::string(def);
    std::string_view name, value;
    IsKeyLine(FLines[k], name, value);
    value = Trim(value);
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
    const SectionIndex* s = FindSection(section);
    if (!s)
        return keys;
    std::string_view name, value;
    for (std::size_t line : s->KeyLines) {
        IsKeyLine(FLines[line], name, value);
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
    FUnread = false;
    Changed();
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        throw IniWriteError(FFileName);
    std::string line = std::string(key) + "=" + std::string(value);
    const SectionIndex* s = FindSection(section);
    if (!s) {
        Changed(); // the index is built anew at the next look-up
        FLines.push_back("[" + std::string(section) + "]");
        FLines.push_back(std::move(line));
        return;
    }
    std::size_t k = FindKey(*s, key);
    if (k != NoLine) {
        // The line keeps its place and its key's spelling: the index still holds.
        std::string_view name, old;
        IsKeyLine(FLines[k], name, old);
        FLines[k] = std::string(name) + "=" + std::string(value);
        return;
    }
    const std::size_t at = (s->LastKeyLine != 0 ? s->LastKeyLine : s->Line) + 1;
    Changed();
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    WriteString(section, key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void IniFile::EraseSection(std::string_view section)
{
    for (const SectionIndex* s = FindSection(section); s; s = FindSection(section)) {
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(s->Line),
                     FLines.begin() + static_cast<std::ptrdiff_t>(s->End));
        Changed();
    }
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

void IniFile::UpdateFile() const
{
    // Writing the lines of a file that could not be read would throw away all its others.
    if (FUnread)
        throw IniWriteError(FFileName);

    // The platform cannot open a read-only file for writing; ReplaceFile refuses it likewise.
    if (!ReplaceFile(FFileName, Bytes()))
        throw IniWriteError(FFileName);
}
