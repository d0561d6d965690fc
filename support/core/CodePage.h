#pragma once
// Windows-1251 (the module's files) and CP866 (the text fields of the DBF tables) to and from
// UTF-8 (the texts inside the program), with tables of our own; plus the UTF-8 character walk
// and the case folding of Latin and Cyrillic letters that the look-ups by name use.

#include <string>
#include <string_view>

// UTF-8 to code points and back; an invalid byte sequence reads as U+FFFD.
std::u32string Utf8ToU32(std::string_view text);
std::string U32ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

// Characters of UTF-8 text (not bytes).
std::size_t Utf8Length(std::string_view text);

std::string Cp1251ToUtf8(std::string_view bytes);
std::string Cp866ToUtf8(std::string_view bytes);
// A character the code page lacks becomes "?".
std::string Utf8ToCp1251(std::string_view text);
std::string Utf8ToCp866(std::string_view text);

// The Windows-1251 code of a character, or -1 when the code page has none for it.
int Cp1251Code(char32_t c);
char32_t Cp1251Char(unsigned char code);

// Lower case of a Latin or Cyrillic letter; every other character unchanged.
char32_t FoldCase(char32_t c);
// Two UTF-8 texts equal without regard to the letter case of Latin and Cyrillic letters.
bool EqualNoCase(std::string_view a, std::string_view b);
// The text with every Latin and Cyrillic letter folded: two texts are EqualNoCase exactly when
// their folded texts are equal, so a folded name can key a look-up table.
std::string FoldCaseText(std::string_view text);
