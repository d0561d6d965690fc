#pragma once
// The fixed border of the module's windows and dialogs: a title with the close box only, no
// resizing, no minimising, no help button. The form keeps the size its layout gives it.

class QWidget;

void SetDialogBorder(QWidget& form);
