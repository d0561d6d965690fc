/*
 * Checks the string helpers on UTF-8 text, where a character given as one code point may take
 * several bytes and a NUL is an ordinary character.
 */
#include "support/core/StrUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(StrUtils, ReplaceStr)
{
    struct Case {
        std::string s, find, replacement, expected;
    };
    // Replacing runs once from left to right and never rereads what it put in: "aaa" gives "b" for
    // the first two letters and keeps the third. An empty search string changes nothing.
    for (const Case& c : {Case{"aaa", "aa", "b", "ba"}, Case{"x", "x", "xx", "xx"}, Case{"a||b||", "||", "\r\n", "a\r\nb\r\n"},
                          Case{"abc", "", "z", "abc"}, Case{"", "a", "b", ""}, Case{"abc", "abcd", "z", "abc"},
                          Case{"aAa", "a", "", "A"}, Case{"Сталь сталь", "сталь", "чугун", "Сталь чугун"},
                          Case{"abab", "ab", "ba", "baba"}})
        EXPECT_EQ(ReplaceStr(c.s, c.find, c.replacement), c.expected) << c.s << " / " << c.find;
}

TEST(StrUtils, DelCharsAndCopy2Symb)
{
    EXPECT_EQ(DelChars("a\nb\n", U'\n'), "ab");
    EXPECT_EQ(DelChars("ёжё", U'ё'), "ж");
    EXPECT_EQ(DelChars("abc", U'x'), "abc");
    EXPECT_EQ(DelChars("a\0b"s, U'\0'), "ab");

    EXPECT_EQ(Copy2Symb("abc", U'x'), "abc");
    EXPECT_EQ(Copy2Symb("ab\rc", U'\r'), "ab");
    EXPECT_EQ(Copy2Symb("", U'\r'), "");
    EXPECT_EQ(Copy2Symb("\rab", U'\r'), "");
    EXPECT_EQ(Copy2Symb("Мод=2=3", U'='), "Мод");
}

TEST(StrUtils, IsEmptyStr)
{
    // The length is given because a plain literal would end at its leading NUL and leave the set
    // empty.
    const std::u32string nulBlank(U"\0 ", 2);
    EXPECT_TRUE(IsEmptyStr("", nulBlank));
    EXPECT_TRUE(IsEmptyStr("  ", nulBlank));
    EXPECT_TRUE(IsEmptyStr(" \0 "s, nulBlank));
    EXPECT_FALSE(IsEmptyStr(" a", nulBlank));
    EXPECT_FALSE(IsEmptyStr("\t", nulBlank));
    EXPECT_TRUE(IsEmptyStr("ёё", U"ё"));
    EXPECT_FALSE(IsEmptyStr("ё", U""));
}

} // namespace
