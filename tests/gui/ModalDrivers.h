#pragma once
// A test's answers to the modal dialogs its code runs through ExecModal, in the order they come.
// Each driver runs once its dialog is shown, inside the dialog's modal loop, and should close it
// (a key, a click, done()). A dialog still open when the watchdog runs out is closed and fails
// the test; a dialog that comes with no driver left fails the test and is not shown at all;
// drivers left over when the object goes fail the test too.
//
//     ModalDrivers modal;
//     modal.Then([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); });
//     ExecModal(dialog);

#include <QString>

#include <chrono>
#include <deque>
#include <functional>

class QDialog;

class ModalDrivers {
public:
    using Driver = std::function<void(QDialog&)>;

    ModalDrivers();
    ~ModalDrivers();
    ModalDrivers(const ModalDrivers&) = delete;
    ModalDrivers& operator=(const ModalDrivers&) = delete;

    ModalDrivers& Then(Driver driver);
    // The dialogs run so far.
    int Shown() const { return FShown; }

    std::chrono::milliseconds Watchdog{5000};

private:
    friend int RunWithDrivers(QDialog& dialog);
    std::deque<Driver> FDrivers;
    int FShown = 0;
    ModalDrivers* FOuter;
};

// Makes ExecModal run dialogs with the drivers of the test (done once by EnsureApplication).
void InstallModalDrivers();
