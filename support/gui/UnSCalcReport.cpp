/*
 * Builds the preview window and turns its tool bar, scale list and keys into calls on frPreview,
 * which holds the report and does the zooming, paging, saving, loading and printing. ShowReport
 * runs one whole session: it creates the window, hands it the prepared report, shows it modally
 * and deletes it. The zoom can be chosen by button or from the list, and the handlers of each
 * bring the other into step through CheckZoomItem and SetScaleIndex. Errors of saving and loading
 * end in a message, while those of preparing pass to ShowReport's caller.
 */
#include "support/gui/UnSCalcReport.h"

#include "support/gui/ExecModal.h"
#include "support/gui/FormTranslation.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/ReportToolPictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

// Owns nothing: ShowReport points it at its window and clears it when the window is deleted.
TfrSCalcReport* frSCalcReport = nullptr;

namespace {

// The order is a contract with cmbScaleChange: the first seven entries match its Percents one for
// one, and the entries at 7, 8 and 9 are modes without a fixed percentage.
const char* const ScaleItems[] = {"200%", "150%", "100%", "75%", "50%", "25%", "10%",
                                  "Страница целиком", "По ширине страницы", "Две страницы"};
// Mind the names: AllPage is the 100% entry, as ScaleAllPage is the 100% button, while the button
// called Scale100 shows the whole page.
constexpr int ScaleIndexAllPage = 2, ScaleIndexWholePage = 7, ScaleIndexPageWidth = 8;
const QString ReportFileFilter = QStringLiteral("Отчет (*.frp);;*");

// The file a save or load dialog was confirmed with; empty when it was cancelled.
QString ChosenFile(QWidget* owner, const QString& caption, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner, caption, QString(), ReportFileFilter);
    dialog.setAcceptMode(mode);
    // Saving must accept a name that does not exist yet; opening takes an existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

TfrSCalcReport::TfrSCalcReport(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frSCalcReport"));
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(662, 421);
    setWindowTitle(QStringLiteral("Результаты расчета"));

    TBToolbar = new QToolBar(this);
    TBToolbar->setObjectName(QStringLiteral("TBToolbar"));
    TBToolbar->setWindowTitle(QStringLiteral("Диалоговое меню"));
    // Pictures only, the captions as hints: so every item fits the window's width.
    TBToolbar->setIconSize(QSize(20, 20));
    TBToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    using Picture = ReportToolPicture;
    EditReport = AddItem("EditReport", "Редактировать отчет", Picture::Edit);
    EditReport->setVisible(false);
    SaveReport = AddItem("SaveReport", "Сохранить", Picture::Save);
    LoadReport = AddItem("LoadReport", "Открыть", Picture::Open);
    PrintReport = AddItem("PrintReport", "Печать", Picture::Print);
    TBToolbar->addSeparator();
    Scale100 = AddItem("Scale100", "Страница целиком", Picture::WholePage);
    ScaleWidthPage = AddItem("ScaleWidthPage", "По ширине страницы", Picture::PageWidth);
    ScaleAllPage = AddItem("ScaleAllPage", "100%", Picture::ActualSize);
    // These are not in an exclusive group; CheckZoomItem is what keeps at most one of them
    // checked.
    for (QAction* item : {Scale100, ScaleWidthPage, ScaleAllPage})
        item->setCheckable(true);
    // The checked button, the list's entry below and the ZoomPageWidth call at the end all state
    // the same starting zoom and have to be changed together.
    ScaleWidthPage->setChecked(true);
    TBToolbar->addSeparator();
    cmbScale = new QComboBox(TBToolbar);
    cmbScale->setObjectName(QStringLiteral("cmbScale"));
    cmbScale->setEditable(false);
    cmbScale->setFixedWidth(145);
    cmbScale->setToolTip(QStringLiteral("Выбор масштаба отображения отчета"));
    for (const char* item : ScaleItems)
        cmbScale->addItem(QString::fromUtf8(item));
    cmbScale->setCurrentIndex(ScaleIndexPageWidth);
    TBToolbar->addWidget(cmbScale);
    TBToolbar->addSeparator();
    GoFirstReport = AddItem("GoFirstReport", "Перейти к первой странице", Picture::First);
    GoPriorPage = AddItem("GoPriorPage", "Перейти к предыдущей странице", Picture::Prior);
    GoNextPage = AddItem("GoNextPage", "Перейти к следующей странице", Picture::Next);
    GoExitReport = AddItem("GoExitReport", "Перейти к последней странице", Picture::Last);

    frPreview = new TfrPreview(this);
    frPreview->setContextMenuPolicy(Qt::NoContextMenu);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(40);
    btnCancel = new QPushButton(pnlBottom);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed
    // elsewhere in the window could then close it.
    btnCancel->setAutoDefault(false);
    // The x of 0 is provisional: resizeEvent moves the button to the right edge.
    btnCancel->setGeometry(0, 7, 90, 26);
    btnCancel->setText(QStringLiteral("Закрыть"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TBToolbar);
    layout->addWidget(frPreview, 1);
    layout->addWidget(pnlBottom);

    connect(SaveReport, &QAction::triggered, this, &TfrSCalcReport::SaveReportClick);
    connect(LoadReport, &QAction::triggered, this, &TfrSCalcReport::LoadReportClick);
    connect(PrintReport, &QAction::triggered, this, &TfrSCalcReport::PrintReportClick);
    connect(Scale100, &QAction::triggered, this, &TfrSCalcReport::Scale100Click);
    connect(ScaleWidthPage, &QAction::triggered, this, &TfrSCalcReport::ScaleWidthPageClick);
    connect(ScaleAllPage, &QAction::triggered, this, &TfrSCalcReport::ScaleAllPageClick);
    connect(GoFirstReport, &QAction::triggered, this, &TfrSCalcReport::GoFirstReportClick);
    connect(GoPriorPage, &QAction::triggered, this, &TfrSCalcReport::GoPriorPageClick);
    connect(GoNextPage, &QAction::triggered, this, &TfrSCalcReport::GoNextPageClick);
    connect(GoExitReport, &QAction::triggered, this, &TfrSCalcReport::GoExitReportClick);
    // Only the user's choice runs the change handler; an index set from code does not.
    connect(cmbScale, &QComboBox::activated, this, &TfrSCalcReport::cmbScaleChange);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* w : {static_cast<QWidget*>(cmbScale), static_cast<QWidget*>(btnCancel)})
        w->installEventFilter(this);

    // FormCreate
    frPreview->ZoomPageWidth();
}

// Needs TBToolbar to exist. The caption serves as the hint of the icon-only button and, for saving
// and opening, as the title of the file dialog.
QAction* TfrSCalcReport::AddItem(const char* name, const char* caption, ReportToolPicture picture)
{
    QAction* item = TBToolbar->addAction(ReportToolIcon(picture), QString::fromUtf8(caption));
    item->setObjectName(QString::fromUtf8(name));
    return item;
}

void TfrSCalcReport::showEvent(QShowEvent* event)
{
    TranslateForm(*this);
    QDialog::showEvent(event);
}

bool TfrSCalcReport::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        SetScaleIndex(ScaleIndexPageWidth);
    return QDialog::event(event);
}

