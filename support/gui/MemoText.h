#pragma once
// The text of a memo as the module keeps it (SubjectCalc): each line followed by CR LF.

#include <optional>
#include <string>
#include <string_view>

class QPlainTextEdit;

std::string MemoText(const QPlainTextEdit& memo);
// The memo's text while its window is shown; none while it is hidden.
std::optional<std::string> ShownMemoText(const QPlainTextEdit& memo);
// Shows the lines of the text; CR LF, a lone CR and a lone LF each end a line.
void SetMemoText(QPlainTextEdit& memo, std::string_view text);
