#pragma once
// The scripted user of the end-to-end tests: a queue of steps that it runs against the module's
// windows as a person would, knowing nothing of the module but the names of its windows and
// controls. It finds top-level windows among QApplication::topLevelWidgets() and controls with
// findChild by name, acts with QTest key and mouse events, and answers message boxes by
// clicking their buttons.
//
// It polls every 10 ms. A step waits until it is ready (its window is shown, say) and then
// acts, from an event of its own, so that an action that opens a modal window may block while
// the later steps go on inside that window's loop. A step not ready within its time-out fails
// the test with the step's name and closes every window, so that the entry-point call returns.
// With ZALBO_SCREENS set to a folder, a picture of the screen is written there before each
// step acts (acceptance-NN.png). A call that has not returned a time-out after the last step
// has acted fails the same way.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;

class ScriptedUser : public QObject {
public:
    using Ready = std::function<bool()>;
    using Act = std::function<void()>;

    explicit ScriptedUser(std::chrono::milliseconds stepTimeout);
    ~ScriptedUser() override;

    // A step that acts once `ready` holds.
    ScriptedUser& Step(std::string name, Ready ready, Act act);
    // A step that acts on the top-level window of that object name once it is shown.
    ScriptedUser& OnWindow(std::string name, const QString& window, std::function<void(QWidget&)> act);
    // A step that clicks `button` of the message box that is shown, after `check` has looked at it.
    ScriptedUser& AnswerBox(std::string name, QMessageBox::StandardButton button,
                            std::function<void(QMessageBox&)> check = {});

    void Start();
    // Every step has acted.
    bool Finished() const { return FNext == FSteps.size() && FActing == 0; }
    bool Failed() const { return FFailed; }

private:
    struct StepData {
        std::string Name;
        Ready IsReady;
        Act Action;
    };
    void Poll();
    void Fail(const std::string& why);
    void Screenshot();

    std::vector<StepData> FSteps;
    std::size_t FNext = 0;
    int FActing = 0;
    bool FFailed = false;
    std::chrono::milliseconds FStepTimeout;
    std::chrono::steady_clock::time_point FStepStart;
    QTimer FTimer;
    QString FScreens;
};

// The shown top-level window of that object name, or null.
QWidget* ShownWindow(const QString& name);
// The control of that name in the window; fails the test when there is none.
template <class T>
T* Control(QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        ADD_FAILURE() << "no control " << name << " in " << window.objectName().toStdString();
    return control;
}
// The shown message box, or null.
QMessageBox* ShownBox();
// Closes every shown top-level window, the innermost modal one first.
void CloseEveryWindow();

void Click(QWidget* control);
// A key pressed in the window, made the active window first.
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// One character typed into the control, also one that is not ASCII.
void TypeChar(QWidget* control, QChar c);
// Selects the control's text and types `text` over it.
void TypeOver(QWidget* control, const QString& text);
