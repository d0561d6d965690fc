#pragma once
// The text colour of a control, which the windows turn red for a value outside its limits or a
// failed check.

#include <QColor>
#include <QPalette>
#include <QWidget>

inline QColor InvalidTextColor() { return QColor(255, 0, 0); }

inline void SetTextColor(QWidget& w, const QColor& color)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Text, color);
    w.setPalette(p);
}
