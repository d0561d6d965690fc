/*
 * Works out the centred position from sizes alone, then shifts it to the window's own screen.
 */
#include "support/gui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint CenterWindowOnScreen(QSize window, QSize screen)
{
    return {std::max((screen.width() - window.width()) / 2, 0), std::max((screen.height() - window.height()) / 2, 0)};
}

void CenterWindowOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // With several screens the area may not begin at (0, 0), so its corner is added.
    window.move(area.topLeft() + CenterWindowOnScreen(window.frameGeometry().size(), area.size()));
}
