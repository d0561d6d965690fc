#pragma once
// The text colour of a control, which the windows turn red for a value outside its limits or a
// failed check.

#include <QColor>
#include <QPalette>
#include <QWidget>

inline QColor InvalidTextColor() { return QColor(255, 0, 0); }

// Only while the control is enabled: a disabled one keeps the style's disabled text colour, so
// that it does not look editable.
inline void SetTextColor(QWidget& w, const QColor& color)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Active, QPalette::Text, color);
    p.setColor(QPalette::Inactive, QPalette::Text, color);
    w.setPalette(p);
}
