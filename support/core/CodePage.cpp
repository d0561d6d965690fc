/*
 * Converts single-byte Windows-1251 and CP866 text to UTF-8 and back, and walks, counts and
 * case-folds UTF-8 text. Decoding looks each byte up in a 128-entry table and appends the result
 * with AppendUtf8; encoding splits the text into code points and searches the same table
 * backwards. All reading of UTF-8 goes through NextChar, so conversion, length and comparison
 * agree on what one character is and on how malformed bytes count. The tables are constant and no
 * function keeps state between calls, so calls may come in any order.
 */
#include "support/core/CodePage.h"

#include <array>
#include <cstdint>

namespace {

// Upper halves (codes 128..255) of the two code pages; the lower halves are ASCII. Code 0x98,
// unassigned in Windows-1251, maps to U+0098 so that every byte survives a round trip.
constexpr std::array<char16_t, 128> Upper1251{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Unlike in the table above, the small Cyrillic letters are split: U+0430..U+043F sit at codes
// 0xA0..0xAF and U+0440..U+044F at 0xE0..0xEF, with the box-drawing characters between. A fixed
// offset from code to letter would therefore not work for the whole alphabet.
constexpr std::array<char16_t, 128> Upper866{
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

char32_t FromTable(const std::array<char16_t, 128>& upper, unsigned char b)
{
    return b < 128 ? char32_t(b) : char32_t(upper[b - 128]);
}

// Searches the upper half one entry after another and returns the byte code, or -1 when the table
// lacks the character. In Upper1251, U+0410 stands at index 64, which gives code 192.
int ToTable(const std::array<char16_t, 128>& upper, char32_t c)
{
    if (c < 128)
        return int(c);
    for (int i = 0; i < 128; ++i)
        if (upper[i] == c)
            return 128 + i;
    return -1;
}

std::string Decode(const std::array<char16_t, 128>& upper, std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    // The cast to unsigned char matters where char is signed: byte 0xC0 would otherwise arrive as
    // a negative number instead of 192 and miss its table entry.
    for (char b : bytes)
        AppendUtf8(out, FromTable(upper, static_cast<unsigned char>(b)));
    return out;
}

std::string Encode(const std::array<char16_t, 128>& upper, std::string_view text)
{
    std::string out;
    // A malformed byte arrives here as U+FFFD, which neither table holds, so it is written as "?"
    // too.
    for (char32_t c : Utf8ToU32(text)) {
        int code = ToTable(upper, c);
        out.push_back(code < 0 ? '?' : static_cast<char>(code));
    }
    return out;
}

// Decodes one character at text[i], advancing i; malformed input yields U+FFFD for one byte.
// Overlong forms, surrogates and values beyond U+10FFFF are malformed: they would let one
// character be written several ways.
char32_t NextChar(std::string_view text, std::size_t& i)
{
    // The smallest code point that needs each number of continuation bytes, indexed by extra. The
    // bytes C0 80 decode to 0, below Least[1] = 0x80, and are rejected as overlong.
    static constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Number of continuation bytes announced by the top bits of the lead; -1 for a byte that
    // cannot start a character, such as a stray continuation byte.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra == 0) {
        ++i;
        return lead;
    }
    // The extra < 0 test must come first, since the sum with i is unsigned. The second test
    // catches a sequence cut off by the end of the text, before the loop below reads past it.
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // Keeps the payload bits of the lead: five, four or three for one, two or three continuation
    // bytes. For D0 90 this leaves 0x10, and the loop makes it 0x400 | 0x10 = U+0410.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cont = static_cast<unsigned char>(text[i + k]);
        if ((cont & 0xC0) != 0x80) {
            // Skips the lead only, so the byte that broke the sequence is read again as a start:
            // D0 41 gives U+FFFD and then "A".
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (cont & 0x3F);
    }
    if (c < Least[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return U'\uFFFD';
    }
    i += extra + 1;
    return c;
}

} // namespace

std::u32string Utf8ToU32(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(NextChar(text, i));
    return out;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string U32ToUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

// Counts steps of NextChar, so the result equals the size of Utf8ToU32 for the same text, each
// malformed byte counting as one character.
std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n)
        NextChar(text, i);
    return n;
}

std::string Cp1251ToUtf8(std::string_view bytes) { return Decode(Upper1251, bytes); }
std::string Cp866ToUtf8(std::string_view bytes) { return Decode(Upper866, bytes); }
std::string Utf8ToCp1251(std::string_view text) { return Encode(Upper1251, text); }
std::string Utf8ToCp866(std::string_view text) { return Encode(Upper866, text); }
int Cp1251Code(char32_t c) { return ToTable(Upper1251, c); }
char32_t Cp1251Char(unsigned char code) { return FromTable(Upper1251, code); }

char32_t FoldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F) // А..Я
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) // Ѐ..Џ, among them Ё, Ў, Є, Ї, І
        return c + 0x50;
    if (c == 0x0490) // Ґ
        return 0x0491;
    return c;
}

// Each text has its own index because equal characters may differ in byte length: a malformed byte
// matches an encoded U+FFFD, which takes three. The final test rejects a text that is only the
// beginning of the other.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (FoldCase(NextChar(a, i)) != FoldCase(NextChar(b, j)))
            return false;
    return i == a.size() && j == b.size();
}

// Uses the same NextChar and FoldCase as EqualNoCase; changing the folding in just one of them
// would break look-ups keyed by folded names.
std::string FoldCaseText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        AppendUtf8(out, FoldCase(NextChar(text, i)));
    return out;
}
