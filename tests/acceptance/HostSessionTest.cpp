// One host call from the geometry to the reports, as a gear designer makes it: the scripted
// user works every window through the library loaded as a host loads it. The expected values
// come from the core itself, called here with the same inputs, and from fixed facts.

#include "HostModule.h"

#include "calc/core/AccuracyNotation.h"
#include "calc/core/CalcData.h"
#include "calc/core/CheckCalc.h"
#include "calc/core/CutterChoice.h"
#include "calc/core/GearPairData.h"
#include "calc/core/GeomInput.h"
#include "calc/core/Material.h"
#include "calc/core/MaterialBase.h"
#include "calc/core/PrelimGeometry.h"
#include "calc/core/RegimeTable.h"
#include "calc/core/Resource.h"
#include "calc/core/Strength.h"
#include "shell/core/TaskDefaults.h"
#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"
#include "support/core/IniFile.h"
#include "support/core/ReportEngine.h"
#include "support/core/StrUtils.h"
#include "support/core/WholeFile.h"
#include "tests/TempFolder.h"
#include "tests/calc/Regimes.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr auto StepTimeout = 10s;

// What the core computes for the session's inputs.
struct Expected {
    std::vector<int> CutterZo; // the cutters that the dialog lists for gear 2
    // Text and code of each line of the check calculation, compared with the text and the UserRole
    // data of the items in the geometry window's list.
    std::vector<std::pair<std::string, int>> Lines;
    bool Failed = false;
    // Compared twice after the call: in the short form of a number field against page 2, and with
    // three decimals against Da1 and Da2 in the task file.
    double Da1s = 0, Da2s = 0;
    std::vector<std::pair<std::string, std::string>> CalcData; // keys and values in order
    std::string Sighr;                                        // 8:3
    std::string Sigma_Hlim_1, Sigma_Hlim_2;                   // as the fields show them
    std::vector<std::string> RegimeSighr;                     // 3 decimals
    std::string Material1, Material2;                         // Windows-1251
    std::array<StrengthMaterialInput, 2> Materials;           // the library's answers, as the inputs take them
    std::map<std::string, std::string> Endurance;             // IniResourceData's endurance keys
};

// The blanks that the width pads are trimmed, because the result is compared with values read from
// a task file or searched for inside report cells.
std::string Real(double value, int width, int decimals) { return TrimBoth(FloatToStrWD(value, width, decimals)); }

// A number field's text for a value, as it shows it: three decimals without trailing zeros.
std::string Shown(double value)
{
    std::string text = Real(value, 12, 3);
    // "20.500" loses two zeros and becomes "20.5"; "20.000" loses three zeros and then the point.
    // Once the point is gone the loop ends, which is what keeps the last zero of "20".
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.'))
        text.pop_back();
    return text;
}

std::vector<std::pair<std::string, std::string>> SectionOf(const IniFile& ini, const char* section)
{
    // A vector rather than a map, so that comparing two sections also compares the order of their
    // keys.
    std::vector<std::pair<std::string, std::string>> keys;
    for (const std::string& key : ini.ReadSection(section))
        keys.emplace_back(key, ini.ReadString(section, key, ""));
    return keys;
}

// The session's calculations on the core: the pair as page 1 takes it, the cutter of gear 2
// that the dialog lists with 25 teeth, the preliminary geometry of page 2, the check; the
// strength with both materials from the stand-in library; the durability with the endurance
// data of the material table and two regimes.
Expected Oracle()
{
    Expected e;
    // The core works on shared globals (Pair, MaterialStr, CurrentMaterial), so both resets come
    // before the first input, and later steps read what earlier ones left there. The sections
    // below must stay in this order: geometry, cutter, check, strength, durability.
    ResetGearPairData();
    ResetMaterialExchange();
    Pair.DataDir = ZALBO_DATADIR;
    Pair.CalcVariant = vcX;
    ResetInputDefaults();
    GeomInput in;
    in.Z1 = 20;
    in.Z2 = 60;
    in.MnText = "2.000";
    in.AlfDeg = 20;
    in.Ha = 1;
    in.C = 0.25;
    in.Rof = 0.38;
    in.B1 = in.B2 = 20;
    in.X1 = in.X2 = 0.3;
    in.Dr1 = in.Dr2 = 3.468;
    in.KindOfProcess_1 = "рейка";
    in.IrnIndex = irSimple;
    in.N_Sat = 1;
    // Has to come before ListCutters, which gets just two numbers as arguments and so depends on
    // the shared state for what the pair contributes to its choice.
    StoreGeomInput(in);
    for (const CutterRow& cutter : ListCutters(2, 0).Rows)
        e.CutterZo.push_back(static_cast<int>(cutter.Zo));
    // The script clicks the row with 25 teeth; here the same cutter is entered by hand. Its three
    // dimensions return at the end of the session as the strings 55.600, 1.250 and 3.360 expected
    // in the task file, so a change here needs the same change there.
    Pair.Zo2 = 25;
    Pair.Dao2 = 55.6;
    Pair.Fo2 = 1.25;
    Pair.Sno2 = 3.36;
    ApplyAccuracyNotation("7-C", 1);
    ApplyAccuracyNotation("7-C", 2);
    // EnterPage2 leaves its results in this object. The seven fields are given three decimals and
    // a zero first, and afterwards four of them, with the two accuracy notations, become the input
    // of the check.
    Page2State page2;
    for (NumEditModel* field : {&page2.XE, &page2.X_1e, &page2.X_2e, &page2.Da1_, &page2.Da2_, &page2.Da1_s,
                                &page2.Da2_s}) {
        field->SetDecimals(3);
        field->SetValue(0);
    }
    EXPECT_THAT(EnterPage2(page2), IsEmpty());
    e.Da1s = page2.Da1_s.Value();
    e.Da2s = page2.Da2_s.Value();
    const CheckResult check = CheckCalculation({"7-C", "7-C", page2.X_1e.Value(), page2.X_2e.Value(), e.Da1s, e.Da2s});
    for (const CourseLine& line : check.Lines)
        e.Lines.emplace_back(line.Text, line.Code);
    e.Failed = check.Failed;
    // Starts from an empty text, so the CalcData section holds just what WriteCalcData puts there,
    // in the order it writes the keys.
    IniFile calcData("oracle.tas", "");
    WriteCalcData(calcData);
    e.CalcData = SectionOf(calcData, "CalcData");

    // Just a name and three zeros, as in the window, where the script types the name and leaves
    // the rest to the library. The second character group ends in the Cyrillic letter Х, not a
    // Latin X; it is the byte D5 that the last check of the session looks for.
    StrengthMaterialInput own1{"40Х", 0, 0, 0};
    EXPECT_TRUE(ChooseStrengthMaterial(1, own1, own1));
    // CurrentMaterial is one shared place for the answer, so gear 1's values are copied out before
    // the call for gear 2. That call gets an empty input of its own together with gear 1's answer,
    // which matches a material field left blank in the window.
    const StrengthMaterialInput gear1{CurrentMaterial.Name, CurrentMaterial.SigmaHd, CurrentMaterial.SigmaFd,
                                      CurrentMaterial.HRC};
    EXPECT_TRUE(ChooseStrengthMaterial(2, {}, gear1));
    const StrengthMaterialInput gear2{CurrentMaterial.Name, CurrentMaterial.SigmaHd, CurrentMaterial.SigmaFd,
                                      CurrentMaterial.HRC};
    e.Materials = {gear1, gear2};
    // MaterialStr is indexed by gear number and holds UTF-8, while the host receives Windows-1251,
    // hence the conversion before the comparison.
    e.Material1 = Utf8ToCp1251(MaterialStr[1]);
    e.Material2 = Utf8ToCp1251(MaterialStr[2]);
    StrengthInputs strength;
    // The same type, load and speed that the script enters: 3, 500 and 1000. CalcStrength takes no
    // arguments, so the inputs have to be set before it and its result is read from Pair.
    strength.Typ_Gear = 3;
    strength.Mater_Gears = {{gear1.Name, gear2.Name}};
    strength.Sigma_Hd = {{gear1.SigmaHd, gear2.SigmaHd}};
    strength.Sigma_Fd = {{gear1.SigmaFd, gear2.SigmaFd}};
    strength.HRCHB = {{double(gear1.HRC), double(gear2.HRC)}};
    strength.Th = 500;
    strength.NVed = 1000;
    EXPECT_TRUE(SetStrengthInputs(strength));
    CalcStrength();
    e.Sighr = Real(Pair.Sighr, 8, 3);

    MaterialBase base;
    base.LoadMaterialBase();
    // Puts its values into Pair, from which both the field texts and the file texts below are
    // made. It runs after the strength part, as the durability window is opened after the strength
    // window.
    FillEnduranceFromMaterialBase(base);
    e.Sigma_Hlim_1 = Shown(Pair.Sigma_Hlim[1]);
    e.Sigma_Hlim_2 = Shown(Pair.Sigma_Hlim[2]);
    // Pair's arrays are read at the gear numbers 1 and 2, not from 0, so the same counter gives
    // the index and the key suffix: g = 1 yields Sigma_Hlim_1, Sh_1 and so on.
    for (std::size_t g = 1; g <= 2; ++g) {
        const std::string n = "_" + std::to_string(g);
        e.Endurance["Sigma_Hlim" + n] = Real(Pair.Sigma_Hlim[g], 9, 3);
        e.Endurance["Sigma_Flim" + n] = Real(Pair.Sigma_Flim[g], 9, 3);
        e.Endurance["Sh" + n] = Real(Pair.Sh[g], 9, 3);
        e.Endurance["Sf" + n] = Real(Pair.Sf[g], 9, 3);
        e.Endurance["Mf" + n] = Real(Pair.Mf[g], 9, 3);
    }
    Pair.Base_Res = 10000;
    // Each row holds the two loads, the speed and the share of cycles, the same numbers that the
    // script types into the grid. CalcResource then writes its results into this table, whose rows
    // count from 1.
    RegimeTable regimes = Regimes({{400, 400, 1000, 50}, {600, 600, 1200, 20}});
    EXPECT_TRUE(ResourceDataComplete(regimes));
    CalcResource(regimes);
    for (int r = 1; r <= regimes.RowCount(); ++r)
        e.RegimeSighr.push_back(Real(*regimes.Row(r)[SIGHR], 12, 3));
    return e;
}

