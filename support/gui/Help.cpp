/*
 * Shows help topics in a window that belongs to the form. An event filter on the form catches F1
 * and calls ShowHelp with the form's context number; ShowHelp looks the topic up, then fills,
 * centres and raises the window. HelpWindow makes that window at the first topic found and finds
 * it again by its object name afterwards.
 */
#include "support/gui/Help.h"

#include "support/core/HelpFile.h"
#include "support/core/brvTranslator.h"
#include "support/gui/Memo.h"
#include "support/gui/MessageBoxes.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

// Read again at each request, so a new path takes effect at the next F1.
std::string HelpFile;

namespace {

constexpr const char* HelpContextProperty = "HelpContext";

// F1 that no control of the form took.
class HelpKey : public QObject {
public:
    // The form is the parent and so deletes the filter together with itself.
    explicit HelpKey(QWidget& form) : QObject(&form), FForm(form) { form.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt passes a key press up from the focused control to the form only while nobody accepts
        // it.
        if (watched == &FForm && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            // A form without the property asks for topic 0.
            ShowHelp(FForm, FForm.property(HelpContextProperty).toInt());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& FForm;
};

QDialog* HelpWindow(QWidget& form)
{
    if (auto* window = form.findChild<QDialog*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly))
        return window;
    // A dialog of its own, not modal: Esc rejects it, which hides it.
    auto* window = new QDialog(&form);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->resize(480, 360);
    auto* text = new TMemo(window);
    text->setObjectName(QStringLiteral("memoHelp"));
    text->setReadOnly(true);
    auto* close = new QPushButton(QString::fromStdString(Translate("Закрыть")), window);
    close->setObjectName(QStringLiteral("btnClose"));
    QObject::connect(close, &QPushButton::clicked, window, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    layout->addLayout(buttons);
    return window;
}

// The window's client area centred on the form's; the frame, unknown before the window is first
// shown, does not move it.
void CentreOver(QWidget& window, const QWidget& form)
{
    // Both rectangles leave out the frame. A form of 800 x 600 at (100, 100) puts a window of 480
    // x 360 at (260, 220).
    QRect area(QPoint(0, 0), window.size());
    area.moveCenter(form.geometry().center());
    window.setGeometry(area);
}

} // namespace

void InstallHelpKey(QWidget& form) { new HelpKey(form); }

void ShowHelp(QWidget& form, int context)
{
    HelpTopic topic;
    // A failed lookup returns before the window is touched, so a topic already on show stays
    // there.
    switch (FindHelpTopic(HelpFile, context, topic)) {
    case HelpLookup::NoFile:
        MsgBox(Translate("Не удается открыть файл справки") + "\r\n" + HelpFile, MsgIcon::Exclamation);
        return;
    case HelpLookup::NoTopic:
        MsgBox(Translate("В файле справки нет раздела") + " " + std::to_string(context) + "\r\n" + HelpFile,
               MsgIcon::Exclamation);
        return;
    case HelpLookup::Found: break;
    }
    QDialog* window = HelpWindow(form);
    const std::string title = Translate("Справка");
    window->setWindowTitle(QString::fromStdString(topic.Title.empty() ? title : title + " - " + topic.Title));
    // The name has to match the one given in HelpWindow, as the result is used without a test.
    window->findChild<TMemo*>(QStringLiteral("memoHelp"))->setPlainText(QString::fromStdString(topic.Text));
    CentreOver(*window, form);
    window->show();
    window->raise();
    window->activateWindow();
}
