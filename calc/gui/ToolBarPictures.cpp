/*
 * Maps each tool-bar item to a standard pixmap of the application's current style, so a
 * QApplication must exist before the call.
 */
#include "calc/gui/ToolBarPictures.h"

#include <QApplication>
#include <QStyle>

QIcon ToolBarPicture(ToolBarItem item)
{
    // The starting value is what a ToolBarItem outside the listed cases would show, since the
    // switch has no default.
    QStyle::StandardPixmap picture = QStyle::SP_MediaPlay;
    switch (item) {
    case ToolBarItem::Calc: picture = QStyle::SP_MediaPlay; break;
    case ToolBarItem::WriteData: picture = QStyle::SP_DialogSaveButton; break;
    case ToolBarItem::ViewResult: picture = QStyle::SP_FileDialogContentsView; break;
    case ToolBarItem::GoMain: picture = QStyle::SP_ArrowBack; break;
    case ToolBarItem::CalcOk: picture = QStyle::SP_DialogApplyButton; break;
    case ToolBarItem::AddRegime: picture = QStyle::SP_FileIcon; break;
    case ToolBarItem::DeleteRegime: picture = QStyle::SP_TrashIcon; break;
    }
    return QApplication::style()->standardIcon(picture);
}
