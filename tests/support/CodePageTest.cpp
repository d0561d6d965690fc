/*
 * Checks converting text between UTF-8 and the code pages Windows-1251 and CP866, decoding UTF-8
 * that may be invalid, and comparing text without regard to case. The conversions are tested over
 * all 256 byte values, first against their own inverse and then against the converter of the C
 * library, so that an error made alike in both directions still shows. Tables of chosen characters
 * then fix the results for missing characters, malformed sequences and letter case. The tests
 * share no state.
 */
#include "support/core/CodePage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iconv.h>
#include <string>

namespace {

// Each byte stands at the index equal to its value. The string starts with a zero byte, so it must
// be handled by its length and not as a C string.
std::string AllBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

// The C library's own tables, to check ours against; empty when it has no such code page or
// the byte is unassigned there.
std::string IconvToUtf8(const char* codePage, char byte)
{
    // iconv_open reports an unsupported code page by returning -1 cast to its handle type; there
    // is then nothing to close.
    const iconv_t cd = iconv_open("UTF-8", codePage);
    if (cd == iconv_t(-1))
        return {};
    char in[1] = {byte};
    // One character takes at most four bytes in UTF-8, so the buffer has room to spare.
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    // iconv moves the pointers as it goes, so the text ends where outPtr stands afterwards. The
    // zero byte gives a string of length one, distinct from the empty string that means failure.
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return done == std::size_t(-1) ? std::string() : std::string(out, outPtr);
}

TEST(CodePage, EveryByteRoundTrips)
{
    const std::string bytes = AllBytes();
    // The trip back can only succeed if no two bytes share a character and none turns into a
    // question mark.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(bytes)), bytes);
    EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(bytes)), bytes);
    // Utf8Length counts characters, so the result stays 256 although many of them take several
    // bytes.
    EXPECT_EQ(Utf8Length(Cp1251ToUtf8(bytes)), 256u);
    EXPECT_EQ(Utf8Length(Cp866ToUtf8(bytes)), 256u);
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp1251Char(static_cast<unsigned char>(b));
        EXPECT_EQ(Cp1251Code(c), b);
        EXPECT_EQ(Utf8ToU32(Cp1251ToUtf8(std::string(1, char(b)))), std::u32string(1, c));
    }
}

TEST(CodePage, TablesAgreeWithTheCLibrary)
{
    // The letter A exists in both code pages, so an empty answer for it means that the converter
    // itself is absent.
    if (IconvToUtf8("CP1251", 'A').empty() || IconvToUtf8("CP866", 'A').empty())
        GTEST_SKIP() << "the C library has no CP1251 or CP866 converter";
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        // 0x98 is unassigned in Windows-1251; ours keeps it as U+0098.
        const std::string cp1251 = b == 0x98 ? "\xC2\x98" : IconvToUtf8("CP1251", byte[0]);
        EXPECT_EQ(Cp1251ToUtf8(byte), cp1251) << "CP1251 byte " << b;
        EXPECT_EQ(Cp866ToUtf8(byte), IconvToUtf8("CP866", byte[0])) << "CP866 byte " << b;
    }
}

TEST(CodePage, Letters)
{
    struct Case {
        const char* text;
        const char* cp1251;
        const char* cp866;
    };
    // The same byte stands for different letters: EF is п in Windows-1251 but я in CP866. The
    // letters п and р are neighbours in the alphabet, yet CP866 jumps from AF to E0 between them.
    for (const Case& c : {Case{"А", "\xC0", "\x80"}, Case{"я", "\xFF", "\xEF"}, Case{"п", "\xEF", "\xAF"},
                          Case{"р", "\xF0", "\xE0"}, Case{"Ё", "\xA8", "\xF0"}, Case{"ё", "\xB8", "\xF1"},
                          Case{"°", "\xB0", "\xF8"}, Case{"№", "\xB9", "\xFC"}, Case{"Сталь 45", "\xD1\xF2\xE0\xEB\xFC 45", "\x91\xE2\xA0\xAB\xEC 45"},
                          // Characters a code page lacks.
                          Case{"中", "?", "?"}, Case{"€", "\x88", "?"}, Case{"╬", "?", "\xCE"}}) {
        EXPECT_EQ(Utf8ToCp1251(c.text), c.cp1251) << c.text;
        EXPECT_EQ(Utf8ToCp866(c.text), c.cp866) << c.text;
    }
    EXPECT_EQ(Cp1251Code(U'А'), 192);
    // A single character without a code gives -1, where converting a whole string puts a question
    // mark.
    EXPECT_EQ(Cp1251Code(U'中'), -1);
    EXPECT_EQ(Cp1251Code(U'\uFFFD'), -1);
    EXPECT_EQ(Cp1251Char(0xB9), U'№');
}

