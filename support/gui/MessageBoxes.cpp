/*
 * Turns a request into an answer. MsgBox and WarningDlg fill in a request and pass it to
 * ShowMessageBox, which gives it to the installed handler or, without one, builds a Qt box with
 * MakeMessageBox and runs it through ExecModal. The caller gets IDOK, IDYES or IDNO in either
 * case, as long as the handler keeps to these values.
 */
#include "support/gui/MessageBoxes.h"

#include "support/core/MsgCaption.h"
#include "support/core/StrUtils.h"
#include "support/core/brvTranslator.h"
#include "support/gui/ExecModal.h"
#include "support/gui/Placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

// Centred on the screen once its size is known, which is after its own show handling.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        CenterWindowOnScreen(*this);
    }
};

// The platform's buttons with their words in the module's language.
struct ButtonWord {
    QMessageBox::StandardButton Button;
    const char* Word;
};
constexpr ButtonWord ButtonWords[] = {
    {QMessageBox::Ok, "ОК"}, {QMessageBox::Yes, "Да"}, {QMessageBox::No, "Нет"}, {QMessageBox::Cancel, "Отмена"}};

QMessageBox::Icon BoxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Stop: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    // Both share Qt's warning icon.
    case MsgIcon::Warning:
    case MsgIcon::Exclamation: break;
    }
    return QMessageBox::Warning;
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& box)
{
    // An open modal dialog comes first, so that the box belongs to the dialog waiting for the
    // answer. With no active window either, the box has no owner.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    std::unique_ptr<QMessageBox> b = box.Centred ? std::make_unique<CentredMessageBox>(owner)
                                                 : std::make_unique<QMessageBox>(owner);
    b->setWindowTitle(QString::fromStdString(box.Caption));
    b->setIcon(BoxIcon(box.Icon));
    // Plain text: a "<" in a file name or a message is no markup.
    b->setTextFormat(Qt::PlainText);
    b->setText(QString::fromStdString(ReplaceStr(box.Text, "\r\n", "\n")));
    if (box.Buttons == MsgButtons::YesNo) {
        b->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter answers Yes unless the user moves to the other button.
        b->setDefaultButton(QMessageBox::Yes);
    } else {
        b->setStandardButtons(QMessageBox::Ok);
    }
    // The table covers more buttons than one box has; button() gives null for those left out.
    for (const ButtonWord& word : ButtonWords)
        if (QAbstractButton* button = b->button(word.Button))
            button->setText(QString::fromStdString(Translate(word.Word)));
    return b;
}

int ShowMessageBox(const MessageBoxRequest& box)
{
    // The handler is asked before any widget is made, so it needs no window.
    if (Handler())
        return Handler()(box);
    const std::unique_ptr<QMessageBox> b = MakeMessageBox(box);
    ExecModal(*b);
    if (box.Buttons == MsgButtons::Ok)
        return IDOK;
    // The clicked button decides, not the result of ExecModal. Whatever is not a click on Yes
    // gives IDNO, also when a runner ends the box without a click.
    return b->clickedButton() == b->button(QMessageBox::Yes) ? IDYES : IDNO;
}

int MsgBox(std::string_view text, MsgIcon icon)
{
    return ShowMessageBox({MsgCaption, std::string(text), icon, MsgButtons::Ok, false});
}

int WarningDlg(std::string_view text)
{
    return ShowMessageBox({WarningCaption, std::string(text), MsgIcon::Warning, MsgButtons::Ok, false});
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }
