/*
 * Loosens QSpinBox's checking in two steps: validate lets a whole number outside the range stand
 * as unfinished input, and fixup later replaces it with the nearest limit.
 */
#include "support/gui/RxSpinEdit.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A sign and digits, as far as they are typed.
bool WholeNumberSoFar(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d*\\s*$"));
    return pattern.match(text).hasMatch();
}

} // namespace

TRxSpinEdit::TRxSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TRxSpinEdit::Value()
{
    // Without this, value() could still be the number from before the typing.
    interpretText();
    return value();
}

QValidator::State TRxSpinEdit::validate(QString& input, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    // Invalid would reject the keystroke. In a range of 0..100 a typed 250 thus stays in the field
    // until fixup makes it 100.
    return state == QValidator::Invalid && WholeNumberSoFar(input) ? QValidator::Intermediate : state;
}

void TRxSpinEdit::fixup(QString& input) const
{
    bool ok = false;
    // Read in 64 bits, so that a number too large for int is still clamped; text that gives no
    // number, such as a lone sign, is left to QSpinBox.
    const qlonglong typed = input.trimmed().toLongLong(&ok);
    if (!ok) {
        QSpinBox::fixup(input);
        return;
    }
    input = textFromValue(int(std::clamp<qlonglong>(typed, minimum(), maximum())));
}
