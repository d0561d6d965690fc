// Enter and Esc on the choice dialogs of the calculation windows, as the user gives them: Enter
// presses the button that has the focus, and the default button only where no button has it;
// Esc cancels every dialog that can be cancelled, and the variant dialog, which cannot, stays.

#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "calc/gui/DT_ChoiceDr.h"
#include "calc/gui/DT_ChoiceHollow.h"
#include "calc/gui/DT_ChoiceHollowSlant.h"
#include "calc/gui/DT_ChoiceMaterial.h"
#include "calc/gui/DT_TypeGear.h"
#include "calc/gui/DT_VarCalc.h"
#include "tests/calc/CutterTables.h"
#include "tests/calc_gui/ChoiceDialogs.h"
#include "tests/gui/GuiApp.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every test starts from the same gear pair, 20 and 60 teeth at module 2, and clears the shared
// data again afterwards. The dialogs work on globals, so without both resets a choice made in one
// test would reach the next.
class DialogKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override
    {
        // The resets come before the assignments, since they would otherwise wipe the values set
        // here.
        ResetGearPairData();
        ResetMaterialExchange();
        Pair.DataDir = ZALBO_DATADIR;
        Pair.Z1 = 20;
        Pair.Z2 = 60;
        Pair.Mn = 2;
    }
    void TearDown() override
    {
        ResetGearPairData();
        ResetMaterialExchange();
    }
};

// How a dialog ended, or that it did not.
std::string Outcome(int result, bool stayed)
{
    // Asked first, because a dialog left open is then closed by the helper, and its result would
    // read as "cancelled" although the key did nothing.
    if (stayed)
        return "stays open";
    return result == QDialog::Accepted ? "OK" : "cancelled";
}

// Runs the dialog; the widgets named get the focus one after the other, as Tab or a click gives
// it, and the last of them the key. A dialog the key leaves open is closed by its close box.
std::string PressOn(QDialog& dialog, const std::vector<const char*>& focus, Qt::Key key)
{
    bool stayed = false;
    const int result = RunDialog(dialog, [&](QDialog& shown) {
        shown.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
        // With an empty focus list the key goes to the dialog itself.
        QWidget* target = &shown;
        for (const char* name : focus) {
            target = shown.findChild<QWidget*>(QString::fromUtf8(name));
            // A wrong widget name must still close the dialog, or its modal run would not end. The
            // row fails through the recorded failure, even if it expects "cancelled".
            if (!target) {
                ADD_FAILURE() << "no " << name;
                shown.close();
                return;
            }
            target->setFocus(Qt::TabFocusReason);
            // The key is sent straight to the target, so a widget that refused the focus would go
            // unnoticed without this check.
            EXPECT_EQ(QApplication::focusWidget(), target) << name;
        }
        QTest::keyClick(target, key);
        // Events still queued by the key are handled before the visibility is read, so a dialog
        // that is just closing does not count as staying open.
        QApplication::processEvents();
        stayed = shown.isVisible();
        if (stayed)
            shown.close();
    });
    return Outcome(result, stayed);
}

// Holds a factory instead of a dialog: the constants below are initialised before the application
// object exists, and Qt allows no widget before that. It also gives each row a fresh dialog, with
// no focus or default button left from the row before.
struct Dialog {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
};

const Dialog Variant{"variant", [] { return std::make_unique<TFormVariantCalc>(); }};
const Dialog SpurCutter{"spur cutter", [] {
                            // The angle is written when the factory runs, ahead of the
                            // constructor. Both cutter factories set their own, so the order of
                            // the rows does not matter.
                            Pair.Betn = 0;
                            auto d = std::make_unique<TFormChoiceHollow>();
                            d->FGear = 1;
                            return std::unique_ptr<QDialog>(std::move(d));
                        }};
const Dialog HelicalCutter{"helical cutter", [] {
                               Pair.Betn = Radians(15, 0, 0);
                               auto d = std::make_unique<TFormChoiceHollowSlant>();
                               d->FGear = 1;
                               return std::unique_ptr<QDialog>(std::move(d));
                           }};
const Dialog Roller{"roller and ball", [] { return std::make_unique<TdlgChoiceDr>(); }};
const Dialog Scheme{"scheme", [] { return std::make_unique<TdlgChoiceTypGear>(); }};
const Dialog Material{"material", [] { return std::make_unique<TdlgChoiceMaterial>(); }};

