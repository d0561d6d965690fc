#pragma once
// The form events the module's windows share. A window derives from TForm of its Qt window class
// beside its Ui class and writes FormShow:
//
//     class TdlgChoiceDr : public TForm<QDialog>, public Ui::TdlgChoiceDr { ... };
//
// Each time the program shows the window (not when the platform shows it again, as after a
// minimise) the window is translated (TranslateForm) and then FormShow runs, both before the
// window's own show handling.
//
// A dialog without a cancel button derives from TFormWithoutCancel instead: Esc does nothing, and
// the close box runs FormClose and then ends the dialog as rejected.

#include "support/gui/FormTranslation.h"

#include <QCloseEvent>
#include <QDialog>
#include <QShowEvent>

template <class Window>
class TForm : public Window {
public:
    using Window::Window;

protected:
    virtual void FormShow() = 0;

    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous()) {
            TranslateForm(*this);
            FormShow();
        }
        Window::showEvent(event);
    }
};

class TFormWithoutCancel : public TForm<QDialog> {
public:
    using TForm::TForm;

    // Does nothing: Esc, and whatever else would reject the dialog, leaves it open.
    void reject() override {}

protected:
    // The close box: what the window keeps before it ends; nothing unless the window says.
    virtual void FormClose() {}

    void closeEvent(QCloseEvent* event) override
    {
        FormClose();
        event->accept();
        done(QDialog::Rejected);
    }
};
