/*
 * Drives the dialog in which a gear arrangement scheme is chosen, by clicks on a picture or by a
 * number field. One table of click areas serves both the check of the form and the check of the
 * clicks. Tests that need the dialog modal queue a driver first and then call ExecModal; the
 * driver acts while the dialog is open and ends it, and what it copied into local variables is
 * checked afterwards.
 */
#include "calc/gui/DT_TypeGear.h"

#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "support/gui/ExecModal.h"
#include "support/gui/Placement.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/gui/ModalDrivers.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// One transparent label over the picture and the scheme it stands for. The label is a pointer to
// member, so the table needs no dialog to exist and is applied to a test's own one with
// d.*a.label.
struct ClickArea {
    QLabel* TdlgChoiceTypGear::*label;
    const char* name;
    QRect rect; // in Panel1
    int scheme;
};

// Nine areas for seven schemes: schemes 3 and 5 have two each, the second being Label31 and
// Label51. The rectangles do not overlap, so a point belongs to one area at most.
const ClickArea Areas[] = {
    {&TdlgChoiceTypGear::Label1, "Label1", {25, 15, 230, 123}, 1},
    {&TdlgChoiceTypGear::Label2, "Label2", {273, 14, 196, 120}, 2},
    {&TdlgChoiceTypGear::Label3, "Label3", {621, 152, 123, 97}, 3},
    {&TdlgChoiceTypGear::Label4, "Label4", {359, 224, 141, 117}, 4},
    {&TdlgChoiceTypGear::Label5, "Label5", {475, 29, 135, 187}, 5},
    {&TdlgChoiceTypGear::Label6, "Label6", {555, 282, 188, 127}, 6},
    {&TdlgChoiceTypGear::Label7, "Label7", {90, 156, 155, 98}, 7},
    {&TdlgChoiceTypGear::Label51, "Label51", {210, 260, 137, 39}, 5},
    {&TdlgChoiceTypGear::Label31, "Label31", {141, 302, 123, 90}, 3},
};

class SchemeDialog : public ::testing::Test {
protected:
    // Runs before the first fixture is built; Qt cannot create a widget, such as the dialog
    // member, without an application object.
    static void SetUpTestSuite() { EnsureApplication(); }
    // The dictionary lives outside the dialog, so one loaded by a test would otherwise still be
    // there for the next, which expects the Russian captions.
    void TearDown() override { FreeDictionary(); }

    // The control a person's mouse meets at a point of the picture (Panel1's coordinates).
    QWidget* Hit(QPoint inPanel) const { return d.Panel1->childAt(inPanel); }

    TdlgChoiceTypGear d;
};

TEST_F(SchemeDialog, ItsFormAsTheWindowDescriptionGivesIt)
{
    EXPECT_EQ(d.objectName(), "dlgChoiceTypGear");
    EXPECT_EQ(d.windowTitle(), "Варианты схем расположения передачи");
    EXPECT_EQ(d.property("HelpContext").toInt(), 132);
    EXPECT_EQ(d.size(), QSize(762, 511));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.Panel1->geometry(), QRect(4, 6, 751, 418));
    EXPECT_EQ(d.Panel1->frameShadow(), QFrame::Sunken);

    // The click areas lie over the drawings at fixed places: the picture keeps its size and font.
    EXPECT_EQ(d.DorSlide1->parentWidget(), d.Panel1);
    EXPECT_EQ(d.DorSlide1->geometry(), QRect(1, 1, 749, 416));
    EXPECT_EQ(d.DorSlide1->SlideName(), "GEAR_EXC");
    EXPECT_EQ(d.DorSlide1->Font().family(), "GOST type A");
    EXPECT_EQ(d.DorSlide1->Font().pixelSize(), 11);
    EXPECT_TRUE(d.DorSlide1->Font().italic());
    EXPECT_EQ(d.DorSlide1->FontColor(), QColor(128, 0, 0));
    EXPECT_EQ(d.DorSlide1->Margin(), 5);
    EXPECT_EQ(d.DorSlide1->ResFileName(), "");
    const SlidePicture picture = d.DorSlide1->Picture();
    EXPECT_FALSE(picture.Error);
    // A lower bound only: it catches a slide that loads without an error but comes out nearly
    // empty.
    EXPECT_GT(picture.Items.size(), 300u);

    for (const ClickArea& a : Areas) {
        QLabel* label = d.*a.label;
        EXPECT_EQ(label->objectName(), a.name);
        EXPECT_EQ(label->parentWidget(), d.Panel1) << a.name;
        EXPECT_EQ(label->geometry(), a.rect) << a.name;
        // With no text here and no filled background below, the label leaves the drawing under it
        // visible.
        EXPECT_TRUE(label->text().isEmpty()) << a.name;
        EXPECT_FALSE(label->autoFillBackground()) << a.name;
        // On top of the picture.
        EXPECT_EQ(Hit(a.rect.center()), label) << a.name;
    }

    EXPECT_EQ(d.LabelTypeGear->text(), "Вариант схемы расположения передачи");
    EXPECT_EQ(d.edtTypGear->geometry(), QRect(474, 433, 36, 21));
    // These limits are what typed numbers are brought back to in the closing test: 9 gives 7, and
    // 0 or -3 gives 1.
    EXPECT_EQ(d.edtTypGear->minimum(), 1);
    EXPECT_EQ(d.edtTypGear->maximum(), 7);
    EXPECT_EQ(d.edtTypGear->value(), 1);
    EXPECT_EQ(d.btnOk->text(), "Да");
    EXPECT_EQ(d.btnOk->geometry(), QRect(299, 475, 75, 25));
    EXPECT_TRUE(d.btnOk->isDefault());
    EXPECT_EQ(d.btnCancel->text(), "Отмена");
    EXPECT_EQ(d.btnCancel->geometry(), QRect(389, 475, 75, 25));
}

