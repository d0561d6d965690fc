#pragma once
// Where the module's windows and boxes go on the screen: centred on it.

#include <QPoint>
#include <QSize>

class QWidget;

// Where a window of the given size is centred on a screen of the given size; a window larger
// than the screen goes to its left or top edge.
QPoint CenterWindowOnScreen(QSize window, QSize screen);
// Moves the window there on its screen; its size does not change.
void CenterWindowOnScreen(QWidget& window);