TEST(CodePage, InvalidUtf8ReadsAsReplacementCharacters)
{
    struct Case {
        const char* text;
        std::u32string chars;
    };
    // Each invalid byte gives its own replacement character, so the unfinished E2 82 gives two. A
    // valid byte after a broken start is kept, as the A after D0. That literal is split because A
    // would otherwise belong to the hex escape.
    for (const Case& c : {Case{"\xFF", U"\uFFFD"}, Case{"a\xD0", U"a\uFFFD"}, Case{"\xD0" "A", U"\uFFFD" "A"},
                          Case{"\x80\xBF", U"\uFFFD\uFFFD"}, Case{"\xE2\x82", U"\uFFFD\uFFFD"},
                          // Overlong forms of "/" and NUL, a surrogate, and a value beyond U+10FFFF.
                          Case{"\xC0\xAF", U"\uFFFD\uFFFD"}, Case{"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
                          Case{"\xC1\x80", U"\uFFFD\uFFFD"}, Case{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                          Case{"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                          // The shortest and longest forms of each length are valid.
                          Case{"\xC2\x80\xDF\xBF", U"\u0080\u07FF"}, Case{"\xE0\xA0\x80\xEF\xBF\xBF", U"\u0800\uFFFF"},
                          Case{"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
                          Case{"\xED\x9F\xBF", U"\uD7FF"}}) {
        EXPECT_EQ(Utf8ToU32(c.text), c.chars) << c.text;
        EXPECT_EQ(Utf8Length(c.text), c.chars.size()) << c.text;
    }
    // The invalid byte becomes U+FFFD, which has no code in Windows-1251 and so ends up as a
    // question mark.
    EXPECT_EQ(Utf8ToCp1251("a\xFF" "b"), "a?b");
    EXPECT_EQ(U32ToUtf8(U"Ёж\U0001F600"), "Ёж\U0001F600");
}

TEST(CodePage, FoldCaseOfLatinAndCyrillic)
{
    // Upper and lower case pairs of Windows-1251.
    const std::string upper = "ABCXYZ\x80\x81\x8A\x8C\x8D\x8E\x8F\xA1\xA3\xA5\xA8\xAA\xAF\xB2\xBD"
                              "\xC0\xC5\xCF\xD0\xDF";
    // Each byte is the partner of the one at the same index in upper. The distance varies, 20 hex
    // for C0 and E0 but 1 for B2 and B3, so no single offset would do.
    const std::string lower = "abcxyz\x90\x83\x9A\x9C\x9D\x9E\x9F\xA2\xBC\xB4\xB8\xBA\xBF\xB3\xBE"
                              "\xE0\xE5\xEF\xF0\xFF";
    EXPECT_EQ(U32ToUtf8([&] {
                  std::u32string folded;
                  for (char32_t c : Utf8ToU32(Cp1251ToUtf8(upper)))
                      folded.push_back(FoldCase(c));
                  return folded;
              }()),
              Cp1251ToUtf8(lower));
    // Everything that is not an upper-case letter stays.
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp1251Char(static_cast<unsigned char>(b));
        // upper holds only samples of the two regular ranges, so the rest of A to Z and of C0 to
        // DF is left out here by range.
        if (upper.find(static_cast<char>(b)) == std::string::npos && !(b >= 'A' && b <= 'Z') && !(b >= 0xC0 && b <= 0xDF)) {
            EXPECT_EQ(FoldCase(c), c) << b;
        }
    }
    // Ä is a capital too, but neither Latin A to Z nor Cyrillic, and stays unchanged.
    EXPECT_EQ(FoldCase(U'Ä'), U'Ä');
}

TEST(CodePage, EqualNoCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // ё and е remain different letters, and the last row pairs a Latin a with its Cyrillic
    // look-alike. A text that is only the beginning of the other is unequal in either order.
    for (const Case& c : {Case{"Сталь 45", "СТАЛЬ 45", true}, Case{"Ёлка", "ёЛКА", true}, Case{"ёлка", "елка", false},
                          Case{"Steel", "sTEEL", true}, Case{"abc", "ABCD", false}, Case{"ABCD", "abc", false},
                          Case{"", "", true}, Case{"", " ", false}, Case{"ЇІЄҐЎ", "їієґў", true}, Case{"a", "а", false}})
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

} // namespace
