#include "support/gui/Help.h"

#include "support/core/HelpFile.h"
#include "support/core/brvTranslator.h"
#include "support/gui/MessageBoxes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

std::string HelpFile;

namespace {

constexpr const char* HelpContextProperty = "HelpContext";

// F1 that no control of the form took.
class HelpKey : public QObject {
public:
    explicit HelpKey(QWidget& form) : QObject(&form), FForm(form) { form.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &FForm && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            ShowHelp(FForm, FForm.property(HelpContextProperty).toInt());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& FForm;
};

QWidget* HelpWindow(QWidget& form)
{
    if (auto* window = form.findChild<QWidget*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly))
        return window;
    auto* window = new QWidget(&form, Qt::Window);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->resize(480, 360);
    auto* text = new QPlainTextEdit(window);
    text->setObjectName(QStringLiteral("memoHelp"));
    text->setReadOnly(true);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    return window;
}

} // namespace

void InstallHelpKey(QWidget& form) { new HelpKey(form); }

void ShowHelp(QWidget& form, int context)
{
    HelpTopic topic;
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
    QWidget* window = HelpWindow(form);
    window->setWindowTitle(QString::fromStdString(topic.Title));
    window->findChild<QPlainTextEdit*>(QStringLiteral("memoHelp"))->setPlainText(QString::fromStdString(topic.Text));
    window->show();
    window->raise();
}