// The constructor installs this on cmbScale and btnCancel, so their keys arrive here before the
// widgets see them; returning true keeps a key from going further.
bool TfrSCalcReport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    // The window has no default button, so Enter anywhere else does nothing; on the focused
    // button it presses the button.
    if (watched == btnCancel && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        btnCancel->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Takes Escape when the focus is on a widget without the filter and that widget leaves the key
// unhandled.
void TfrSCalcReport::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrSCalcReport::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Keeps 20 pixels free on the right: at the starting width of 662 the button stands at 662 -
    // 90 - 20 = 552. Qt holds back the resize event of a hidden window until it is shown, so the
    // resize at the top of the constructor does not get here before btnCancel exists.
    btnCancel->move(width() - btnCancel->width() - 20, btnCancel->y());
}

// Closing by the button, by Escape or by the window frame ends up here, since reject() calls
// done(). Override cursors form a stack and each restore removes one, hence the loop.
void TfrSCalcReport::done(int result)
{
    // FormClose: the arrow cursor comes back whatever the report's work left set.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QDialog::done(result);
}

// Changes what the list shows and nothing else; zooming is up to the caller.
void TfrSCalcReport::SetScaleIndex(int index)
{
    const QSignalBlocker block(cmbScale);
    cmbScale->setCurrentIndex(index);
}

// Null unchecks all three. A click on a checkable item toggles it, so clicking the one already
// checked would clear it; the click handlers call this afterwards to set it again. setChecked does
// not emit triggered, so no handler runs a second time.
void TfrSCalcReport::CheckZoomItem(QAction* checked)
{
    for (QAction* item : {Scale100, ScaleWidthPage, ScaleAllPage})
        item->setChecked(item == checked);
}