// ---- the scripted user's hands ----

QWidget* Focus() { return QApplication::focusWidget(); }

// Each character to the control that has the focus, as a keyboard sends it.
void Keys(const QString& text)
{
    // The focus is asked for anew at each character, since a keystroke can move it: when a grid
    // cell opens an editor on the 4 of "400", the two zeros have to go to that editor. Handling
    // the pending events after each character lets such a change take effect first. With no
    // focused widget the character is dropped.
    for (const QChar c : text) {
        if (QWidget* w = Focus())
            TypeChar(w, c);
        QApplication::processEvents();
    }
}

void Key(Qt::Key key)
{
    if (QWidget* w = Focus())
        QTest::keyClick(w, key);
    QApplication::processEvents();
}

// The tool-bar button of an item.
void ClickItem(QWidget& window, const char* name)
{
    // Clicks what a user would click instead of triggering the action, so an item whose button is
    // hidden fails the test. An action can also belong to menus, which the cast filters out, and
    // the return after the first visible button keeps the item from running twice.
    QAction* item = Control<QAction>(window, name);
    if (!item)
        return;
    for (QObject* o : item->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(o); button && button->isVisible()) {
            Click(button);
            return;
        }
    ADD_FAILURE() << "no button shows " << name;
}

void ClickTab(QWidget& window, const char* pages, int index)
{
    // The index counts from 0, so 1 is page 2 and 2 is page 3.
    if (auto* tabs = Control<QTabWidget>(window, pages))
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

void ClickCell(QTableView& grid, int row, int column)
{
    // visualRect answers in the coordinates of the viewport, so the click goes there and not to
    // the grid itself. The cell has to be scrolled into view for its centre to be hit.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, column)).center());
}

// A menu item reached through the window's menu bar.
void ClickMenuItem(QWidget& window, const char* menu, const char* item)
{
    auto* bar = window.findChild<QMenuBar*>();
    QMenu* m = Control<QMenu>(window, menu);
    QAction* a = Control<QAction>(window, item);
    if (!bar || !m || !a)
        return;
    // The item is clicked in two stages, as with a mouse: first the menu's title in the bar, then,
    // once the popup is exposed, the item inside it. The wait matters because the item's rectangle
    // belongs to the popup that is shown.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
    if (!QTest::qWaitForWindowExposed(m, 1000))
        ADD_FAILURE() << "the menu " << menu << " did not open";
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
}

std::string TextOf(QWidget& window, const char* name)
{
    auto* edit = Control<QLineEdit>(window, name);
    // A field that is not found reads as empty text.
    return edit ? edit->text().toStdString() : std::string();
}

bool Enabled(QWidget& window, const char* name)
{
    // Takes either kind of name: an action such as miWrite is tried first, then a widget such as
    // btnStrCalc. When neither is there, the answer is false.
    if (auto* item = window.findChild<QAction*>(QString::fromLatin1(name)))
        return item->isEnabled();
    auto* w = Control<QWidget>(window, name);
    return w && w->isEnabled();
}

// A file dialog answered with a whole file name, typed into its name box.
void AnswerFileDialog(QWidget& dialog, const std::string& name)
{
    // This is the object name of the line edit in Qt's own file dialog, so the helper depends on
    // that dialog being used and not the one of the desktop.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) {
        ADD_FAILURE() << "no file name box";
        return;
    }
    edit->setFocus();
    // The dialog may already propose a name; with all of it selected, the typed name replaces it
    // instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(name));
    QTest::keyClick(edit, Qt::Key_Return);
}

// A top-level file dialog is shown.
QWidget* ShownFileDialog()
{
    // Recognised by its type, not by an object name, so the one function serves the save dialogs
    // of the reports and of the data file.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QFileDialog*>(w) && w->isVisible())
            return w;
    return nullptr;
}

ScriptedUser& OnFileDialog(ScriptedUser& user, std::string step, std::string name)
{
    // The step runs long after this function has returned, so the name is captured by value. The
    // dialog is looked up again in the action because the condition hands no widget over.
    return user.Step(std::move(step), [] { return ShownFileDialog() != nullptr; },
                     [name] {
                         if (QWidget* d = ShownFileDialog())
                             AnswerFileDialog(*d, name);
                     });
}

