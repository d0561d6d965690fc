/*
 * Works on UTF-8 text mostly at byte level. Deleting a character and cutting at one turn the code
 * point into its UTF-8 bytes and search for those, deletion being a replacement by nothing. The
 * set test decodes to code points instead, since it compares whole characters. Trimming returns a
 * view into the caller's text, valid only as long as that text is.
 */
#include "support/core/StrUtils.h"

#include "support/core/CodePage.h"

#include <algorithm>

namespace {

std::string Utf8Of(char32_t c)
{
    std::string text;
    AppendUtf8(text, c);
    return text;
}

} // namespace

std::string ReplaceStr(std::string_view s, std::string_view find, std::string_view replacement)
{
    // An empty pattern would match at `from` again and again without moving it forward, and the
    // loop would never end.
    if (find.empty())
        return std::string(s);
    // UTF-8 is matched byte by byte: a character's bytes never start inside another's.
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = s.find(find); at != std::string_view::npos; at = s.find(find, from)) {
        out.append(s.substr(from, at - from)).append(replacement);
        from = at + find.size();
    }
    out.append(s.substr(from));
    return out;
}

std::string DelChars(std::string_view s, char32_t c) { return ReplaceStr(s, Utf8Of(c), {}); }

// When the character is absent, find gives npos, which substr takes as "up to the end".
std::string Copy2Symb(std::string_view s, char32_t c) { return std::string(s.substr(0, s.find(Utf8Of(c)))); }

bool IsEmptyStr(std::string_view s, std::u32string_view set)
{
    const std::u32string chars = Utf8ToU32(s);
    return std::all_of(chars.begin(), chars.end(), [set](char32_t c) { return set.find(c) != std::u32string_view::npos; });
}

std::string_view TrimBlanks(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one break: "a\r\n\nb" gives "a", an empty line and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}