void TfrSCalcReport::cmbScaleChange()
{
    static constexpr int Percents[] = {200, 150, 100, 75, 50, 25, 10};
    // Most percentages have no button, so all are cleared first and the switch checks the one that
    // fits, if there is one.
    CheckZoomItem(nullptr);
    const int index = cmbScale->currentIndex();
    // Index 3, for example, zooms to 75%. The bound must stay equal to the length of Percents.
    if (index >= 0 && index < 7)
        frPreview->Zoom(Percents[index]);
    switch (index) {
    // The zoom to 100% has already been done above, so just the button is left to check.
    case ScaleIndexAllPage: CheckZoomItem(ScaleAllPage); break;
    case ScaleIndexWholePage:
        frPreview->ZoomWholePage();
        CheckZoomItem(Scale100);
        break;
    case ScaleIndexPageWidth:
        frPreview->ZoomPageWidth();
        CheckZoomItem(ScaleWidthPage);
        break;
    // Two pages side by side have no button, so none stays checked.
    case 9: frPreview->ZoomTwoPages(); break;
    default: break;
    }
}

// The three click handlers follow one pattern: zoom, show the matching entry in the list, then
// check the button.
void TfrSCalcReport::Scale100Click()
{
    frPreview->ZoomWholePage();
    SetScaleIndex(ScaleIndexWholePage);
    CheckZoomItem(Scale100);
}

void TfrSCalcReport::ScaleWidthPageClick()
{
    frPreview->ZoomPageWidth();
    SetScaleIndex(ScaleIndexPageWidth);
    CheckZoomItem(ScaleWidthPage);
}

void TfrSCalcReport::ScaleAllPageClick()
{
    frPreview->Zoom(100);
    SetScaleIndex(ScaleIndexAllPage);
    CheckZoomItem(ScaleAllPage);
}

void TfrSCalcReport::GoFirstReportClick() { frPreview->First(); }
void TfrSCalcReport::GoPriorPageClick() { frPreview->Prior(); }
void TfrSCalcReport::GoNextPageClick() { frPreview->Next(); }
void TfrSCalcReport::GoExitReportClick() { frPreview->Last(); }

void TfrSCalcReport::ShowError(const std::exception& error) { MsgBox(error.what(), MsgIcon::Warning); }

void TfrSCalcReport::FileCommand(const QString& name, const std::function<void(const QString&)>& command)
{
    if (name.isEmpty())
        return;
    // Exceptions must not travel out of a slot through Qt's event loop, so a failed command ends
    // here as a message and the window stays open.
    try {
        command(name);
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void TfrSCalcReport::SaveReportClick()
{
    // The file is chosen before FileCommand starts, and a cancelled dialog gives the empty name
    // that it ignores.
    FileCommand(ChosenFile(this, SaveReport->text(), QFileDialog::AcceptSave),
                [this](const QString& name) { frPreview->SaveToFile(name); });
}

void TfrSCalcReport::LoadReportClick()
{
    FileCommand(ChosenFile(this, LoadReport->text(), QFileDialog::AcceptOpen),
                [this](const QString& name) { frPreview->LoadFromFile(name); });
}

void TfrSCalcReport::PrintReportClick()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // With no pages the upper limit would be 0, below the lower one, so it is held at 1 or more.
    dialog.setMinMax(1, std::max(frPreview->PageCount(), 1));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    // The error object is never thrown; it just carries the text to ShowError.
    if (!frPreview->Print(printer))
        ShowError(ReportError("Не удается напечатать отчет"));
}

void ShowReport(const std::function<PreparedReport()>& prepare)
{
    // The window goes whatever happens; the unit variable never outlives it.
    struct Release {
        void operator()(TfrSCalcReport* w) const
        {
            // Cleared before the delete, so that code running during the destruction does not find
            // a dying window through it.
            frSCalcReport = nullptr;
            delete w;
        }
    };
    std::unique_ptr<TfrSCalcReport, Release> window(new TfrSCalcReport(QApplication::activeWindow()));
    // Set before prepare runs, so code called from there can already reach the window, although it
    // is not shown yet.
    frSCalcReport = window.get();
    // If prepare throws, the modal loop is never entered and the unique_ptr deletes the window
    // while the exception passes on.
    window->frPreview->SetReport(prepare());
    ExecModal(*window);
}