TEST_F(SchemeDialog, EachDrawingSetsItsScheme)
{
    // Shown without a modal loop, so the test can send its clicks directly and needs no driver.
    d.show();
    for (const ClickArea& a : Areas) {
        // Near a corner too, so that the whole area counts, not only its middle.
        for (const QPoint at : {a.rect.center(), a.rect.topLeft() + QPoint(2, 2), a.rect.bottomRight() - QPoint(2, 2)}) {
            // Starts from a value other than the expected one, so that a click without effect
            // cannot pass: 2 before scheme 1, 1 before the others.
            d.edtTypGear->setValue(a.scheme == 1 ? 2 : 1);
            QWidget* hit = Hit(at);
            ASSERT_NE(hit, nullptr) << a.name;
            // The click goes to whichever control lies on top at that point, in that control's own
            // coordinates. For Label7 at (90, 156) the panel point (92, 158) becomes (2, 2).
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(d.Panel1, at));
            EXPECT_EQ(d.edtTypGear->value(), a.scheme) << a.name << " at " << at.x() << ", " << at.y();
        }
    }
    // Outside every area the picture takes the click and nothing changes.
    d.edtTypGear->setValue(4);
    QTest::mouseClick(Hit({10, 400}), Qt::LeftButton, {}, {10, 400});
    EXPECT_EQ(d.edtTypGear->value(), 4);
    // A single click only chooses; the dialog stays open for further choices.
    EXPECT_TRUE(d.isVisible());
    d.hide();
}

// What the user does in the shown dialog, and what the dialog then holds and returns.
TEST_F(SchemeDialog, ClosingWithAndWithoutOk)
{
    // An action in the open dialog, then the result ExecModal must return and the number the field
    // must hold after closing.
    struct Case {
        const char* what;
        std::function<void(TdlgChoiceTypGear&)> act;
        int result, value;
    };
    const auto click = [](QLabel* label) { QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center()); };
    // Sends the key where the keyboard would: to the focused control, or to the dialog itself when
    // none has the focus.
    const auto press = [](TdlgChoiceTypGear& s, Qt::Key key) {
        QWidget* focus = s.focusWidget();
        QTest::keyClick(focus ? focus : &s, key);
    };
    const auto type = [](TdlgChoiceTypGear& s, const char* text) {
        s.edtTypGear->setFocus();
        // Selects the old number first, so that the typed text replaces it; otherwise the digits
        // would join the 1 already there.
        s.edtTypGear->selectAll();
        QTest::keyClicks(s.edtTypGear, text);
    };
    // Cancelling does not restore the number: after a click on Label2 and "Отмена" the field still
    // holds 2. Only the returned result tells a caller whether the choice counts.
    const Case cases[] = {
        {"double click", [](TdlgChoiceTypGear& s) { QTest::mouseDClick(s.Label6, Qt::LeftButton, {}, {5, 5}); },
         QDialog::Accepted, 6},
        {"click, Да", [&](TdlgChoiceTypGear& s) { click(s.Label4); QTest::mouseClick(s.btnOk, Qt::LeftButton); },
         QDialog::Accepted, 4},
        {"click, Enter", [&](TdlgChoiceTypGear& s) { click(s.Label31); press(s, Qt::Key_Return); },
         QDialog::Accepted, 3},
        {"click, Отмена", [&](TdlgChoiceTypGear& s) { click(s.Label2); QTest::mouseClick(s.btnCancel, Qt::LeftButton); },
         QDialog::Rejected, 2},
        {"click, Esc", [&](TdlgChoiceTypGear& s) { click(s.Label7); press(s, Qt::Key_Escape); },
         QDialog::Rejected, 7},
        {"close box", [](TdlgChoiceTypGear& s) { s.close(); }, QDialog::Rejected, 1},
        {"9 typed, Enter", [&](TdlgChoiceTypGear& s) { type(s, "9"); QTest::keyClick(s.edtTypGear, Qt::Key_Return); },
         QDialog::Accepted, 7},
        {"0 typed, Да", [&](TdlgChoiceTypGear& s) { type(s, "0"); QTest::mouseClick(s.btnOk, Qt::LeftButton); },
         QDialog::Accepted, 1},
        {"-3 typed, Да", [&](TdlgChoiceTypGear& s) { type(s, "-3"); QTest::mouseClick(s.btnOk, Qt::LeftButton); },
         QDialog::Accepted, 1},
        {"5 typed, Enter", [&](TdlgChoiceTypGear& s) { type(s, "5"); QTest::keyClick(s.edtTypGear, Qt::Key_Return); },
         QDialog::Accepted, 5},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, because a choice stays in the field; the close box case
        // relies on the initial 1.
        TdlgChoiceTypGear shown;
        ModalDrivers modal;
        modal.Then([&](QDialog&) { c.act(shown); });
        EXPECT_EQ(ExecModal(shown), c.result) << c.what;
        EXPECT_EQ(shown.edtTypGear->Value(), c.value) << c.what;
        EXPECT_FALSE(shown.isVisible()) << c.what;
    }
}

TEST_F(SchemeDialog, ShowingTranslatesItAfreshAndCentresIt)
{
    // The fixture's dialog already exists when the dictionary is loaded, so the new captions can
    // only come from showing it. Each line has the form "source"="target" in code page 1251.
    LoadDictionaryBytes(Utf8ToCp1251("\"Варианты схем расположения передачи\"=\"Schemes\"\r\n"
                                     "\"Отмена\"=\"Cancel\"\r\n"));
    // The same dialog is shown twice, and the second showing must give the same captions and place
    // as the first.
    for (int showing = 1; showing <= 2; ++showing) {
        QString title, caption;
        QPoint at, centre;
        ModalDrivers modal;
        modal.Then([&](QDialog& shown) {
            title = shown.windowTitle();
            caption = d.btnCancel->text();
            // Read while the dialog is open. pos() of a window counts its frame, so the centre is
            // worked out from the frame's size and not from the inner one.
            at = shown.pos();
            centre = CenterWindowOnScreen(shown.frameGeometry().size(), shown.screen()->geometry().size());
            shown.close();
        });
        ExecModal(d);
        EXPECT_EQ(title, "Schemes") << showing;
        EXPECT_EQ(caption, "Cancel") << showing;
        EXPECT_EQ(at, centre) << showing;
    }
}

TEST_F(SchemeDialog, F1ShowsATopicNamingEachScheme)
{
    QString title, text;
    ModalDrivers modal;
    modal.Then([&](QDialog& shown) {
        QWidget* focus = shown.focusWidget();
        QTest::keyClick(focus ? focus : &shown, Qt::Key_F1);
        // Looked up right after the key press, so the help window must already exist as a
        // descendant of the dialog. If it does not, title and text stay empty and the checks below
        // fail.
        if (auto* help = shown.findChild<QWidget*>(QStringLiteral("HelpWindow"))) {
            title = help->windowTitle();
            text = help->findChild<QPlainTextEdit*>()->toPlainText();
            help->close();
        }
        shown.close();
    });
    ExecModal(d);
    EXPECT_EQ(title, "Справка - Варианты схем расположения передачи");
    // Looks for "Схема 1:" up to "Схема 7:"; a failure prints the missing number and the whole
    // text.
    for (int scheme = 1; scheme <= 7; ++scheme)
        EXPECT_TRUE(text.contains(QStringLiteral("Схема %1:").arg(scheme))) << scheme << text.toStdString();
}

TEST_F(SchemeDialog, NoControlLiesOutsideOrClipsItsCaption)
{
    std::vector<std::string> problems;
    ModalDrivers modal;
    modal.Then([&](QDialog& shown) {
        // Measured while the dialog is shown, then closed before checking; a failure lists the
        // problems found.
        problems = LayoutProblems(shown);
        shown.close();
    });
    ExecModal(d);
    EXPECT_THAT(problems, ::testing::IsEmpty());
}

} // namespace