TEST_F(DialogKeys, EnterPressesTheFocusedButtonAndElseTheDefaultOne)
{
    struct Case {
        const Dialog& dialog;
        std::vector<const char*> focus;
        const char* outcome;
        // The default -1 skips the check of the variant, for dialogs that do not choose one.
        int variant = -1; // the variant dialog's choice
    };
    // Rows with two names move the focus off a button again: after "btnCancel" then "rdgHollow",
    // Enter must give "OK", so the cancel button may not remain the default once it has lost the
    // focus.
    const Case cases[] = {
        {Variant, {"btnVarX"}, "OK", vcX},
        {Variant, {"btnVarAw"}, "OK", vcAw},
        {Variant, {"btnVarDa"}, "OK", vcDa},
        {SpurCutter, {"rdgHollow"}, "OK"},
        {SpurCutter, {"btnOk"}, "OK"},
        {SpurCutter, {"btnCancel"}, "cancelled"},
        {SpurCutter, {"btnCancel", "rdgHollow"}, "OK"},
        {HelicalCutter, {"rdgHollow"}, "OK"},
        {HelicalCutter, {"btnOk"}, "OK"},
        {HelicalCutter, {"btnCancel"}, "cancelled"},
        {Roller, {"DBGridDiam"}, "OK"},
        {Scheme, {"edtTypGear"}, "OK"},
        {Scheme, {"btnOk"}, "OK"},
        {Scheme, {"btnCancel"}, "cancelled"},
        {Scheme, {"btnCancel", "edtTypGear"}, "OK"},
        {Material, {"DBGridEH1"}, "OK"},
        {Material, {"btnOk"}, "OK"},
        {Material, {"btnCancel"}, "cancelled"},
        {Material, {"btnCancel", "DBGridEH1"}, "OK"},
    };
    for (const Case& c : cases) {
        // Overwrites the choice of the row before, which could otherwise pass for this row's.
        Pair.CalcVariant = 7;
        const std::unique_ptr<QDialog> d = c.dialog.make();
        std::string where;
        for (const char* name : c.focus)
            where += std::string(where.empty() ? "" : " then ") + name;
        EXPECT_EQ(PressOn(*d, c.focus, Qt::Key_Return), c.outcome) << c.dialog.name << ", Enter on " << where;
        if (c.variant >= 0) {
            EXPECT_EQ(Pair.CalcVariant, c.variant) << where;
        }
    }
}

// Cancelling leaves what the caller takes as it was: the material row is not copied.
TEST_F(DialogKeys, EnterOnCancelOfTheMaterialDialogCopiesNoRow)
{
    MaterialMode = 0;
    CurrentMaterial.Name = "прежний";
    TdlgChoiceMaterial d;
    // The same dialog object runs twice. The second run, ended with OK, shows that the name does
    // change when a row is taken, so the unchanged name after cancelling means something.
    EXPECT_EQ(PressOn(d, {"btnCancel"}, Qt::Key_Return), "cancelled");
    EXPECT_EQ(CurrentMaterial.Name, "прежний");
    EXPECT_EQ(PressOn(d, {"btnOk"}, Qt::Key_Return), "OK");
    EXPECT_NE(CurrentMaterial.Name, "прежний");
}

TEST_F(DialogKeys, EscCancelsEveryDialogThatHasACancelButton)
{
    struct Case {
        const Dialog& dialog;
        const char* focus;
        const char* outcome;
    };
    const Case cases[] = {
        {Variant, "btnVarAw", "stays open"},       {SpurCutter, "rdgHollow", "cancelled"},
        {SpurCutter, "btnOk", "cancelled"},        {HelicalCutter, "btnCancel", "cancelled"},
        {Roller, "DBGridDiam", "cancelled"},       {Scheme, "edtTypGear", "cancelled"},
        {Scheme, "btnOk", "cancelled"},            {Material, "DBGridEH1", "cancelled"},
        {Material, "btnOk", "cancelled"},
    };
    for (const Case& c : cases) {
        // Differs from the focused btnVarAw, so an Esc that pressed the focused button would show
        // as a changed variant.
        Pair.CalcVariant = vcDa;
        const std::unique_ptr<QDialog> d = c.dialog.make();
        EXPECT_EQ(PressOn(*d, {c.focus}, Qt::Key_Escape), c.outcome) << c.dialog.name << ", Esc on " << c.focus;
        EXPECT_EQ(Pair.CalcVariant, vcDa) << c.dialog.name;
    }
}

// The way a user takes to «Отмена»: Tab from where the dialog opens, then Enter.
TEST_F(DialogKeys, TabToCancelAndEnterCancels)
{
    for (const Dialog* dialog : {&SpurCutter, &HelicalCutter, &Scheme, &Material}) {
        const std::unique_ptr<QDialog> d = dialog->make();
        std::vector<std::string> path;
        bool stayed = false;
        const int result = RunDialog(*d, [&](QDialog& shown) {
            shown.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            // At most four Tabs, so a dialog whose cancel button cannot be reached ends the loop
            // instead of hanging the test. The focus is asked for anew each time because Tab moves
            // it.
            for (int tabs = 0; tabs < 4 && QApplication::focusWidget() &&
                               QApplication::focusWidget()->objectName() != QLatin1String("btnCancel");
                 ++tabs) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                path.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
            }
            // Enter goes to wherever the Tabs ended, even if that is another widget; the check of
            // the path below tells the two apart.
            if (QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            stayed = shown.isVisible();
            if (stayed)
                shown.close();
        });
        std::string tabbed;
        for (const std::string& name : path)
            tabbed += " " + name;
        EXPECT_EQ(Outcome(result, stayed), "cancelled") << dialog->name << ", Tab to" << tabbed;
        // The path must hold at least one Tab and end on the cancel button. A dialog that opens
        // with the focus already there fails, as its path is empty.
        EXPECT_FALSE(path.empty() || path.back() != "btnCancel") << dialog->name << ", Tab to" << tabbed;
    }
}

} // namespace
