/*
 * Gives a widget's window an owner: SetWindowOwner stores it as Qt's transient parent, and for
 * non-dialog windows a filter object, owned by the widget, copies that parent into the X11
 * property after each Show event.
 */
#include "support/gui/WindowOwner.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

void WriteTransientFor(QWidget& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const QWindow* handle = window.windowHandle();
    // Read when the queued call runs, so an owner cleared since the show writes nothing.
    if (!x11 || !handle || !handle->transientParent())
        return;
    const auto owner = static_cast<xcb_window_t>(handle->transientParent()->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    // xcb only buffers requests; unflushed, this one could wait for later traffic.
    xcb_flush(x11->connection());
}

// Qt removes the property as it maps the window, after the window's show event: the property is
// written once the showing is done.
class TransientForWriter : public QObject {
public:
    explicit TransientForWriter(QWidget& window) : QObject(&window), FWindow(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // With the writer as context, Qt drops the queued call if the writer dies first.
        if (watched == &FWindow && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, [this] { WriteTransientFor(FWindow); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& FWindow;
};

} // namespace

void SetWindowOwner(QWidget& window, QWindow* owner)
{
    if (!owner)
        return;
    // Forces creation of the native window; before that windowHandle() can be null.
    window.winId();
    window.windowHandle()->setTransientParent(owner);
    if (window.windowType() != Qt::Dialog)
        new TransientForWriter(window);
}
