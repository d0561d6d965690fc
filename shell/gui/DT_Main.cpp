#include "shell/gui/DT_Main.h"

#include "calc/core/GearPairData.h"
#include "calc/gui/DT_Strength.h"
#include "calc/gui/DT_VarCalc.h"
#include "shell/core/TaskDefaults.h"
#include "shell/core/TaskFile.h"
#include "shell/gui/DT_ReadData.h"
#include "support/core/IniFile.h"
#include "support/core/brvTranslator.h"
#include "support/gui/ExecModal.h"
#include "support/gui/FileDialogs.h"
#include "support/gui/FontSubstitution.h"
#include "support/gui/FormTranslation.h"
#include "support/gui/Help.h"
#include "support/gui/MemoText.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/QuestionBox.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QShowEvent>

// Outside any namespace, as the resource initialiser must be.
static void InitImages() { Q_INIT_RESOURCE(shell_images); }

TMainForm* MainForm = nullptr;

namespace {

const QString DataFileFilter = QStringLiteral("Файлы данных (*.zalbo_dat)");
const QString DataFileExt = QStringLiteral("zalbo_dat");
constexpr const char* DefaultDataFile = "default.zalbo_dat";

// The picture shows the panel through its background, the colour of its bottom-left pixel.
QPixmap TransparentPicture(const QString& resource)
{
    QPixmap picture(resource);
    if (picture.isNull())
        return picture;
    const QImage image = picture.toImage();
    picture.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return picture;
}

// DataLoading is set while the task file is read or written.
class DataLoadingScope {
public:
    DataLoadingScope() { Pair.DataLoading = true; }
    ~DataLoadingScope() { Pair.DataLoading = false; }
    DataLoadingScope(const DataLoadingScope&) = delete;
    DataLoadingScope& operator=(const DataLoadingScope&) = delete;
};

// The subject text as the user sees it: the memo of the calculation window that is open, whose
// text reaches SubjectCalc only when that window closes. A write in between would otherwise put
// the old text into the file and into the geometry window's memo.
void TakeShownSubject()
{
    for (QPlainTextEdit* memo : {FormStrength ? FormStrength->memoSubjectCalc : nullptr})
        if (memo && memo->window()->isVisible())
            Pair.SubjectCalc = MemoText(*memo);
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    InitImages();
    SubstituteFonts();
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/images/ZalboW.ico")));
    N4 = N1->insertSeparator(miExit);
    N4->setObjectName(QStringLiteral("N4"));
    Image1->setPixmap(TransparentPicture(QStringLiteral(":/images/Image1.bmp")));
    QFont title = RxLabel1->font();
    title.setPixelSize(37);
    RxLabel1->setFont(title);
    QPalette navy = RxLabel1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    RxLabel1->setPalette(navy);
    setFixedSize(sizeHint());
    // A calculation window or a box closing must never end the host's application loop.
    setAttribute(Qt::WA_QuitOnClose, false);

    connect(miNew, &QAction::triggered, this, &TMainForm::miNewClick);
    connect(miRead, &QAction::triggered, this, &TMainForm::miReadClick);
    connect(miWrite, &QAction::triggered, this, &TMainForm::miWriteClick);
    connect(miExit, &QAction::triggered, this, &TMainForm::miExitClick);
    connect(btnGeomCalc, &QPushButton::clicked, this, &TMainForm::btnGeomCalcClick);
    connect(btnStrCalc, &QPushButton::clicked, this, &TMainForm::btnStrCalcClick);
    connect(btnTimeCalc, &QPushButton::clicked, this, &TMainForm::btnTimeCalcClick);
    InstallHelpKey(*this);
    FormCreate();
}

void TMainForm::FormCreate()
{
    Pair.CalcVariant = vcX;
    Pair.NewCalc = true;
    miWrite->setEnabled(false);
    Pair.DataFileName = DefaultDataFile;
    FCalcDone = false;
}

void TMainForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QMainWindow::showEvent(event);
}

void TMainForm::FormShow()
{
    TranslateForm(*this);
    CenterWindowOnScreen(*this);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

void TMainForm::ShowModal()
{
    QEventLoop loop;
    const QMetaObject::Connection done = connect(this, &TMainForm::Closed, &loop, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    loop.exec();
    disconnect(done);
}

void TMainForm::CloseMainWindow() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void TMainForm::ResetInputData()
{
    ResetInputDefaults();
    btnStrCalc->setEnabled(false);
    btnTimeCalc->setEnabled(false);
}

void TMainForm::WriteTaskSections(IniFile& ini)
{
    RefuseForeignLink(ini.FileName());
    if (!FFromHost)
        return;
    const DataLoadingScope loading;
    TakeShownSubject();
    ::WriteTaskSections(ini, RegimeTable());
}

void TMainForm::WriteTaskFile(const std::string& fileName)
{
    const DataLoadingScope loading;
    TakeShownSubject();
    ::WriteTaskFile(fileName, RegimeTable());
}

void TMainForm::ReadTaskFile(const std::string& fileName)
{
    {
        const DataLoadingScope loading;
        const TaskFileData task = ReadTaskData(fileName);
        StoreTaskData(task);
        Pair.NewCalc = false;
    }
}

void TMainForm::miNewClick()
{
    Pair.CalcVariant = vcX;
    Pair.NewCalc = true;
    FCalcDone = false;
    ExecModal(*FormVariantCalc);
    Pair.SubjectCalc.clear();
    ResetInputData();
    Pair.NewCalc = false;
    miWrite->setEnabled(true);
}

void TMainForm::miReadClick()
{
    TFormReadData FormReadData(this);
    if (ExecModal(FormReadData) != QDialog::Accepted)
        return;
    ResetInputData();
    Pair.DataFileName = FormReadData.FFileName;
    ReadTaskFile(Pair.DataFileName);
}

void TMainForm::miWriteClick()
{
    TFileDialog SaveDialog(this, TFileDialog::Kind::Save, QString::fromStdString(Translate("Запись исходных данных")), DataFileFilter,
                           DataFileExt);
    SaveDialog.setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog.selectFile(QString::fromStdString(Pair.DataFileName));
    const QString chosen = ChooseFile(SaveDialog);
    if (chosen.isEmpty())
        return;
    Pair.DataFileName = chosen.toStdString();
    try {
        WriteTaskFile(Pair.DataFileName);
    } catch (const IniWriteError& e) {
        MsgBox(e.what(), MsgIcon::Stop);
    }
}

void TMainForm::miExitClick() { close(); }

void TMainForm::btnGeomCalcClick()
{
    if (Pair.NewCalc)
        ExecModal(*FormVariantCalc);
    btnTimeCalc->setEnabled(false);
    Pair.CalcStage = 0;
    Pair.NewCalc = false;
    miWrite->setEnabled(true);
    btnStrCalc->setEnabled(Pair.CalcStage == 1);
}

void TMainForm::btnStrCalcClick()
{
    ExecModal(*FormStrength);
    btnTimeCalc->setEnabled(Pair.CalcStage == 2 || Pair.CalcStage == 3);
}

void TMainForm::btnTimeCalcClick() {}
