#include "shell/gui/DT_Main.h"

#include "calc/core/CheckCalc.h"
#include "calc/core/GearPairData.h"
#include "calc/gui/DT_Geom.h"
#include "calc/gui/DT_Resource.h"
#include "calc/gui/DT_Strength.h"
#include "calc/gui/DT_VarCalc.h"
#include "shell/core/TaskDefaults.h"
#include "shell/core/TaskFile.h"
#include "shell/gui/DT_ReadData.h"
#include "support/core/IniFile.h"
#include "support/core/brvTranslator.h"
#include "support/gui/ExecModal.h"
#include "support/gui/FileDialogs.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/ReportErrors.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPixmap>

#include <functional>
#include <optional>
#include <string>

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

// The subject text as the user sees it: the memo of the calculation window that is open, whose
// text reaches SubjectCalc only when that window closes. A write in between would otherwise put
// the old text into the file and, through the geometry window's memo, over what was typed there.
// The geometry window's memo then shows SubjectCalc, as after every write.
void TakeShownSubject()
{
    for (const std::optional<std::string>& shown : {FormGeom ? FormGeom->ShownSubject() : std::nullopt,
                                                    FormStrength ? FormStrength->ShownSubject() : std::nullopt,
                                                    FormResource ? FormResource->ShownSubject() : std::nullopt})
        if (shown)
            Pair.SubjectCalc = *shown;
    if (FormGeom)
        FormGeom->ShowSubject(Pair.SubjectCalc);
}

// The task written by `write` under DataLoading, with the subject as the user sees it and the
// durability window's regimes, whose first row is current afterwards.
template <class Write>
void WriteShownTask(const Write& write)
{
    const DataLoadingScope loading;
    TakeShownSubject();
    write(FormResource->Regimes());
    FormResource->FirstRegime();
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : TForm(parent)
{
    InitImages();
    StartForm(*this, {.DialogBorder = false});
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

    ConnectGuarded(miNew, &QAction::triggered, this, &TMainForm::miNewClick);
    ConnectGuarded(miRead, &QAction::triggered, this, &TMainForm::miReadClick);
    ConnectGuarded(miWrite, &QAction::triggered, this, &TMainForm::miWriteClick);
    ConnectGuarded(miExit, &QAction::triggered, this, &TMainForm::miExitClick);
    ConnectGuarded(btnGeomCalc, &QPushButton::clicked, this, &TMainForm::btnGeomCalcClick);
    ConnectGuarded(btnStrCalc, &QPushButton::clicked, this, &TMainForm::btnStrCalcClick);
    ConnectGuarded(btnTimeCalc, &QPushButton::clicked, this, &TMainForm::btnTimeCalcClick);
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

void TMainForm::GeometryCalculated()
{
    // From the host the task's sections go into the same new file as CalcData, in one rename.
    std::function<void(IniFile&)> taskSections;
    if (FFromHost)
        taskSections = [](IniFile& ini) {
            WriteShownTask([&](const RegimeTable& regimes) { WriteTaskSections(ini, regimes); });
        };
    FinishCheckCalculation(FTaskFile, taskSections, FTaskFileRule);
    FCalcDone = true;
}

void TMainForm::CalculationDone()
{
    if (FFromHost)
        WriteTaskFile(FTaskFile, FTaskFileRule);
}

void TMainForm::CloseMainWindow() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void TMainForm::ResetInputData()
{
    ResetInputDefaults();
    FormResource->ShowRegimes({});
    btnStrCalc->setEnabled(false);
    btnTimeCalc->setEnabled(false);
}

void TMainForm::WriteTaskFile(const std::string& fileName, FileRule rule)
{
    WriteShownTask([&](const RegimeTable& regimes) { WriteTaskData(fileName, regimes, rule); });
}

std::string TMainForm::ReadTaskFile(const std::string& fileName, FileRule rule)
{
    std::string unread;
    {
        // DataLoading is cleared before the geometry window takes its fields over.
        const DataLoadingScope loading;
        const TaskFileData task = ReadTaskData(fileName, rule);
        StoreTaskData(task);
        FormGeom->ShowFields(task);
        FormResource->ShowRegimes(task.Regimes);
        Pair.NewCalc = false;
        unread = task.Unread;
    }
    FormGeom->ReadInputData();
    return unread;
}

void TMainForm::ReadHostTaskFile()
{
    const std::string unread = ReadTaskFile(FTaskFile, FTaskFileRule);
    if (!unread.empty())
        MsgBox(Translate("Не удается открыть файл") + " \"" + FTaskFile + "\"\r\n" + unread, MsgIcon::Stop);
}

void TMainForm::miNewClick()
{
    Pair.CalcVariant = vcX;
    Pair.NewCalc = true;
    FCalcDone = false;
    ExecModal(*FormVariantCalc);
    Pair.SubjectCalc.clear();
    FormGeom->ShowFields(GeomFields{});
    ResetInputData();
    ExecModal(*FormGeom);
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
    TFileDialog SaveDialog(this, TFileDialog::Kind::Save, QString::fromStdString(Translate("Запись исходных данных")),
                           DataFileFilter, DataFileExt);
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
    ExecModal(*FormGeom);
    Pair.NewCalc = false;
    miWrite->setEnabled(true);
    btnStrCalc->setEnabled(Pair.CalcStage == 1);
}

void TMainForm::btnStrCalcClick()
{
    ExecModal(*FormStrength);
    btnTimeCalc->setEnabled(Pair.CalcStage == 2 || Pair.CalcStage == 3);
}

void TMainForm::btnTimeCalcClick() { ExecModal(*FormResource); }
