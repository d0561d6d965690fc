#include "support/core/IniFile.h"

#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"
#include "support/core/StrUtils.h"
#include "support/core/WholeFile.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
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

bool IsKeyLine(std::string_view line)
{
    std::string_view name, value;
    return IsKeyLine(line, name, value);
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

IniFile::IniFile(std::string fileName)
    : FFileName(std::move(fileName))
{
    std::string bytes;
    if (!ReadWholeFile(FFileName, bytes)) {
        // A missing file reads as an empty one; a file that is there but unreadable does too,
        // and is marked so that no write throws away what it holds.
        struct stat st {};
        FUnread = stat(FFileName.c_str(), &st) == 0;
        bytes.clear();
    }
    FLines = SplitLines(Cp1251ToUtf8(bytes));
}

std::size_t IniFile::FindSection(std::string_view section) const
{
    std::string_view name;
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (IsSectionLine(FLines[i], name) && EqualNoCase(name, Trim(section)))
            return i;
    return NoLine;
}

std::size_t IniFile::SectionEnd(std::size_t sectionLine) const
{
    std::string_view name;
    for (std::size_t i = sectionLine + 1; i < FLines.size(); ++i)
        if (IsSectionLine(FLines[i], name))
            return i;
    return FLines.size();
}

std::size_t IniFile::FindKey(std::size_t sectionLine, std::string_view key) const
{
    std::string_view name, value;
    std::size_t end = SectionEnd(sectionLine);
    for (std::size_t i = sectionLine + 1; i < end; ++i)
        if (IsKeyLine(FLines[i], name, value) && EqualNoCase(name, Trim(key)))
            return i;
    return NoLine;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const
{
    std::size_t s = FindSection(section);
    std::size_t k = s == NoLine ? NoLine : FindKey(s, key);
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
    std::size_t s = FindSection(section);
    if (s == NoLine)
        return keys;
    std::string_view name, value;
    std::size_t end = SectionEnd(s);
    for (std::size_t i = s + 1; i < end; ++i) {
        if (!IsKeyLine(FLines[i], name, value))
            continue;
        bool seen = false;
        for (const std::string& k : keys)
            seen = seen || EqualNoCase(k, name);
        if (!seen)
            keys.emplace_back(name);
    }
    return keys;
}

bool IniFile::SectionExists(std::string_view section) const
{
    return FindSection(section) != NoLine;
}

void IniFile::Clear()
{
    FLines.clear();
    FUnread = false;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        throw IniWriteError(FFileName);
    std::string line = std::string(key) + "=" + std::string(value);
    std::size_t s = FindSection(section);
    if (s == NoLine) {
        FLines.push_back("[" + std::string(section) + "]");
        FLines.push_back(std::move(line));
        return;
    }
    std::size_t k = FindKey(s, key);
    if (k != NoLine) {
        std::string_view name, old;
        IsKeyLine(FLines[k], name, old);
        FLines[k] = std::string(name) + "=" + std::string(value);
        return;
    }
    std::size_t at = s + 1;
    std::size_t end = SectionEnd(s);
    for (std::size_t i = s + 1; i < end; ++i)
        if (IsKeyLine(FLines[i]))
            at = i + 1;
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
    for (std::size_t s = FindSection(section); s != NoLine; s = FindSection(section))
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(s),
                     FLines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(s)));
}

void IniFile::UpdateFile() const
{
    // Writing the lines of a file that could not be read would throw away all its others.
    if (FUnread)
        throw IniWriteError(FFileName);

    std::string bytes;
    for (const std::string& line : FLines) {
        bytes += Utf8ToCp1251(line);
        bytes += "\r\n";
    }

    // The platform cannot open a read-only file for writing; the mode bits decide also for a
    // user whom the system would let write it anyway.
    const std::string target = FileBehindLinks(FFileName);
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 &&
        (access(target.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0))
        throw IniWriteError(FFileName);
    if (!ReplaceFile(FFileName, bytes))
        throw IniWriteError(FFileName);
}
