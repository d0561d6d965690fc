/*
 * Runs modal dialogs in tests without a person. RunWithDrivers, installed as the modal runner,
 * takes the next driver from the innermost living ModalDrivers, lets OnShown call it from inside
 * the dialog's event loop, and returns the dialog's result.
 */
#include "tests/gui/ModalDrivers.h"

#include "support/gui/ExecModal.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

ModalDrivers* Current = nullptr;

std::string Describe(const QDialog& dialog)
{
    return "\"" + dialog.windowTitle().toStdString() + "\" (" + dialog.metaObject()->className() + " " +
           dialog.objectName().toStdString() + ")";
}

// Runs the driver once the dialog has been shown and its modal loop is running.
class OnShown : public QObject {
public:
    OnShown(QDialog& dialog, ModalDrivers::Driver driver) : QObject(&dialog), FDriver(std::move(driver))
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !FStarted) {
            FStarted = true;
            QPointer<QDialog> dialog(static_cast<QDialog*>(watched));
            // The zero timer fires only once exec() is processing events, so the driver may close
            // the dialog or open another. The guarded pointer covers a dialog destroyed before
            // then.
            QTimer::singleShot(0, this, [this, dialog] {
                if (dialog)
                    FDriver(*dialog);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ModalDrivers::Driver FDriver;
    bool FStarted = false;
};

} // namespace

// Objects nest like a stack: each remembers the one before it, so they must be destroyed in
// reverse order of creation.
ModalDrivers::ModalDrivers() : FOuter(Current) { Current = this; }

ModalDrivers::~ModalDrivers()
{
    Current = FOuter;
    if (!FDrivers.empty())
        ADD_FAILURE() << FDrivers.size() << " modal dialog(s) expected but never shown";
}

ModalDrivers& ModalDrivers::Then(Driver driver)
{
    FDrivers.push_back(std::move(driver));
    return *this;
}

int RunWithDrivers(QDialog& dialog)
{
    ModalDrivers* drivers = Current;
    if (!drivers || drivers->FDrivers.empty()) {
        ADD_FAILURE() << "modal dialog " << Describe(dialog) << " shown with nobody to answer it";
        return QDialog::Rejected;
    }
    ModalDrivers::Driver driver = std::move(drivers->FDrivers.front());
    // Removed before exec(), so that a dialog opened by this driver gets the next one in the
    // queue.
    drivers->FDrivers.pop_front();
    ++drivers->FShown;
    QPointer<OnShown> onShown = new OnShown(dialog, std::move(driver));
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // A driver that leaves the dialog open would hang the test; closing it here turns that into a
    // failure.
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&dialog] {
        ADD_FAILURE() << "modal dialog " << Describe(dialog) << " was not answered; closed by the watchdog";
        dialog.done(QDialog::Rejected);
    });
    watchdog.start(drivers->Watchdog);
    const int result = dialog.exec();
    // The dialog owns this object, so the pointer is already null if the dialog was destroyed
    // during exec(); otherwise the filter must not outlive this run.
    delete onShown.data();
    return result;
}

void InstallModalDrivers() { SetModalRunner(RunWithDrivers); }