// A report preview saved into `file` (through its own save command and file dialog), then closed
// with Esc.
void SaveAndCloseReport(ScriptedUser& user, const std::string& what, const std::string& file)
{
    // These calls just queue three steps; the report file exists after the module's call has run
    // them. The preview stays visible beneath the file dialog, so the last step also waits until
    // that dialog has gone, or its Esc would come while the save is still open.
    user.OnWindow("the " + what + " preview", "frSCalcReport", [](QWidget& preview) { ClickItem(preview, "SaveReport"); });
    OnFileDialog(user, "the " + what + " report saved", file);
    user.Step("the " + what + " preview closed", [] { return ShownWindow("frSCalcReport") && !ShownFileDialog(); },
              [] {
                  if (QWidget* preview = ShownWindow("frSCalcReport"))
                      QTest::keyClick(preview, Qt::Key_Escape);
              });
}

std::vector<std::string> ReportCells(const std::string& file)
{
    std::vector<std::string> cells;
    for (const ReportPage& page : LoadPreparedReport(file).Pages)
        for (const ReportLine& line : page.Lines)
            cells.insert(cells.end(), line.Cells.begin(), line.Cells.end());
    return cells;
}

std::string FileText(const std::string& name)
{
    std::string bytes;
    // 1 << 20 is a limit of 1,048,576 bytes. Any outcome but Done is recorded as a failure with
    // the file's name, and the caller goes on with the bytes it got.
    EXPECT_EQ(ReadWholeFile(name, 1 << 20, bytes), WholeFileRead::Done) << name;
    return bytes;
}

// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    // A directory iterator promises no order, and the callers compare the whole list.
    std::sort(files.begin(), files.end());
    return files;
}

// What breaks the text rules of a task file: a line not ended by CR LF, a blank on either side
// of "=", a quoted value; one entry a faulty line.
std::vector<std::string> TextFaults(const std::string& bytes)
{
    std::vector<std::string> faults;
    std::size_t from = 0;
    // Walks from one CR LF to the next. In "Z1=20\r\nZ2= 60\r\n" the first line ends at 5, so the
    // second starts at 7; it is "Z2= 60" with the sign at 2 and a blank after it, one fault. Then
    // from is 15, the size of the text, and nothing is left over.
    for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; from = end + 2, end = bytes.find("\r\n", from)) {
        const std::string line = bytes.substr(from, end - from);
        const std::size_t eq = line.find('=');
        // The text was split at the pairs, so a CR or LF still inside a line stands alone.
        if (line.find_first_of("\r\n") != std::string::npos)
            faults.push_back("a lone CR or LF: " + line);
        else if (line.starts_with("["))
            continue;
        else if (eq == std::string::npos || eq == 0)
            faults.push_back("no key: " + line);
        else if (line[eq - 1] == ' ' || (eq + 1 < line.size() && line[eq + 1] == ' '))
            faults.push_back("a blank beside \"=\": " + line);
        else if (eq + 1 < line.size() && (line[eq + 1] == '"' || line[eq + 1] == '\''))
            faults.push_back("a quoted value: " + line);
    }
    // Whatever follows the last CR LF is a line without its end; a file that ends properly, or an
    // empty one, has nothing there.
    if (from != bytes.size())
        faults.push_back("no CR LF at the end: " + bytes.substr(from));
    return faults;
}

// The section lines of a task file, in file order.
std::vector<std::string> SectionsOf(const std::string& bytes)
{
    std::vector<std::string> sections;
    for (const std::string& line : SplitLines(bytes))
        if (line.starts_with("["))
            sections.push_back(line);
    return sections;
}

// What the script saw, looked at after the call.
struct Seen {
    std::vector<int> CutterZo;
    std::vector<std::pair<std::string, int>> Lines;
    // Kept as a copy because the strength and durability calculations rewrite the file later in
    // the same call.
    std::string AfterCheck;                // the task file right after the check calculation
    std::vector<std::string> FilesAfterCheck; // the files in T then
    QColor ListColor;
    std::string Da1s, Da2s;
    std::string RecommendedDr;
    std::string Mn;
    std::string Sigma_Hd_1, Sigma_Hd_2;
    std::array<std::array<std::string, 4>, 2> MaterialFields; // name, stresses, hardness of each gear
    std::string AfterStrength;
    // Starts false, so a session in which the preview was not reached does not count as a success;
    // the preview step sets it to true before it looks at the rows.
    bool SectionRowsBlue = false;
    std::vector<std::string> PreviewRows;
};

// Uses two folders: T holds the task file and its copy, and its list of files is compared exactly,
// twice. Reports, the file written by the second call and whatever uses TEMP go to Elsewhere, so
// that they cannot disturb that list. Both tests run the same session, with and without subject
// lines.
class HostSession : public testing::Test {
protected:
    void SetUp() override { setenv("TEMP", Elsewhere.Path("").c_str(), 1); }
    void TearDown() override { unsetenv("TEMP"); }

    // The whole session; the lines of `subject`, when there are any, typed on page 3 of the
    // geometry window before page 2 is entered.
    void Run(const std::vector<std::string>& subject);

    TempFolder T{"zalbo_session"};
    TempFolder Elsewhere{"zalbo_session_reports"};
};

TEST_F(HostSession, FromGeometryToReports) { Run({}); }

TEST_F(HostSession, FromGeometryToReportsWithTwoSubjectLines) { Run({"Привод лебедки", "второй вал"}); }

