#include "shell/gui/DT_Main.h"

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
#include "support/gui/MemoText.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/NumEdit.h"
#include "support/gui/ReportErrors.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>

#include <optional>
#include <string>
#include <vector>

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
    for (QPlainTextEdit* memo : {FormGeom ? FormGeom->memoSubjectCalc : nullptr,
                                 FormStrength ? FormStrength->memoSubjectCalc : nullptr,
                                 FormResource ? FormResource->memoSubjectCalc : nullptr})
        if (memo && memo->window()->isVisible())
            Pair.SubjectCalc = MemoText(*memo);
    if (FormGeom)
        SetMemoText(*FormGeom->memoSubjectCalc, Pair.SubjectCalc);
}

// cbMn takes the text and selects the first item that reads as exactly `mn`, whose text it then
// shows; with none, the selection stays as it was.
void SetModule(QComboBox& cbMn, const std::string& text, double mn)
{
    std::vector<std::string> items;
    for (int i = 0; i < cbMn.count(); ++i)
        items.push_back(cbMn.itemText(i).toStdString());
    cbMn.setEditText(QString::fromStdString(text));
    if (const std::optional<int> item = MnItemIndex(items, mn)) {
        cbMn.setCurrentIndex(*item);
        cbMn.setEditText(cbMn.itemText(*item));
    }
}

void SetAngle(TNumEdit& deg, TNumEdit& min, TNumEdit& sec, const TaskAngle& angle)
{
    deg.setValue(angle.Deg);
    min.setValue(angle.Min);
    sec.setValue(angle.Sec);
}

void SetIfRead(TNumEdit& field, const std::optional<double>& value)
{
    if (value)
        field.setValue(*value);
}

// A page-2 tip diameter: its limits are set anew on entering page 2, so the field takes the
// file's value whatever limits the previous pair left.
void SetTipDiameter(TNumEdit& field, const std::optional<double>& d)
{
    if (!d)
        return;
    field.setMinValue(0);
    field.setMaxValue(*d + 0.0001);
    field.setValue(*d);
}

// An accuracy notation into its field, parsed by the field's change handler also when the field
// shows that text already, as an edit control reports every text it is given.
void SetAccuracy(TFormGeom& g, QLineEdit& field, const std::string& notation)
{
    const QString text = QString::fromStdString(notation);
    if (field.text() == text)
        g.EditGearStep_1Change(field);
    else
        field.setText(text);
}

void SetCutting(QComboBox& kind, TNumEdit& viewZo, const TaskCutting& cutting)
{
    kind.setCurrentIndex(cutting.Kind);
    if (cutting.Cutter)
        viewZo.setValue(cutting.Cutter->Zo);
}

// The geometry window's fields from the task read, in the order of the file's keys.
void ShowTaskInGeometryWindow(TFormGeom& g, const TaskFileData& t)
{
    SetMemoText(*g.memoSubjectCalc, t.SubjectCalc);
    g.edtZ1->setValue(t.Z1);
    g.edtZ2->setValue(t.Z2);
    SetModule(*g.cbMn, t.MnText, t.Mn);
    SetAngle(*g.edtBet_Deg, *g.edtBet_Min, *g.edtBet_Sec, t.Bet);
    SetAngle(*g.edtAlf_Deg, *g.edtAlf_Min, *g.edtAlf_Sec, t.Alf);
    g.edtHa->setValue(t.Ha);
    g.edtC->setValue(t.C);
    g.edtRof->setValue(t.Rof);
    g.edtB1->setValue(t.B1);
    g.edtB2->setValue(t.B2);
    SetAccuracy(g, *g.EditGearStep_1, t.DegreeOfAccuracy_1);
    SetAccuracy(g, *g.EditGearStep_2, t.DegreeOfAccuracy_2);
    SetIfRead(*g.edtX_1, t.X_1);
    SetIfRead(*g.edtX_2, t.X_2);
    SetIfRead(*g.edtAw, t.Aw);
    SetIfRead(*g.edtX_1e, t.X_1e);
    SetIfRead(*g.edtX_2e, t.X_2e);
    SetTipDiameter(*g.edtDa1_s, t.Da1_s);
    SetTipDiameter(*g.edtDa2_s, t.Da2_s);
    SetIfRead(*g.edtDa_1, t.Da_1);
    SetIfRead(*g.edtDa_2, t.Da_2);
    g.edtDr1->setValue(t.Dr1);
    g.edtDr2->setValue(t.Dr2);
    SetCutting(*g.cbKindOfProcess_1, *g.viewZo1, t.Cutting_1);
    SetCutting(*g.cbKindOfProcess_2, *g.viewZo2, t.Cutting_2);
    if (t.Irn == irSimple || t.Irn == irPlanetar)
        g.cbIrn->setCurrentIndex(t.Irn);
    g.edtZ_Sun->setValue(t.Z_Sun);
    g.edtN_Sat->setValue(t.N_Sat);
}

