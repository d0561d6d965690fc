#include "support/gui/DialogBorder.h"

#include <QDialog>

void SetDialogBorder(QDialog& form)
{
    form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    form.setFixedSize(form.size());
}