// Works in four parts: the core computes the expected values, the steps are queued, one call of
// the module plays them, and the results are checked; a second call then reads the task back. The
// step lambdas run inside module.PelloxRun_ZalboCalc, not where they are written, so what they
// capture by reference, such as seen, has to outlive that call.
void HostSession::Run(const std::vector<std::string>& subject)
{
    std::string memoText; // as the memo shows the subject
    std::vector<std::pair<std::string, std::string>> subjectKeys;
    for (const std::string& line : subject) {
        // Line feeds go between the lines, none after the last, as toPlainText returns them.
        memoText += (memoText.empty() ? "" : "\n") + line;
        // The number is taken before the pair is added: with no keys yet the first line becomes
        // S1, the next one S2. Without a subject the list stays empty, which later stands for a
        // section with no keys.
        subjectKeys.emplace_back("S" + std::to_string(subjectKeys.size() + 1), line);
    }
    const Expected expected = Oracle();
    const std::string task = T.Path("pair.zalbo_dat");
    const std::string copy = T.Path("copy.zalbo_dat");
    const std::string geomReport = Elsewhere.Path("geometry.frp");
    const std::string strengthReport = Elsewhere.Path("strength.frp");
    const std::string resourceReport = Elsewhere.Path("durability.frp");
    Seen seen;

    ScriptedUser user(StepTimeout);
    // 1, 2: the main window; the geometry button opens the geometry window at once.
    user.OnWindow("1. the main window", "MainForm", [](QWidget& main) {
        EXPECT_EQ(main.windowTitle().toStdString(), "Расчеты цилиндрической зубчатой передачи внутреннего зацепления");
        // The task file named to the host does not exist yet, so there is no calculated geometry
        // that strength, durability or a saved data file could build on. Step 10 expects
        // btnStrCalc and miWrite to be enabled.
        EXPECT_FALSE(Enabled(main, "btnStrCalc"));
        EXPECT_FALSE(Enabled(main, "btnTimeCalc"));
        EXPECT_FALSE(Enabled(main, "miWrite"));
        Click(Control<QPushButton>(main, "btnGeomCalc"));
    });
    // 3. Page 1.
    user.OnWindow("3. page 1 of the geometry window", "FormGeom", [&seen](QWidget& g) {
        EXPECT_EQ(Focus(), Control<QWidget>(g, "edtZ1"));
        EXPECT_EQ(Control<QComboBox>(g, "cbKindOfProcess_2")->currentText().toStdString(), "долбяк");
        EXPECT_TRUE(Control<QWidget>(g, "sbChoiceHollow2")->isVisible()) << "gear 2's cutter can be chosen";
        for (const auto& [field, text] : std::vector<std::pair<const char*, QString>>{
                 {"edtZ1", "20"}, {"edtZ2", "60"}, {"edtB1", "20"}, {"edtB2", "20"}, {"edtX_1", "0.3"}, {"edtX_2", "0.3"}})
            TypeOver(Control<QWidget>(g, field), text);
        // Read and not typed: the session takes the module that the window offers, and the check
        // after the call expects it to be 2.000, the value the core was given.
        seen.Mn = Control<QComboBox>(g, "cbMn")->currentText().toStdString();
        auto* irn = Control<QComboBox>(g, "cbIrn");
        irn->setFocus();
        // Moves the choice by keyboard to the first entry. The loop relies on each Up lowering the
        // index by at least one.
        while (irn->currentIndex() > 0)
            QTest::keyClick(irn, Qt::Key_Up);
        EXPECT_EQ(irn->currentText().toStdString(), "Обычная");
        // This tab is the gate of the script: it is locked here, and step 6 waits for it to open
        // after both rollers and the cutter have been chosen.
        EXPECT_FALSE(Control<QTabWidget>(g, "pcMain")->isTabEnabled(1)) << "no rollers and no cutter yet";
        Click(Control<QWidget>(g, "sbCalcDr1"));
    });
    // 4. The rollers.
    const auto roller = [&seen](QWidget& d) {
        // Used for both gears, so RecommendedDr ends up with the text of the second dialog. The
        // row that is current on opening is accepted with Return; it shows 3,468 with a comma,
        // while the edit fields and the task file use a point.
        seen.RecommendedDr = Control<QLabel>(d, "lblRecomDr")->text().toStdString();
        auto* grid = Control<QTableView>(d, "DBGridDiam");
        EXPECT_EQ(grid->currentIndex().data().toString().toStdString(), "3,468");
        QTest::keyClick(grid, Qt::Key_Return);
    };
    // Being visible is not enough, because the geometry window stays visible behind a roller
    // dialog that blocks its input. Requiring it to be the active modal widget means that the
    // dialog has closed and a click will arrive.
    const auto geometryAlone = [] {
        QWidget* g = ShownWindow("FormGeom");
        return g && QApplication::activeModalWidget() == g;
    };
    user.OnWindow("4. the roller of gear 1", "dlgChoiceDr", roller);
    user.Step("4. the roller button of gear 2", geometryAlone,
              [] { Click(Control<QWidget>(*ShownWindow("FormGeom"), "sbCalcDr2")); });
    user.OnWindow("4. the roller of gear 2", "dlgChoiceDr", roller);
    user.Step("5. the cutter button", geometryAlone,
              [] { Click(Control<QWidget>(*ShownWindow("FormGeom"), "sbChoiceHollow2")); });
    // 5. The cutter of gear 2.
    user.OnWindow("5. the cutter dialog", "FormChoiceHollow", [&seen](QWidget& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Выбор долбяка");
        EXPECT_EQ(Control<QLabel>(d, "lblMn")->text().toStdString(), "Модуль - 2 мм");
        auto* grid = Control<QTableView>(d, "rdgHollow");
        // All rows are noted before one is chosen, since the list as a whole, order included, is
        // compared with what ListCutters gave.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            seen.CutterZo.push_back(grid->model()->index(r, 0).data().toString().toInt());
        bool found = false;
        // The row is found by its tooth count, so the click does not depend on where the cutter
        // stands in the list. Stopping at the first match keeps the selection on one row.
        for (int r = 0; r < grid->model()->rowCount() && !found; ++r)
            if (grid->model()->index(r, 0).data().toString() == "25") {
                ClickCell(*grid, r, 0);
                found = true;
            }
        EXPECT_TRUE(found) << "a cutter with 25 teeth";
        Click(Control<QPushButton>(d, "btnOk"));
    });
    // 6, 7. Page 2 and the check calculation.
    user.Step(
        "6. the tab of page 2", [] {
            // The dialog closing and the tab becoming enabled are separate events; the step needs
            // both before it can click the tab.
            QWidget* g = ShownWindow("FormGeom");
            return g && !ShownWindow("FormChoiceHollow") && Control<QTabWidget>(*g, "pcMain")->isTabEnabled(1);
        },
        [&seen, task, folder = T.Dir(), subject] {
            QWidget& g = *ShownWindow("FormGeom");
            EXPECT_EQ(TextOf(g, "viewZo2"), "25");
            if (!subject.empty()) {
                ClickTab(g, "pcMain", 2);
                QWidget* memo = Control<QWidget>(g, "memoSubjectCalc");
                memo->setFocus();
                for (std::size_t i = 0; i < subject.size(); ++i) {
                    // Return is pressed between lines but not after the last one; a trailing
                    // Return would give the memo an empty line that memoText does not have.
                    if (i > 0)
                        QTest::keyClick(memo, Qt::Key_Return);
                    for (const QChar c : QString::fromStdString(subject[i]))
                        TypeChar(memo, c);
                }
            }
            ClickTab(g, "pcMain", 1);
            EXPECT_EQ(Control<QTabWidget>(g, "pcMain")->currentIndex(), 1);
            // Taken on entering the page, before the calculation, because the core's values also
            // come from EnterPage2 and not from the check.
            seen.Da1s = TextOf(g, "edtDa1_s");
            seen.Da2s = TextOf(g, "edtDa2_s");
            EXPECT_FALSE(Control<QWidget>(g, "edtXE")->isVisible());
            EXPECT_FALSE(Control<QWidget>(g, "vgPanelX")->isVisible());
            EXPECT_EQ(TextOf(g, "EditGearStep_1"), "7-C");
            EXPECT_EQ(TextOf(g, "EditGearStep_2"), "7-C");
            ClickItem(g, "siCalc");
            // Read straight after the click, so the calculation must have written the file by the
            // time the click returns. The folder is listed at the same moment, which would reveal
            // a temporary file left by the write.
            seen.AfterCheck = FileText(task);
            seen.FilesAfterCheck = FilesIn(folder);
            auto* list = Control<QListWidget>(g, "lbxCourseCalc");
            // The item's text is what the user reads; its UserRole data is the code that the core
            // attaches to the line, where 0 means all in order.
            for (int i = 0; i < list->count(); ++i)
                seen.Lines.emplace_back(list->item(i)->text().toStdString(), list->item(i)->data(Qt::UserRole).toInt());
            seen.ListColor = list->palette().color(QPalette::Text);
            EXPECT_TRUE(Enabled(g, "siViewResult"));
            EXPECT_TRUE(Enabled(g, "siCalcOk"));
            ClickItem(g, "siViewResult");
        });
    // 8. The geometry report.
    SaveAndCloseReport(user, "geometry", geomReport);
    // 9. Back to the main window.
    user.Step("9. back to the main window", [] { return ShownWindow("FormGeom") && !ShownWindow("frSCalcReport"); },
              [] { ClickItem(*ShownWindow("FormGeom"), "siGoMain"); });
    user.Step("10. the strength button", [] { return ShownWindow("MainForm") && !ShownWindow("FormGeom"); },
              [] {
                  QWidget& main = *ShownWindow("MainForm");
                  EXPECT_TRUE(Enabled(main, "btnStrCalc"));
                  EXPECT_TRUE(Enabled(main, "miWrite"));
                  Click(Control<QPushButton>(main, "btnStrCalc"));
              });
    // 10. The strength window and its scheme dialog.
    user.OnWindow("10. the strength window", "FormStrength", [](QWidget& s) {
        // Disabled while the inputs are incomplete; the next step but one expects it enabled once
        // scheme, materials, load and speed are in.
        EXPECT_FALSE(Enabled(s, "siCalc"));
        Click(Control<QWidget>(s, "sbTypGear_Answer"));
    });
    user.OnWindow("10. the scheme dialog", "dlgChoiceTypGear", [](QWidget& d) {
        Click(Control<QWidget>(d, "Label3"));
        EXPECT_EQ(Control<QSpinBox>(d, "edtTypGear")->value(), 3);
        Click(Control<QPushButton>(d, "btnOk"));
    });
    user.Step("10. the materials and the load", [] { return ShownWindow("FormStrength") && !ShownWindow("dlgChoiceTypGear"); },
              [&seen] {
                  QWidget& s = *ShownWindow("FormStrength");
                  EXPECT_EQ(TextOf(s, "edtTypGear"), "3");
                  const auto fields = [&s](const char* gear) {
                      // Joins a field name and a gear suffix, so "edtSigmaHd" and "_1" read
                      // edtSigmaHd_1. The four texts come in the order in which they are later
                      // compared: name, two stresses, hardness.
                      const auto text = [&s, gear](const std::string& field) { return TextOf(s, (field + gear).c_str()); };
                      return std::array<std::string, 4>{text("edtMaterial"), text("edtSigmaHd"), text("edtSigmaFd"),
                                                         text("edtHRCHB")};
                  };
                  TypeOver(Control<QWidget>(s, "edtMaterial_1"), QStringLiteral("40Х"));
                  Click(Control<QWidget>(s, "sbMaterial_1_Answer"));
                  seen.MaterialFields[0] = fields("_1");
                  EXPECT_EQ(TextOf(s, "edtMaterial_2"), "");
                  // Pressed with gear 2's name still empty, so the library has to choose a
                  // material to go with gear 1's. Oracle makes the same request with an empty
                  // input.
                  Click(Control<QWidget>(s, "sbMaterial_2_Answer"));
                  seen.MaterialFields[1] = fields("_2");
                  TypeOver(Control<QWidget>(s, "edtTh"), QStringLiteral("500"));
                  TypeOver(Control<QWidget>(s, "edtNved"), QStringLiteral("1000"));
                  EXPECT_TRUE(Enabled(s, "siCalc"));
                  ClickItem(s, "siCalc");
              });
    // 11. The strength calculation rewrote the task file before its report is shown.
    user.Step("11. the task file after the strength calculation", [] { return ShownWindow("frSCalcReport") != nullptr; },
              [&seen, task] { seen.AfterStrength = Cp1251ToUtf8(FileText(task)); });
    SaveAndCloseReport(user, "strength", strengthReport);
    user.Step("11. back from strength", [] { return ShownWindow("FormStrength") && !ShownWindow("frSCalcReport"); },
              [] { ClickItem(*ShownWindow("FormStrength"), "siGoMain"); });
    user.Step("12. the durability button", [] { return ShownWindow("MainForm") && !ShownWindow("FormStrength"); },
              [] {
                  QWidget& main = *ShownWindow("MainForm");
                  EXPECT_TRUE(Enabled(main, "btnTimeCalc"));
                  Click(Control<QPushButton>(main, "btnTimeCalc"));
              });
    // 12, 13. The durability window and its regimes.
    user.OnWindow("12. the durability window", "FormResource", [&seen](QWidget& r) {
        // Read before anything is typed, as these two values have to be there when the window
        // opens.
        seen.Sigma_Hd_1 = TextOf(r, "edtSigmaHd_1");
        seen.Sigma_Hd_2 = TextOf(r, "edtSigmaHd_2");
        TypeOver(Control<QWidget>(r, "edtBase_Res"), QStringLiteral("10000"));
        EXPECT_EQ(Control<QComboBox>(r, "cbMeasur_Res")->currentText().toStdString(), "час");
        ClickTab(r, "pcMain", 1);
        auto* grid = Control<QTableView>(r, "DBGridEH");
        grid->setFocus();
        // Insert starts a row and Tab moves to the next cell. The second number is not typed: the
        // cell is expected to have copied the first, and Tab passes over it. Nothing follows the
        // fourth number, so the next Insert, or the click on siCalc2 after the last row, has to
        // complete that entry.
        for (const auto& regime : {std::array<const char*, 4>{"400", "400", "1000", "50"}, {"600", "600", "1200", "20"}}) {
            Key(Qt::Key_Insert);
            Keys(QString::fromLatin1(regime[0]));
            Key(Qt::Key_Tab);
            EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 1).data().toString().toStdString(), regime[1])
                << "the bending load takes the contact load";
            Key(Qt::Key_Tab);
            Keys(QString::fromLatin1(regime[2]));
            Key(Qt::Key_Tab);
            Keys(QString::fromLatin1(regime[3]));
        }
        EXPECT_TRUE(Enabled(r, "siCalc2"));
        // ClickItem needs a visible button, and with the regimes page in front that is siCalc2,
        // later siGoMain2. The sample test stays on the page the window opens with and uses siCalc
        // and siGoMain.
        ClickItem(r, "siCalc2");
    });
    // 14. The durability report.
    SaveAndCloseReport(user, "durability", resourceReport);
    user.Step("14. back from durability", [] { return ShownWindow("FormResource") && !ShownWindow("frSCalcReport"); },
              [] { ClickItem(*ShownWindow("FormResource"), "siGoMain2"); });
    // 15. The task written to a data file and previewed.
    user.Step("15. Исходные данные › Запись", [] { return ShownWindow("MainForm") && !ShownWindow("FormResource"); },
              [] { ClickMenuItem(*ShownWindow("MainForm"), "N1", "miWrite"); });
    OnFileDialog(user, "15. the save dialog", copy);
    user.Step("15. Исходные данные › Чтение", [] { return ShownWindow("MainForm") && !ShownFileDialog(); },
              [] { ClickMenuItem(*ShownWindow("MainForm"), "N1", "miRead"); });
    user.OnWindow("15. the preview of the copy", "FormReadData", [&seen, copy](QWidget& d) {
        EXPECT_EQ(TextOf(d, "FilenameEdit"), copy);
        auto* grid = Control<QTableView>(d, "dbgBase");
        QAbstractItemModel* rows = grid->model();
        // The colour is judged from the painted picture, not from the model, so the check covers
        // what the user sees.
        const QImage picture = grid->viewport()->grab().toImage();
        seen.SectionRowsBlue = true;
        for (int r = 0; r < rows->rowCount(); ++r) {
            seen.PreviewRows.push_back(rows->index(r, 0).data().toString().toStdString());
            // The text of every row is collected first; the colour is then examined just for rows
            // whose UserRole data is 0. The current row is left out, as its highlight can change
            // the colours, and so is a row scrolled out of the picture, whose rectangle is empty.
            if (rows->index(r, 0).data(Qt::UserRole).toInt() != 0 || r == grid->currentIndex().row())
                continue;
            const QRect cell = grid->visualRect(rows->index(r, 0)).intersected(picture.rect());
            if (cell.isEmpty())
                continue;
            bool blue = false;
            for (int y = cell.top(); y <= cell.bottom() && !blue; ++y)
                for (int x = cell.left(); x <= cell.right() && !blue; ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    // One strongly blue pixel in the cell is enough: (0, 0, 255) counts, while
                    // white fails on its red and green and black fails on its blue.
                    blue = c.blue() > 180 && c.red() < 90 && c.green() < 90;
                }
            // A single row without blue turns the flag false for good.
            seen.SectionRowsBlue = seen.SectionRowsBlue && blue;
        }
        Click(Control<QPushButton>(d, "btnCancel"));
    });
    // 16. Alt+X ends the call.
    user.Step("16. Alt+X", [] { return ShownWindow("MainForm") && !ShownWindow("FormReadData"); },
              [] { PressKey(*ShownWindow("MainForm"), Qt::Key_X, Qt::AltModifier); });

    // Stays loaded until Run ends, because the second call uses it too and the material strings
    // are read through pointers that the module set.
    HostModule module;
    HostBuffers host(task);
    // Has to come before the call, which does not return until the main window is closed: the
    // script that closes it must already be started or waiting for the application object.
    Install(user);
    const std::uint8_t result = module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2);
    const double residentMegabytes = ResidentMegabytes();
    RecordProperty("ResidentMegabytes", std::to_string(residentMegabytes));
    // Stops here because the checks below depend on reports and files that a script cut short
    // would not have made.
    ASSERT_TRUE(user.Finished()) << "the scenario ended early";

    // What the host gets.
    EXPECT_EQ(result, 1);
    // The host's buffer is both input and possible output; after a session on this task it still
    // has to name the same file.
    EXPECT_EQ(std::string(host.FileName.data()), task);
    EXPECT_EQ(std::string(host.Material1), expected.Material1);
    EXPECT_EQ(std::string(host.Material2), expected.Material2);

    // What the windows showed.
    EXPECT_EQ(seen.Mn, "2.000");
    EXPECT_EQ(seen.CutterZo, expected.CutterZo) << "the module-2 cutters of gear_b03 that suit 60 teeth";
    EXPECT_THAT(seen.CutterZo, testing::Contains(25));
    // The check calculation wrote the results and, called from the host, the whole task into one
    // new file, with no temporary file of the write left beside it; the subject right after
    // CalcData.
    std::vector<std::string> afterCheck{"[CalcData]", "[IniData]", "[IniStrengthData]", "[IniResourceData]"};
    if (!subject.empty())
        afterCheck.insert(afterCheck.begin() + 1, "[SubjectCalc]");
    EXPECT_EQ(SectionsOf(seen.AfterCheck), afterCheck);
    EXPECT_EQ(seen.FilesAfterCheck, std::vector<std::string>{"pair.zalbo_dat"});
    EXPECT_EQ(seen.RecommendedDr, "Рекомендуемое значение - 3,468");
    EXPECT_EQ(seen.Da1s, Shown(expected.Da1s));
    EXPECT_EQ(seen.Da2s, Shown(expected.Da2s));
    EXPECT_EQ(seen.Lines, expected.Lines);
    EXPECT_EQ(seen.ListColor, expected.Failed ? QColor(255, 0, 0) : QColor(0, 0, 0));
    // A check that passed leaves exactly one line, with any text and the code 0.
    if (!expected.Failed) {
        EXPECT_THAT(seen.Lines, ElementsAre(testing::Pair(testing::_, 0)));
    }
    for (const std::string& cell : ReportCells(geomReport))
        EXPECT_THAT(cell, Not(HasSubstr("["))) << "a variable the geometry report did not fill";
    // The loop above would also pass on a report without cells, so their presence is checked
    // separately.
    EXPECT_THAT(ReportCells(geomReport), Not(IsEmpty()));
    EXPECT_THAT(ReportCells(strengthReport), testing::Contains(HasSubstr(expected.Sighr)));
    for (const std::string& sighr : expected.RegimeSighr)
        EXPECT_THAT(ReportCells(resourceReport), testing::Contains(HasSubstr(sighr))) << sighr;
    // The comparison below sets the window against the same core code, which would agree even on a
    // wrong or empty answer; these two lines tie it to a known name and to one that is not blank.
    EXPECT_EQ(expected.Materials[0].Name, "40Х");
    EXPECT_FALSE(expected.Materials[1].Name.empty());
    for (std::size_t g = 0; g < 2; ++g) {
        const StrengthMaterialInput& m = expected.Materials[g];
        EXPECT_EQ(seen.MaterialFields[g],
                  (std::array<std::string, 4>{m.Name, Shown(m.SigmaHd), Shown(m.SigmaFd), std::to_string(m.HRC)}))
            << "the library's answer for gear " << g + 1;
    }
    EXPECT_EQ(seen.Sigma_Hd_1, expected.Sigma_Hlim_1) << "the durability window's silent fill";
    EXPECT_EQ(seen.Sigma_Hd_2, expected.Sigma_Hlim_2);
    // The line ends on both sides make each of these match a whole line, so neither a longer key
    // ending in Th nor a value with more digits can satisfy it.
    EXPECT_THAT(seen.AfterStrength, HasSubstr("\r\nTyp_Gear=3\r\n"));
    EXPECT_THAT(seen.AfterStrength, HasSubstr("\r\nTh=500.000\r\n"));
    EXPECT_THAT(seen.AfterStrength, HasSubstr("\r\nNVed=1000.000\r\n"));
    EXPECT_TRUE(seen.SectionRowsBlue);
    // The calculated results are left out of the preview, and the input section appears under a
    // Russian title instead of its name in the file.
    EXPECT_THAT(seen.PreviewRows, Not(testing::Contains(HasSubstr("CalcData"))));
    EXPECT_THAT(seen.PreviewRows, testing::Contains("[---Исходные данные для проектного расчета---]"));
    for (const std::string& line : subject)
        EXPECT_THAT(seen.PreviewRows, testing::Contains(line)) << "a subject line without its key";

    // What the task file holds.
    EXPECT_EQ(FilesIn(T.Dir()), (std::vector<std::string>{"copy.zalbo_dat", "pair.zalbo_dat"}));
    // These bytes serve twice: they are parsed and checked here, and after the second call the
    // file has to equal them.
    const std::string bytes = FileText(task);
    EXPECT_THAT(TextFaults(bytes), IsEmpty());
    const IniFile ini(task, bytes);
    // The later writes erased the subject and the regimes and wrote them anew at the end; with
    // no subject there is no section of it.
    EXPECT_EQ(bytes.find("[CalcData]"), 0u);
    std::vector<std::string> sections{"[CalcData]", "[IniData]", "[IniStrengthData]", "[IniResourceData]",
                                      "[IniRegimeData]"};
    if (!subject.empty())
        sections.insert(sections.end() - 1, "[SubjectCalc]");
    EXPECT_EQ(SectionsOf(bytes), sections);
    EXPECT_EQ(SectionOf(ini, "SubjectCalc"), subjectKeys);
    EXPECT_EQ(SectionOf(ini, "CalcData"), expected.CalcData);
    // The default tells a key that is absent from one with an empty value; the table below uses it
    // to require that Zo1 and Aw are not written.
    const auto key = [&ini](const char* section, const char* name) { return ini.ReadString(section, name, "(none)"); };
    // Compared as text, so the number of decimals of each key is checked as well: the 0.3 typed
    // into a field has to be stored as 0.30000, and the angle of 20 as 20.000000.
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"VariantCalc", "vcX"}, {"Z1", "20"}, {"Z2", "60"}, {"Mn", "2.000"}, {"Betn", "0.000000"},
             {"Alfn", "20.000000"}, {"X1", "0.30000"}, {"X2", "0.30000"}, {"Dr1", "3.468"}, {"Dr2", "3.468"},
             {"KindOfProcess_1", "kpRack"}, {"KindOfProcess_2", "kpGearShaperCutter"}, {"Zo2", "25"},
             {"Dao2", "55.600"}, {"Fo2", "1.250"}, {"Sno2", "3.360"}, {"Zo1", "(none)"}, {"Aw", "(none)"}})
        EXPECT_EQ(key("IniData", name), value) << name;
    EXPECT_EQ(key("IniData", "Da1"), Real(expected.Da1s, 8, 3));
    EXPECT_EQ(key("IniData", "Da2"), Real(expected.Da2s, 8, 3));
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"Typ_Gear", "3"}, {"Th", "500.000"}, {"NVed", "1000.000"}, {"Mater_Gears_1", "40Х"}})
        EXPECT_EQ(key("IniStrengthData", name), value) << name;
    // The materials as the library gave them.
    for (std::size_t g = 1; g <= 2; ++g) {
        // The array of expected materials starts at 0, the suffixes in the file at 1, so
        // Mater_Gears_1 is compared with Materials[0].
        const StrengthMaterialInput& m = expected.Materials[g - 1];
        const std::string n = "_" + std::to_string(g);
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"Mater_Gears" + n, m.Name}, {"Sigma_Hd" + n, Real(m.SigmaHd, 9, 3)},
                 {"Sigma_Fd" + n, Real(m.SigmaFd, 9, 3)}, {"HRCHB" + n, std::to_string(m.HRC)}})
            EXPECT_EQ(key("IniStrengthData", name.c_str()), value) << name;
    }
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"Base_Res", "10000.00"}, {"Measur_Res", "час"}, {"Irn", "irSimple"}, {"N_Sat", "1"}, {"QuanRegime", "2"}})
        EXPECT_EQ(key("IniResourceData", name), value) << name;
    for (const auto& [name, value] : expected.Endurance)
        EXPECT_EQ(key("IniResourceData", name.c_str()), value) << name;
    // The whole section is compared, in order, so an extra key or a third regime would fail as
    // well. The suffix is the row number, and Th_i repeats the load that the grid copied from
    // Th_k.
    EXPECT_EQ(SectionOf(ini, "IniRegimeData"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Th_k_1", "400.000"}, {"Th_i_1", "400.000"}, {"Nved_1", "1000.000"}, {"QuanCycle_1", "50.000"},
                  {"Th_k_2", "600.000"}, {"Th_i_2", "600.000"}, {"Nved_2", "1200.000"}, {"QuanCycle_2", "20.000"}}));

    // Read back by a second call: the geometry fields as they were; the strength and durability
    // inputs and the regime rows, which the strength button (off after a read) does not show
    // without a new calculation, as "Запись" writes them into a data file elsewhere; nothing
    // written into the task file when the call closes without a calculation.
    const std::string readBack = Elsewhere.Path("read-back.zalbo_dat");
    ScriptedUser again(StepTimeout);
    again.OnWindow("the main window of the second call", "MainForm",
                   [](QWidget& main) { Click(Control<QPushButton>(main, "btnGeomCalc")); });
    again.OnWindow("the geometry window of the second call", "FormGeom", [memoText](QWidget& g) {
        EXPECT_EQ(Control<QPlainTextEdit>(g, "memoSubjectCalc")->toPlainText().toStdString(), memoText);
        // Covers the values that were chosen in dialogs as well as the typed ones: the two rollers
        // and the cutter's tooth count also have to come back from the file.
        for (const auto& [field, text] : std::vector<std::pair<const char*, const char*>>{
                 {"edtZ1", "20"}, {"edtZ2", "60"}, {"edtB1", "20"}, {"edtB2", "20"}, {"edtX_1", "0.3"},
                 {"edtX_2", "0.3"}, {"edtDr1", "3.468"}, {"edtDr2", "3.468"}, {"viewZo2", "25"}})
            EXPECT_EQ(TextOf(g, field), text) << field;
        for (const auto& [combo, text] : std::vector<std::pair<const char*, const char*>>{
                 {"cbMn", "2.000"}, {"cbKindOfProcess_1", "рейка"}, {"cbKindOfProcess_2", "долбяк"}, {"cbIrn", "Обычная"}})
            EXPECT_EQ(Control<QComboBox>(g, combo)->currentText().toStdString(), text) << combo;
        // Open at once this time, since rollers and cutter came with the file and nothing has to
        // be chosen again.
        EXPECT_TRUE(Control<QTabWidget>(g, "pcMain")->isTabEnabled(1));
        g.close(); // its close box
    });
    again.Step("the second call's Запись", [] { return ShownWindow("MainForm") && !ShownWindow("FormGeom"); },
               [] { ClickMenuItem(*ShownWindow("MainForm"), "N1", "miWrite"); });
    OnFileDialog(again, "the second call's save dialog", readBack);
    again.Step("the second call ended", [] { return ShownWindow("MainForm") && !ShownFileDialog(); },
               [] { PressKey(*ShownWindow("MainForm"), Qt::Key_X, Qt::AltModifier); });
    // Works whether or not the application object of the first call still exists: the script is
    // started now or parked for the next one.
    Install(again);
    // The result is 0 where the first call gave 1: windows were opened and a data file was saved,
    // but no calculation ran.
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 0);
    EXPECT_TRUE(again.Finished());
    EXPECT_EQ(FileText(task), bytes) << "byte-identical";
    const IniFile read(readBack, FileText(readBack));
    // CalcData is not in the list, since it holds results and this call calculated nothing. The
    // other sections must match the first file in keys, values and order.
    for (const char* section : {"SubjectCalc", "IniData", "IniStrengthData", "IniResourceData", "IniRegimeData"})
        EXPECT_EQ(SectionOf(read, section), SectionOf(ini, section)) << section;
    // D5 is the Cyrillic Х in Windows-1251. The escape ends at "#" because that is not a
    // hexadecimal digit; a letter from A to F there would be read as part of it.
    EXPECT_THAT(host.Material1, testing::StartsWith("40\xD5#")) << "composed from the strength inputs read";
}

