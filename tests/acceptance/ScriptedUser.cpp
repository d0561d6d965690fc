/*
 * Steps queue up in FSteps and a timer works through them: each tick looks only at the step at
 * FNext, and once that is ready, takes the picture, moves FNext on and posts the action as a
 * separate event. FStepStart is shared by the waits and restarts whenever a step is taken, so the
 * time-out bounds one wait and not the whole script. Queue the steps, call Start, then make the
 * blocking call whose event loop drives the timer. A failure turns later ticks into closing
 * windows until the call returns.
 */
#include "ScriptedUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

ScriptedUser::ScriptedUser(std::chrono::milliseconds stepTimeout)
    : FStepTimeout(stepTimeout), FScreens(qEnvironmentVariable("ZALBO_SCREENS"))
{
    FTimer.setInterval(10);
    connect(&FTimer, &QTimer::timeout, this, &ScriptedUser::Poll);
}

ScriptedUser::~ScriptedUser()
{
    // After a failure the steps left over are expected, so only a script that had not failed
    // reports one here.
    if (!FFailed && FNext < FSteps.size())
        ADD_FAILURE() << "the call returned before the step \"" << FSteps[FNext].Name << "\"";
}

ScriptedUser& ScriptedUser::Step(std::string name, Ready ready, Act act)
{
    FSteps.push_back({std::move(name), std::move(ready), std::move(act)});
    return *this;
}

ScriptedUser& ScriptedUser::OnWindow(std::string name, const QString& window, std::function<void(QWidget&)> act)
{
    // The window is looked up again when the step acts, since the action runs from a later event
    // and the window found by the ready check may be gone by then.
    return Step(
        std::move(name), [window] { return ShownWindow(window) != nullptr; },
        [window, act = std::move(act)] {
            if (QWidget* w = ShownWindow(window))
                act(*w);
        });
}

ScriptedUser& ScriptedUser::AnswerBox(std::string name, QMessageBox::StandardButton button,
                                      std::function<void(QMessageBox&)> check)
{
    return Step(
        std::move(name), [] { return ShownBox() != nullptr; },
        [button, check = std::move(check)] {
            QMessageBox* box = ShownBox();
            if (!box)
                return;
            if (check)
                check(*box);
            QAbstractButton* b = box->button(button);
            if (!b) {
                ADD_FAILURE() << "the box \"" << box->text().toStdString() << "\" has not that button";
                box->close();
                return;
            }
            Click(b);
        });
}

void ScriptedUser::Start()
{
    FStepStart = std::chrono::steady_clock::now();
    FTimer.start();
}

void ScriptedUser::Poll()
{
    // The timer keeps running after a failure because nested modal windows have to be closed one
    // after another, over several ticks.
    if (FFailed) {
        CloseEveryWindow();
        return;
    }
    if (FNext == FSteps.size()) {
        // Every step has acted: the call should now return.
        if (std::chrono::steady_clock::now() - FStepStart > FStepTimeout)
            Fail("the call did not return after the last step");
        return;
    }
    StepData& step = FSteps[FNext];
    if (!step.IsReady()) {
        if (std::chrono::steady_clock::now() - FStepStart > FStepTimeout)
            Fail("the step \"" + step.Name + "\" timed out");
        return;
    }
    Screenshot();
    // FNext moves on before the action runs, so a tick inside a modal loop opened by that action
    // already sees the next step and does not repeat this one.
    ++FNext;
    FStepStart = std::chrono::steady_clock::now();
    // From an event of its own: an action that opens a modal window stays in it while the
    // steps after it go on.
    ++FActing;
    // FActing falls only when the action returns, so Finished() stays false while a modal window
    // opened by the last step is still up.
    QTimer::singleShot(0, this, [this, act = step.Action] {
        act();
        --FActing;
    });
}

void ScriptedUser::Fail(const std::string& why)
{
    ADD_FAILURE() << why;
    FFailed = true;
    CloseEveryWindow();
}

void ScriptedUser::Screenshot()
{
    if (FScreens.isEmpty() || !QGuiApplication::primaryScreen())
        return;
    // Numbered on through every script of the program, so that a later call's pictures follow.
    static int shots = 0;
    QDir().mkpath(FScreens);
    // The number is padded to two digits: the first picture is acceptance-01.png, the hundredth
    // acceptance-100.png.
    const QString file = QStringLiteral("%1/acceptance-%2.png").arg(FScreens).arg(++shots, 2, 10, QLatin1Char('0'));
    QGuiApplication::primaryScreen()->grabWindow(0).save(file, "PNG");
}

QWidget* ShownWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

QMessageBox* ShownBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

void CloseEveryWindow()
{
    // One modal window per call: the rest are left for the next tick.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
}

void Click(QWidget* control)
{
    if (control)
        QTest::mouseClick(control, Qt::LeftButton);
}

void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // As a person would click into the window first: a shortcut works in the active window only.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 1000))
        ADD_FAILURE() << window.objectName().toStdString() << " could not be made the active window";
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key, modifiers);
}

void TypeChar(QWidget* control, QChar c)
{
    // For example, 'a' (97) goes through keyClicks, while 'ж' (1078) is sent as an unknown key
    // carrying its text.
    if (c.unicode() < 128)
        QTest::keyClicks(control, QString(c));
    else // a key of a Cyrillic keyboard, which QTest knows by its text only
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void TypeOver(QWidget* control, const QString& text)
{
    if (!control)
        return;
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    for (const QChar c : text)
        TypeChar(control, c);
}
