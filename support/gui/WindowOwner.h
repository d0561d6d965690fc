#pragma once
// The window of another program (a host) that owns a window of the module: the window manager
// keeps the owned window above its owner and with it. Under X11 the owner is named by the
// property WM_TRANSIENT_FOR, which Qt writes only for dialog-type windows; for the others it is
// written here after each showing. Elsewhere (offscreen, Wayland) only Qt's transient parent is
// set.

class QWidget;
class QWindow;

void SetWindowOwner(QWidget& window, QWindow* owner);