// The cells of the first line of a saved report whose label starts with `label`.
std::vector<std::string> ReportLineCells(const std::string& file, const std::string& label)
{
    // Compares the start of the first cell, so a label may be followed by more text, and returns
    // the first match over all pages. Without a match a failure is recorded and the result is
    // empty, so callers check the size before they index it.
    for (const ReportPage& page : LoadPreparedReport(file).Pages)
        for (const ReportLine& line : page.Lines)
            if (!line.Cells.empty() && line.Cells.front().starts_with(label))
                return line.Cells;
    ADD_FAILURE() << "no line \"" << label << "\" in " << file;
    return {};
}

// The numbers of a report line's two gear columns.
std::array<double, 2> GearValues(const std::string& file, const std::string& label)
{
    const std::vector<std::string> cells = ReportLineCells(file, label);
    // Cell 0 is the label and the gears' numbers stand in cells 2 and 3. A shorter line gives two
    // zeros, which lie below every limit the sample is held to.
    if (cells.size() < 4)
        return {0, 0};
    return {std::stod(cells[2]), std::stod(cells[3])};
}

struct SampleCase {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores.
    const char* name;
    std::vector<std::pair<std::string, std::string>> replaced; // lines of the sample and what stands there instead
    // True when all safety factors and lives have to meet their limits, false when at least one
    // has to miss.
    bool passes;
};

