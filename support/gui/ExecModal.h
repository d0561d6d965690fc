#pragma once
// Every modal dialog and message box of the module is run through ExecModal, so that a test can
// answer it instead of a person. In the module it is the dialog's own exec.

#include <functional>

class QDialog;

// Runs the dialog modally and returns its result.
int ExecModal(QDialog& dialog);

// How modal dialogs are run; tests put a runner of their own here (tests/gui/ModalDrivers.h).
// An empty runner restores exec.
using ModalRunner = std::function<int(QDialog&)>;
void SetModalRunner(ModalRunner runner);
