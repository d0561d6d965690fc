#include "support/gui/MemoText.h"

#include "support/core/StrUtils.h"

#include <QPlainTextEdit>

QString MemoText(std::string_view text) { return QString::fromStdString(ReplaceStr(text, "\r\n", "\n")); }

std::string MemoText(const QPlainTextEdit& memo) { return ReplaceStr(memo.toPlainText().toStdString(), "\n", "\r\n"); }