class SampleTask : public testing::TestWithParam<SampleCase> {
protected:
    void SetUp() override { setenv("TEMP", T.Path("").c_str(), 1); }
    void TearDown() override { unsetenv("TEMP"); }

    TempFolder T{"zalbo_sample"};
};

// The shipped sample task read by the host's call and taken through the three calculations with
// its own inputs, as a newcomer's first run takes it: the geometry checked, then the strength and
// the durability, each report saved. The sample is a sound design: every strength safety factor
// (permissible over acting stress) is at least 1 and every life is above the base life. The same
// pair under the loads the sample once had fails both.
TEST_P(SampleTask, ThroughTheThreeCalculations)
{
    const SampleCase& c = GetParam();
    std::string sample = FileText(ZALBO_DATADIR "sample.zalbo_dat");
    for (const auto& [line, instead] : c.replaced) {
        // The search includes the line ends on both sides, so "Th=27.000" cannot match inside a
        // longer line. Adding 2 skips the leading CR LF: the 9 characters of the old line give way
        // to the 10 of "Th=500.000" and both line ends stay. A line that the sample does not
        // contain stops the test, so it cannot run with its loads unchanged.
        const std::size_t at = sample.find("\r\n" + line + "\r\n");
        ASSERT_NE(at, std::string::npos) << line;
        sample.replace(at + 2, line.size(), instead);
    }
    // The calculations write into the task file, so the test works on its own copy and leaves the
    // shipped sample as it is.
    const std::string task = T.Write("sample.zalbo_dat", sample);
    const std::string strengthReport = T.Path("strength.frp"), resourceReport = T.Path("durability.frp");

    ScriptedUser user(StepTimeout);
    user.OnWindow("the main window", "MainForm", [](QWidget& main) { Click(Control<QPushButton>(main, "btnGeomCalc")); });
    user.OnWindow("the geometry checked", "FormGeom", [](QWidget& g) {
        // Page 2 has to be in front before ClickItem can find a visible siCalc button.
        ClickTab(g, "pcMain", 1);
        ClickItem(g, "siCalc");
        auto* list = Control<QListWidget>(g, "lbxCourseCalc");
        // An ASSERT in a lambda leaves just the lambda. The window would then stay open, the next
        // step would not see it close, and the check of Finished() after the call would report the
        // stop.
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 0) << "all in order";
        ClickItem(g, "siGoMain");
    });
    user.Step("the strength button", [] { return ShownWindow("MainForm") && !ShownWindow("FormGeom"); },
              [] { Click(Control<QPushButton>(*ShownWindow("MainForm"), "btnStrCalc")); });
    // Nothing is typed here or in the durability window; the calculation has to find its complete
    // inputs in what was read from the file.
    user.OnWindow("the strength calculation", "FormStrength", [](QWidget& s) { ClickItem(s, "siCalc"); });
    SaveAndCloseReport(user, "strength", strengthReport);
    user.Step("back from strength", [] { return ShownWindow("FormStrength") && !ShownWindow("frSCalcReport"); },
              [] { ClickItem(*ShownWindow("FormStrength"), "siGoMain"); });
    user.Step("the durability button", [] { return ShownWindow("MainForm") && !ShownWindow("FormStrength"); },
              [] { Click(Control<QPushButton>(*ShownWindow("MainForm"), "btnTimeCalc")); });
    user.OnWindow("the durability calculation", "FormResource", [](QWidget& r) { ClickItem(r, "siCalc"); });
    SaveAndCloseReport(user, "durability", resourceReport);
    user.Step("back from durability", [] { return ShownWindow("FormResource") && !ShownWindow("frSCalcReport"); },
              [] { ClickItem(*ShownWindow("FormResource"), "siGoMain"); });
    user.Step("the call ended", [] { return ShownWindow("MainForm") && !ShownWindow("FormResource"); },
              [] { PressKey(*ShownWindow("MainForm"), Qt::Key_X, Qt::AltModifier); });

    HostModule module;
    HostBuffers host(task);
    Install(user);
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 1);
    ASSERT_TRUE(user.Finished()) << "the scenario ended early";

    std::vector<std::pair<std::string, double>> factors, lives;
    for (const char* label : {"Запас по контактным напряжениям", "Запас по напряжениям изгиба"}) {
        // Element 0 is the pinion and element 1 the wheel, so two labels give four factors, and
        // the next loop four lives in the same way. The joined names are used for the recorded
        // properties and for the failure messages.
        const std::array<double, 2> v = GearValues(strengthReport, label);
        factors.emplace_back(std::string(label) + ", шестерня", v[0]);
        factors.emplace_back(std::string(label) + ", колесо", v[1]);
    }
    for (const char* label : {"Ресурс по контактной выносливости", "Ресурс по выносливости при изгибе"}) {
        const std::array<double, 2> v = GearValues(resourceReport, label);
        lives.emplace_back(std::string(label) + ", шестерня", v[0]);
        lives.emplace_back(std::string(label) + ", колесо", v[1]);
    }
    const std::vector<std::string> base = ReportLineCells(resourceReport, "Базовый ресурс");
    // Guards the read of base[2] below, as a report without this line gives an empty list.
    ASSERT_GE(base.size(), 3u);
    const double baseLife = std::stod(base[2]);
    EXPECT_EQ(baseLife, 10000);
    bool sound = true;
    for (const auto& [what, factor] : factors) {
        RecordProperty(what, std::to_string(factor));
        // Single values are asserted just for the sound design. For the overloaded one it is
        // enough that some value misses its limit, which the flag collects and the last line
        // compares with the expectation.
        if (c.passes) {
            EXPECT_GE(factor, 1) << what;
        }
        sound = sound && factor >= 1;
    }
    for (const auto& [what, life] : lives) {
        RecordProperty(what, std::to_string(life));
        if (c.passes) {
            EXPECT_GT(life, baseLife) << what;
        }
        // The limits differ at the edge: a factor of exactly 1 is accepted, a life of exactly
        // 10000 is not.
        sound = sound && life > baseLife;
    }
    EXPECT_EQ(sound, c.passes);
}

// The first case runs the sample unchanged. The second raises the strength load from 27 to 500,
// the regime loads from 27 to 400 and from 15 to 600, and the first regime's share of cycles from
// 5 to 50. The old values have to match the sample's lines to the character, so a change to that
// file needs the same change here.
INSTANTIATE_TEST_SUITE_P(
    ShippedAndOverloaded, SampleTask,
    testing::Values(SampleCase{"Shipped", {}, true},
                    SampleCase{"Overloaded",
                               {{"Th=27.000", "Th=500.000"}, {"Th_k_1=27.000", "Th_k_1=400.000"},
                                {"Th_i_1=27.000", "Th_i_1=400.000"}, {"QuanCycle_1=5.000", "QuanCycle_1=50.000"},
                                {"Th_k_2=15.000", "Th_k_2=600.000"}, {"Th_i_2=15.000", "Th_i_2=600.000"}},
                               false}),
    [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

} // namespace
