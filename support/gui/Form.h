#pragma once
// The start and the form events the module's windows share. A window derives from TForm of its
// Qt window class beside its Ui class, starts with StartForm first in its constructor, and may
// write FormShow:
//
//     class TFormReadData : public TForm<QDialog>, public Ui::TFormReadData { ... };
//     TFormReadData::TFormReadData(QWidget* owner) : TForm(owner) { StartForm(*this, {.HelpKey = false}); ... }
//
// Each time the program shows the window (not when the platform shows it again, as after a
// minimise) the window is translated (TranslateForm), centred on the screen unless its start
// said otherwise, and then FormShow runs, all before the window's own show handling.
//
// A dialog without a cancel button derives from TFormWithoutCancel instead: Esc does nothing, and
// the close box runs FormClose and then ends the dialog as rejected.

#include "support/gui/DialogBorder.h"
#include "support/gui/FontSubstitution.h"
#include "support/gui/FormTranslation.h"
#include "support/gui/Help.h"
#include "support/gui/Placement.h"

#include <QCloseEvent>
#include <QDialog>
#include <QShowEvent>

#include <type_traits>

// What a window's start leaves out of the one they share.
struct FormStart {
    // The fixed border of SetDialogBorder; without it the window sets its own.
    bool DialogBorder = true;
    // F1 shows the form's help topic (InstallHelpKey).
    bool HelpKey = true;
    // Centred on the screen each time the program shows it; without it the window places itself.
    bool Centred = true;
};

template <class Window>
class TForm : public Window {
public:
    using Window::Window;

protected:
    // The substitute fonts, then the form laid out: by its Ui class (`form.setupUi`), or by `form()`
    // for a window laid out another way; then the border and the help key as `start` says.
    template <class Layout>
    void StartForm(Layout&& form, FormStart start = {})
    {
        SubstituteFonts();
        if constexpr (std::is_invocable_v<Layout&>)
            form();
        else
            form.setupUi(this);
        if (start.DialogBorder)
            SetDialogBorder(*this);
        if (start.HelpKey)
            InstallHelpKey(*this);
        FCentred = start.Centred;
    }

    virtual void FormShow() {}

    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous()) {
            TranslateForm(*this);
            if (FCentred)
                CenterWindowOnScreen(*this);
            FormShow();
        }
        Window::showEvent(event);
    }

private:
    bool FCentred = false;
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
