#pragma once
// The subject text between the shared data, where lines end with CR LF as the platform's memo
// gives them, and a memo control, whose lines end with "\n".

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

// The text as the memo shows it.
QString MemoText(std::string_view text);
// The memo's text with CR LF between its lines.
std::string MemoText(const QPlainTextEdit& memo);