// The geometry window's fields of a new task, in the order of the defaults' table.
void ShowNewTaskInGeometryWindow(TFormGeom& g)
{
    g.edtZ1->setValue(0);
    g.edtZ2->setValue(0);
    SetModule(*g.cbMn, "2.000", 2);
    SetAngle(*g.edtBet_Deg, *g.edtBet_Min, *g.edtBet_Sec, {0, 0, 0});
    SetAngle(*g.edtAlf_Deg, *g.edtAlf_Min, *g.edtAlf_Sec, {20, 0, 0});
    g.edtHa->setValue(1);
    g.edtC->setValue(0.25);
    g.edtRof->setValue(0.38);
    g.edtB1->setValue(0);
    g.edtB2->setValue(0);
    SetAccuracy(g, *g.EditGearStep_1, "7-C");
    SetAccuracy(g, *g.EditGearStep_2, "7-C");
    for (TNumEdit* field : {g.edtX_1, g.edtX_2, g.edtDa1_s, g.edtDa2_s, g.edtDa_1, g.edtDa_2, g.edtAw, g.edtX_1e,
                            g.edtX_2e, g.edtDr1, g.edtDr2, g.edtZ_Sun})
        field->setValue(0);
    g.edtN_Sat->setValue(1);
    Pair.KindOfProcess_1 = kpRack;
    g.cbKindOfProcess_1->setCurrentIndex(kpRack);
    Pair.KindOfProcess_2 = kpGearShaperCutter;
    g.cbKindOfProcess_2->setCurrentIndex(kpGearShaperCutter);
    g.viewZo2->setValue(0);
    g.lbxCourseCalc->clear();
}

// The regime rows read, each appended as the durability window allows it; the first current.
void ShowRegimes(TFormResource& resource, const RegimeTable& regimes)
{
    resource.mdBase->Clear();
    for (int r = 1; r <= regimes.RowCount(); ++r) {
        resource.FAllowInsert = true;
        resource.AppendRegime(regimes.Row(r));
    }
    if (regimes.RowCount() > 0) {
        resource.FirstRegime();
        resource.FAllowInsert = false;
    }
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

void TMainForm::CloseMainWindow() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void TMainForm::ResetInputData()
{
    ResetInputDefaults();
    FormResource->mdBase->Clear();
    btnStrCalc->setEnabled(false);
    btnTimeCalc->setEnabled(false);
}

void TMainForm::WriteTaskSections(IniFile& ini)
{
    if (!FFromHost)
        return;
    const DataLoadingScope loading;
    TakeShownSubject();
    ::WriteTaskSections(ini, FormResource->Regimes());
    FormResource->FirstRegime();
}

void TMainForm::WriteTaskFile(const std::string& fileName, FileRule rule)
{
    const DataLoadingScope loading;
    TakeShownSubject();
    ::WriteTaskFile(fileName, FormResource->Regimes(), rule);
    FormResource->FirstRegime();
}

std::string TMainForm::ReadTaskFile(const std::string& fileName, FileRule rule)
{
    std::string unread;
    {
        // DataLoading is cleared before the geometry window takes its fields over.
        const DataLoadingScope loading;
        const TaskFileData task = ReadTaskData(fileName, rule);
        StoreTaskData(task);
        ShowTaskInGeometryWindow(*FormGeom, task);
        ShowRegimes(*FormResource, task.Regimes);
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
    FormGeom->memoSubjectCalc->clear();
    Pair.SubjectCalc.clear();
    ShowNewTaskInGeometryWindow(*FormGeom);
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
