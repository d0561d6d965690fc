/*
 * Holds one runner for the whole program: a set runner gets the dialog, an empty one leaves it to
 * exec.
 */
#include "support/gui/ExecModal.h"

#include <QDialog>

namespace {

ModalRunner& Runner()
{
    static ModalRunner runner;
    return runner;
}

} // namespace

int ExecModal(QDialog& dialog)
{
    if (Runner())
        return Runner()(dialog);
    return dialog.exec();
}

void SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }
