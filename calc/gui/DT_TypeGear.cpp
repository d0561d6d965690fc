#include "calc/gui/DT_TypeGear.h"

#include <QMouseEvent>

// The slides are resources of this static library; a program that shows one must name them.
static void InitSlideResources() { Q_INIT_RESOURCE(slides); }

TdlgChoiceTypGear::TdlgChoiceTypGear(QWidget* owner) : TForm(owner)
{
    static const bool slidesRegistered = (InitSlideResources(), true);
    (void)slidesRegistered;
    StartForm(*this);

    // The click areas lie over the drawings at fixed places, so the picture keeps its size and
    // font exactly.
    DorSlide1->SetSlideName(QStringLiteral("GEAR_EXC"));
    QFont font(QStringLiteral("GOST type A"));
    font.setPixelSize(11);
    font.setItalic(true);
    DorSlide1->SetFont(font);

    FClickAreas = {{Label1, &TdlgChoiceTypGear::Label1Click}, {Label2, &TdlgChoiceTypGear::Label2Click},
                   {Label3, &TdlgChoiceTypGear::Label3Click}, {Label4, &TdlgChoiceTypGear::Label4Click},
                   {Label5, &TdlgChoiceTypGear::Label5Click}, {Label6, &TdlgChoiceTypGear::Label6Click},
                   {Label7, &TdlgChoiceTypGear::Label7Click}, {Label31, &TdlgChoiceTypGear::Label3Click},
                   {Label51, &TdlgChoiceTypGear::Label5Click}};
    for (const auto& area : FClickAreas)
        area.first->installEventFilter(this);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TdlgChoiceTypGear::eventFilter(QObject* watched, QEvent* event)
{
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if ((click || doubleClick) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const auto& [label, handler] : FClickAreas) {
            if (label != watched)
                continue;
            // A click counts where the button goes up over the area. A double click sets the
            // scheme too, whether or not a click came through before it.
            if (doubleClick || label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                (this->*handler)();
            if (doubleClick)
                Label4DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TdlgChoiceTypGear::Label1Click() { edtTypGear->setValue(1); }
void TdlgChoiceTypGear::Label2Click() { edtTypGear->setValue(2); }
void TdlgChoiceTypGear::Label3Click() { edtTypGear->setValue(3); }
void TdlgChoiceTypGear::Label4Click() { edtTypGear->setValue(4); }
void TdlgChoiceTypGear::Label5Click() { edtTypGear->setValue(5); }
void TdlgChoiceTypGear::Label6Click() { edtTypGear->setValue(6); }
void TdlgChoiceTypGear::Label7Click() { edtTypGear->setValue(7); }

void TdlgChoiceTypGear::Label4DblClick() { accept(); }
