// The host's window owns the module's windows on a real X server: each of them, the main window
// too, carries WM_TRANSIENT_FOR naming the host's window, as another program (xprop) reads it.

#include "calc/core/GearPairData.h"
#include "shell/gui/ModuleWindows.h"
#include "shell/gui/ZalboCalc.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/ModalDrivers.h"

#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The window WM_TRANSIENT_FOR of `window` names; none when it is not set. The module writes the
// property of a window that is no dialog once the window's showing is done.
std::optional<WId> TransientFor(const QWidget& window)
{
    QCoreApplication::processEvents();
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("WM_TRANSIENT_FOR")});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0) {
        ADD_FAILURE() << "xprop failed: " << xprop.readAllStandardError().toStdString();
        return std::nullopt;
    }
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x200003", or "WM_TRANSIENT_FOR:  not found."
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return std::nullopt;
    bool ok = false;
    const WId id = out.mid(hash + 1).trimmed().toULongLong(&ok, 16);
    return ok ? std::optional<WId>(id) : std::nullopt;
}

TEST(HostWindow, OwnsTheMainWindowAndTheWindowsOfTheCall)
{
    EnsureApplication();
    ResetGearPairData();
    Pair.DataDir = ZALBO_DATADIR;
    QWidget host;
    host.setWindowTitle(QStringLiteral("HostWnd"));
    host.resize(800, 600);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const WId hostWnd = host.winId();

    std::optional<WId> main, variant, geometry;
    ModalDrivers modal;
    modal.Then([&variant](QDialog& shown) {
             EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
             variant = TransientFor(shown);
             shown.accept();
         })
        .Then([&geometry](QDialog& shown) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
            geometry = TransientFor(shown);
            shown.close();
        });
    QTimer::singleShot(0, [&main] {
        ASSERT_NE(MainForm, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(MainForm));
        main = TransientFor(*MainForm);
        MainForm->btnGeomCalc->click();
        MainForm->close();
    });
    RunZalboCalc(hostWnd);

    EXPECT_EQ(main, hostWnd);
    EXPECT_EQ(variant, hostWnd);
    EXPECT_EQ(geometry, hostWnd);
}

} // namespace
