// Any bytes read as a task file. Written back unchanged, a file in the writer's own form (CR LF
// after every line, Windows-1251) gives the same bytes, any other file that form. A write changes
// the line of its key alone (or adds the key, or the key and its section), reads back, and leaves
// every other key of the task's sections as it was; the object written reads as the file read
// anew from its bytes.

#include "support/core/CodePage.h"
#include "support/core/IniFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 7> Sections = {"SubjectCalc", "IniData", "IniStrengthData",
    "IniResourceData", "IniRegimeData", "CalcData", "Fuzz"};

// CR LF after every line and nowhere else.
bool InWriterForm(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return bytes.empty() || bytes.ends_with("\r\n");
}

std::vector<std::string_view> Lines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    for (std::size_t end; (end = bytes.find("\r\n")) != std::string_view::npos; bytes.remove_prefix(end + 2))
        lines.push_back(bytes.substr(0, end));
    return lines;
}

// The value as the reader gives it back: without blanks at either end, enclosing quotes or
// characters beyond 2,047; the check is made only for values that none of this touches.
bool ReadsBackAsWritten(std::string_view value)
{
    const auto plain = [](char c) { return c != ' ' && c != '\t' && c != '"' && c != '\''; };
    return value.size() <= 2047 && (value.empty() || (plain(value.front()) && plain(value.back())));
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const IniFile read("fuzz.ini", bytes);
    const std::string written = read.Bytes();
    // A text that starts with the characters of the byte-order mark ("п»ї") cannot be told from
    // one that starts with the mark itself.
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (written.starts_with(mark))
        return 0;
    const IniFile base("fuzz.ini", written);
    if (InWriterForm(bytes) && !bytes.starts_with(mark))
        FUZZ_CHECK(written == bytes);
    else
        FUZZ_CHECK(base.Bytes() == written);

    // The write the input chooses: a section, one of its keys or a new one, and a value taken
    // from the input's last bytes. It goes to the content as written back, which for a file read
    // as UTF-8 has lost what Windows-1251 lacks.
    const std::string_view section = Sections[size % Sections.size()];
    const std::vector<std::string> keys = base.ReadSection(section);
    const std::string key = keys.empty() || size % 3 == 0 ? "Fuzz" + std::to_string(size % 10) : keys[size % keys.size()];
    std::string raw(bytes.substr(size - std::min<std::size_t>(size, 24)));
    std::erase_if(raw, [](char c) { return c == '\r' || c == '\n'; });
    const std::string value = Cp1251ToUtf8(raw);

    IniFile changed("fuzz.ini", written);
    changed.WriteString(section, key, value);
    const std::string after = changed.Bytes();
    const std::vector<std::string_view> old = Lines(written), now = Lines(after);
    const bool known = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return EqualNoCase(k, key); });
    if (after == written) {
        FUZZ_CHECK(known); // the key held the value in that very spelling
    } else {
        // The first line that differs is the key's own, after its new section line if it has one.
        std::size_t first = 0;
        while (first < old.size() && first < now.size() && old[first] == now[first])
            ++first;
        const std::size_t added = now.size() - old.size();
        FUZZ_CHECK(now.size() >= old.size() && added <= 2 && first + added / 2 < now.size());
        FUZZ_CHECK(now[first + added / 2].ends_with(Utf8ToCp1251("=" + value)));
        if (added == 2)
            FUZZ_CHECK(first == old.size());
        else
            FUZZ_CHECK(std::equal(now.begin() + std::ptrdiff_t(first + 1), now.end(),
                                  old.begin() + std::ptrdiff_t(first + 1 - added)));
    }

    const IniFile again("fuzz.ini", after);
    if (ReadsBackAsWritten(value))
        FUZZ_CHECK(again.ReadString(section, key, "\x01") == value);
    for (std::string_view s : Sections) {
        std::vector<std::string> names = base.ReadSection(s);
        if (s == section && !known)
            names.push_back(key);
        FUZZ_CHECK(again.ReadSection(s) == names);
        FUZZ_CHECK(changed.ReadSection(s) == names);
        for (const std::string& name : names)
            FUZZ_CHECK(changed.ReadString(s, name, "\x01") == again.ReadString(s, name, "\x01"));
        for (const std::string& name : base.ReadSection(s))
            if (s != section || !EqualNoCase(name, key))
                FUZZ_CHECK(again.ReadString(s, name, "\x01") == base.ReadString(s, name, "\x01"));
    }
    return 0;
}
