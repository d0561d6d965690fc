/*
 * Offers the measuring diameters in a small list at the mouse pointer and hands the chosen one
 * back in FDiam. Showing the dialog reads FDiam, loads FList and fills the grid from it; a double
 * click and Enter end in the same handler, which turns the current row back into a diameter of
 * FList. Grid rows and FList therefore have to stay in the same order.
 */
#include "calc/gui/DT_ChoiceDr.h"

#include "calc/core/Pl_StrConst.h"
#include "calc/gui/ChoiceGrid.h"
#include "support/core/ClipStr.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

// The pointer's distance from the top edge of the window below it.
constexpr int BelowPointer = 22;

// Rows after the current one brought into view with it.
constexpr int RowsAfterCurrent = 4;

} // namespace

// On a screen of 1100 by 768, a window of 200 by 300 with the pointer at (1000, 500) would pass
// both edges, so x becomes 1000 - 200 = 800 and y becomes 768 - 300 - 22 = 446.
QPoint ChoiceDrPosition(QPoint pointer, QSize window, QSize screen)
{
    const int x = pointer.x() + window.width() > screen.width() ? pointer.x() - window.width() : pointer.x();
    const int y = pointer.y() + window.height() + BelowPointer > screen.height()
                      ? screen.height() - window.height() - BelowPointer
                      : pointer.y() + BelowPointer;
    return {x, y};
}

TdlgChoiceDr::TdlgChoiceDr(QWidget* owner) : TForm(owner)
{
    StartForm(*this, {.DialogBorder = false, .HelpKey = false, .Centred = false});
    // No title bar: the window is only its client area.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    DBGridDiam->installEventFilter(this);
    OnGridDoubleClick(*DBGridDiam, [this] { DBGridDiamDblClick(); });
}

void TdlgChoiceDr::FormShow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    move(ChoiceDrPosition(QCursor::pos(), size(), screen ? screen->size() : QSize()));
    FList = ListMeasuringDiameters(FDiam);
    std::vector<QStringList> rows;
    for (const double d : FList.Diameters)
        rows.push_back({CommaNumber(d, 3)});
    FillChoiceGrid(*DBGridDiam, rows, FList.Row - 1, RowsAfterCurrent);
    lblRecomDr->setText(QString::fromStdString(FillPlaces(Msg(65183), {DelTrailZeros(FloatToStrWD(FList.Recommended, 8, 3))})));
    DBGridDiam->setFocus();
}

void TdlgChoiceDr::DBGridDiamDblClick()
{
    const int row = DBGridDiam->currentRow();
    // The diameter comes from FList, not from the cell, whose text holds at most three decimals.
    FDiam = row >= 0 && row < int(FList.Diameters.size()) ? FList.Diameters[std::size_t(row)] : 0;
    accept();
}

bool TdlgChoiceDr::DBGridDiamKeyPress(int key)
{
    switch (key) {
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: DBGridDiamDblClick(); return true;
    default: return false;
    }
}

bool TdlgChoiceDr::eventFilter(QObject* watched, QEvent* event)
{
    // The grid has the focus and gets the keys first, so they are caught before it; returning true
    // keeps the grid from handling them as well.
    if (watched == DBGridDiam && event->type() == QEvent::KeyPress &&
        DBGridDiamKeyPress(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
