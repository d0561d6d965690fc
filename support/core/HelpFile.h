#pragma once
// The help file "Dentra.Hlp", a text format of our own. The file is Windows-1251 text with CR LF
// line ends. A line made of "#", the topic number in decimal digits, then a blank and the title
// (or nothing more) opens a topic; the lines after it, up to the next such line, are the topic's
// text: paragraphs separated by blank lines. Lines before the first topic are a comment. When two
// topics have one number, the first is the one found.
//
//     #211 Вариант расчета
//     Перед новым геометрическим расчетом выберите,
//     чем задается передача.
//
//     По межосевому расстоянию: ...

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct HelpTopic {
    int Context = 0;
    std::string Title; // UTF-8
    // UTF-8: each paragraph one line, its lines joined by one blank, so that the window showing
    // it wraps it to its own width; paragraphs separated by an empty line ("\n\n").
    std::string Text;
};

// The topics of a file's text (already converted to UTF-8), in file order.
std::vector<HelpTopic> ParseHelpText(std::string_view text);

// A help file is a few pages of text; anything larger is not one.
constexpr std::size_t MaxHelpFileBytes = 4 << 20;

enum class HelpLookup { Found, NoFile, NoTopic };
// The topic of a help context in the file.
HelpLookup FindHelpTopic(const std::string& fileName, int context, HelpTopic& topic);
