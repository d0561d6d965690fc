#pragma once
// The durability window as the main window opens it, for its tests: a fake main window, the
// material dialog over the shipped material table, and the worked pair of the strength and
// durability tests with its strength factors. The grid is driven with keys as a user drives it:
// each key goes to the cell's editor when one is open, else to the grid.

#include "tests/calc/WorkedPair.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "calc/core/Strength.h"
#include "calc/gui/DT_ChoiceMaterial.h"
#include "calc/gui/DT_Resource.h"
#include "tests/gui/FakeTaskShell.h"
#include "tests/gui/GuiApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

class ResourceWindow : public ::testing::Test {
public:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        SetWorkedPair();
        CalcStrength();
        SetDurabilityInputs();
        Pair.DataDir = ZALBO_DATADIR;
        Pair.CalcStage = 2;
        ResetMaterialExchange();
        Shell.FFromHost = false;
    }

    // The material dialog and the window made as the shell makes them, the window shown.
    void Open()
    {
        if (!Materials)
            Materials = std::make_unique<TdlgChoiceMaterial>();
        if (!W)
            W = std::make_unique<TFormResource>(Shell, *Materials);
        W->show();
        W->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
    }

    // A regime after the window's, shown as the task file reader shows the regimes it read.
    void Regime(std::optional<double> thk, std::optional<double> thi, std::optional<double> nved,
                std::optional<double> cycles)
    {
        RegimeTable regimes = W->Regimes();
        ASSERT_TRUE(regimes.Append());
        RegimeRow& row = regimes.Row(regimes.RowCount());
        row[TH_K] = thk, row[TH_I] = thi, row[NVED] = nved, row[QUANCYCLE] = cycles;
        W->ShowRegimes(regimes);
        ASSERT_EQ(W->Regimes().RowCount(), regimes.RowCount());
    }

    // The grid on its page, the current cell at `row` (from 1) and `column`.
    void OnCell(int row, int column)
    {
        W->pcMain->setCurrentWidget(W->tsRegime);
        W->DBGridEH->setFocus();
        W->DBGridEH->setCurrentIndex(W->mdBase->index(row - 1, column));
    }

    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(W->DBGridEH->indexWidget(W->DBGridEH->currentIndex())); }
    QWidget* KeyTarget() const
    {
        QWidget* editor = Editor();
        return editor ? editor : W->DBGridEH;
    }
    // Each key with what it leaves queued (the grid commits an Enter after the key).
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClicks(KeyTarget(), QString(c));
            QApplication::processEvents();
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(KeyTarget(), key, modifiers);
        QApplication::processEvents();
    }
    void Click(QAction* item, QToolBar* bar) { QTest::mouseClick(bar->widgetForAction(item), Qt::LeftButton); }

    std::optional<double> Cell(int row, RegimeField field) const { return W->Regimes().Row(row)[field]; }
    QModelIndex Current() const { return W->DBGridEH->currentIndex(); }

    FakeTaskShell Shell;
    std::unique_ptr<TdlgChoiceMaterial> Materials;
    std::unique_ptr<TFormResource> W;
};
