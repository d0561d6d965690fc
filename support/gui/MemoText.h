#pragma once
// The text of a memo as the module keeps it (`SubjectCalc`): its lines joined by CR LF. A text
// put into a memo may end its lines with CR LF, a lone CR or a lone LF.

#include <string>
#include <string_view>

class QPlainTextEdit;

std::string MemoText(const QPlainTextEdit& memo);
void SetMemoText(QPlainTextEdit& memo, std::string_view text);
