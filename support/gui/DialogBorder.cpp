/*
 * Sets the window flags of a form and fixes it at the size it has when called.
 */
#include "support/gui/DialogBorder.h"

#include <QWidget>

void SetDialogBorder(QWidget& form)
{
    form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    form.setFixedSize(form.size());
}
