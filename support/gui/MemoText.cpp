/*
 * Converts between a memo's "\n" lines and the module's CR LF text.
 */
#include "support/gui/MemoText.h"

#include "support/core/StrUtils.h"

#include <QPlainTextEdit>

std::string MemoText(const QPlainTextEdit& memo)
{
    std::string text;
    // The last line gets its ending too: "A\nB" becomes "A\r\nB\r\n".
    for (const std::string& line : SplitLines(memo.toPlainText().toStdString()))
        text += line + "\r\n";
    return text;
}

std::optional<std::string> ShownMemoText(const QPlainTextEdit& memo)
{
    // The window's visibility counts, not the memo's own, so a memo on a hidden tab still gives
    // its text.
    if (!memo.window()->isVisible())
        return std::nullopt;
    return MemoText(memo);
}

void SetMemoText(QPlainTextEdit& memo, std::string_view text)
{
    QStringList lines;
    for (const std::string& line : SplitLines(text))
        lines.append(QString::fromStdString(line));
    memo.setPlainText(lines.join(QLatin1Char('\n')));
}
