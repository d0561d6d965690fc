// Paste into the subject memo of each calculation window on a real X server. With the clipboard
// empty, as it is after login, Qt 6.4 itself ends the process on a paste into a text control; the
// memos take nothing then and stay as they were. Each paste into an empty clipboard runs in a
// child process, so that a crash fails its case instead of ending the program. Text that another
// program holds on the clipboard or the primary selection is pasted as usual.

#include "calc/core/GearPairData.h"
#include "tests/gui/GuiApp.h"
#include "tests/shell_gui/ModuleWindowsTest.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr const char* Subject = "Редуктор привода";

struct Paste {
    const char* Name;
    QClipboard::Mode Source;
    std::function<void(QPlainTextEdit&)> Do;
};

const Paste Pastes[] = {
    {"Ctrl+V", QClipboard::Clipboard,
     [](QPlainTextEdit& memo) { QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", QClipboard::Clipboard,
     [](QPlainTextEdit& memo) { QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"middle click", QClipboard::Selection,
     [](QPlainTextEdit& memo) { QTest::mouseClick(memo.viewport(), Qt::MiddleButton, {}, QPoint(4, 4)); }},
};

class SubjectMemos : public ModuleWindowsTest {
protected:
    // The window shown on its subject page, the memo holding the subject and focused.
    template <class Window>
    static QPlainTextEdit& ShownMemo(Window& window)
    {
        window.show();
        window.pcMain->setCurrentWidget(window.tsSubjectCalc);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.memoSubjectCalc->setPlainText(QString::fromUtf8(Subject));
        window.memoSubjectCalc->setFocus();
        return *window.memoSubjectCalc;
    }

    struct Memo {
        const char* Window;
        std::function<QPlainTextEdit&()> Show;
    };
    const Memo Memos[3] = {{"geometry", []() -> QPlainTextEdit& { return ShownMemo(*FormGeom); }},
                           {"strength", []() -> QPlainTextEdit& { return ShownMemo(*FormStrength); }},
                           {"durability", []() -> QPlainTextEdit& { return ShownMemo(*FormResource); }}};
};

bool HoldsNoFormat(QClipboard::Mode mode)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data == nullptr || data->formats().isEmpty();
}

TEST_F(SubjectMemos, APasteFromAnEmptyClipboardChangesNothing)
{
    for (const Memo& memo : Memos)
        for (const Paste& paste : Pastes) {
            SCOPED_TRACE(std::string(memo.Window) + " window, " + paste.Name);
            ASSERT_TRUE(HoldsNoFormat(paste.Source));
            EXPECT_EXIT(
                {
                    QPlainTextEdit& m = memo.Show();
                    paste.Do(m);
                    QApplication::processEvents();
                    std::_Exit(m.toPlainText() == QString::fromUtf8(Subject) ? 0 : 1);
                },
                testing::ExitedWithCode(0), "");
        }
}

// Another program holds the text, as a person copies it from elsewhere.
class ClipboardOwner {
public:
    explicit ClipboardOwner(const QString& text)
    {
        FProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--own-clipboard"), text});
        FReady = FProcess.waitForReadyRead(10000) && FProcess.readLine().trimmed() == "ready";
    }
    ~ClipboardOwner()
    {
        FProcess.kill();
        FProcess.waitForFinished();
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool Ready() const { return FReady; }

private:
    QProcess FProcess;
    bool FReady = false;
};

TEST_F(SubjectMemos, TextFromAnotherProgramIsPasted)
{
    const QString copied = QStringLiteral("Вал");
    const ClipboardOwner owner(copied);
    ASSERT_TRUE(owner.Ready());
    for (const Memo& memo : Memos)
        for (const Paste& paste : Pastes) {
            SCOPED_TRACE(std::string(memo.Window) + " window, " + paste.Name);
            QPlainTextEdit& m = memo.Show();
            paste.Do(m);
            EXPECT_EQ(m.toPlainText().remove(copied), QString::fromUtf8(Subject));
            EXPECT_TRUE(m.toPlainText().contains(copied)) << m.toPlainText().toStdString();
        }
}

} // namespace
