#pragma once
// Small text routines (UTF-8 texts, characters are code points).

#include <string>
#include <string_view>
#include <vector>

// S with every occurrence of F replaced by R, scanning left to right, never rescanning R.
std::string ReplaceStr(std::string_view s, std::string_view find, std::string_view replacement);
// S without any occurrence of C.
std::string DelChars(std::string_view s, char32_t c);
// The part of S before the first C; all of S when C does not occur.
std::string Copy2Symb(std::string_view s, char32_t c);
// True when every character of S is one of the characters of the set (true for an empty S).
bool IsEmptyStr(std::string_view s, std::u32string_view set);
// S without the blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view s);
// The lines of a text: CR LF, a lone CR and a lone LF each end a line; a break at the very end
// starts no further line.
std::vector<std::string> SplitLines(std::string_view text);
