/*
 * Asks for text both when Qt wants to know whether data fits and when it is inserted; a null
 * source counts as textless.
 */
#include "support/gui/Memo.h"

#include <QMimeData>

namespace {

bool HoldsText(const QMimeData* source) { return source != nullptr && source->hasText(); }

} // namespace

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return HoldsText(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (HoldsText(source))
        QPlainTextEdit::insertFromMimeData(source);
}
