#pragma once
// What the tests of the geometry window share: a window shown offscreen over a fake main
// window, typing into its fields with key events, choosing list items and pages as a user does,
// and a complete spur pair typed into page 1.

#include "calc/gui/DT_Geom.h"

#include "calc/core/GearPairData.h"
#include "support/core/brvTranslator.h"
#include "tests/TempFolder.h"
#include "tests/gui/FakeTaskShell.h"
#include "tests/gui/GuiApp.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

class GeomFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override
    {
        FreeDictionary();
        ResetGearPairData();
        Pair.DataDir = ZALBO_DATADIR;
        Pair.CalcVariant = vcX;
        Pair.Irn = irSimple;
        Shell.FTaskFile = Folder.Path("task.tas");
    }
    void TearDown() override
    {
        W.reset();
        FreeDictionary();
    }

    // A new window for the variant, shown and active, as the main window shows it.
    TFormGeom& Open(std::uint8_t variant = vcX)
    {
        Pair.CalcVariant = variant;
        W = std::make_unique<TFormGeom>(Shell);
        W->show();
        W->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(W.get()));
        return *W;
    }

    // The field's whole text replaced by typing `text`, key by key.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }
    static void Type(QComboBox* combo, const QString& text) { Type(combo->lineEdit(), text); }

    // The item chosen with the arrow keys, as a user does (the list's handler runs).
    static void Choose(QComboBox* combo, int index)
    {
        combo->setFocus();
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
    }

    // A click on the page's tab.
    void ClickPage(QWidget* page)
    {
        QTabBar* tabs = W->pcMain->tabBar();
        const int index = W->pcMain->indexOf(page);
        ASSERT_TRUE(W->pcMain->isTabVisible(index));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    bool Page2Shown() const { return W->pcMain->isTabVisible(1) && W->pcMain->isTabEnabled(1); }
    QWidget* ActivePage() const { return W->pcMain->currentWidget(); }

    // The cutter of gear 2 (25 teeth, tip 55.6) as the task file reader sets it.
    void SetCutter2()
    {
        Pair.Zo2 = 25;
        Pair.Dao2 = 55.6;
        Pair.Fo2 = 1.25;
        Pair.Sno2 = 3.36;
        W->viewZo2->setValue(25);
    }

    // Page 1 of a simple spur pair 20/60, module 2, face widths 20, rollers 3.468, gear 2 cut by
    // the 25-tooth cutter; row 9 by the variant: X 0.3/0.3, Aw 40.5, or Da 45.2/118.
    void TypeSpurPair()
    {
        TFormGeom& w = *W;
        Choose(w.cbIrn, irSimple);
        Type(w.edtZ1, "20");
        Type(w.edtZ2, "60");
        Type(w.cbMn, "2.000");
        Type(w.edtB1, "20");
        Type(w.edtB2, "20");
        switch (Pair.CalcVariant) {
        case vcAw: Type(w.edtAw, "40.5"); break;
        case vcX:
            Type(w.edtX_1, "0.3");
            Type(w.edtX_2, "0.3");
            break;
        case vcDa:
            Type(w.edtDa_1, "45.2");
            Type(w.edtDa_2, "118");
            break;
        }
        Type(w.edtDr1, "3.468");
        Type(w.edtDr2, "3.468");
        SetCutter2();
    }

    static constexpr double Deg = std::numbers::pi / 180;

    TempFolder Folder{"zalbo_geom"};
    FakeTaskShell Shell;
    std::unique_ptr<TFormGeom> W;
};
