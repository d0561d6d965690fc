/*
 * Checks message boxes at two levels. With BoxAnswers, the answers are queued before the calls,
 * used up in order, and each request is recorded in Shown for inspection. With ModalDrivers, real
 * dialogs open and queued callbacks press their buttons, so a callback has to be queued before the
 * call that blocks on the dialog. BoxCaption and the loaded dictionary are shared by the whole
 * process, so tests that change them must leave them as they were.
 */
#include "support/gui/MessageBoxes.h"

#include "support/core/CodePage.h"
#include "support/core/MsgCaption.h"
#include "support/core/brvTranslator.h"
#include "support/gui/ExecModal.h"
#include "support/gui/Placement.h"
#include "support/gui/QuestionBox.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/ModalDrivers.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    // Without this a caption set by one test would replace "Question" in the next test that opens
    // a question box.
    void TearDown() override { BoxCaption.clear(); }
};

TEST_F(MessageBoxTest, BoxesCarryTheirTitleIconAndTextAsGiven)
{
    BoxAnswers boxes;
    // One answer for each of the three calls below, in the same order; the return values show that
    // each call gets its own.
    boxes.Answer(IDOK).Answer(IDOK).Answer(IDYES);
    EXPECT_EQ(MsgBox("Первая||строка\r\nвторая", MsgIcon::Stop), IDOK);
    EXPECT_EQ(WarningDlg("Нет долбяка"), IDOK);
    EXPECT_EQ(QuestionBox("Удалять?"), IDYES);
    ASSERT_EQ(boxes.Shown.size(), 3u);
    EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption);
    EXPECT_EQ(boxes.Shown[0].Text, "Первая||строка\r\nвторая"); // never translated or changed again
    EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop);
    EXPECT_EQ(boxes.Shown[0].Buttons, MsgButtons::Ok);
    EXPECT_EQ(boxes.Shown[1].Caption, "Warning");
    EXPECT_EQ(boxes.Shown[1].Icon, MsgIcon::Warning);
    EXPECT_EQ(boxes.Shown[2].Caption, "Question");
    EXPECT_EQ(boxes.Shown[2].Icon, MsgIcon::Question);
    EXPECT_EQ(boxes.Shown[2].Buttons, MsgButtons::YesNo);
    EXPECT_TRUE(boxes.Shown[2].Centred);
}

TEST_F(MessageBoxTest, TheQuestionBoxCaptionIsBoxCaptionOrQuestion)
{
    BoxAnswers boxes;
    boxes.Answer(IDNO).Answer(IDYES).Answer(IDNO);
    // BoxCaption is still empty here, which gives "Question"; the two later calls show that a text
    // set in it is used as it stands.
    QuestionBox("?");
    BoxCaption = "Расчет";
    QuestionBox("?");
    BoxCaption = MsgCaption;
    QuestionBox("?");
    ASSERT_EQ(boxes.Shown.size(), 3u);
    EXPECT_EQ(boxes.Shown[0].Caption, "Question");
    EXPECT_EQ(boxes.Shown[1].Caption, "Расчет");
    EXPECT_EQ(boxes.Shown[2].Caption, MsgCaption);
}

TEST_F(MessageBoxTest, TheShownBoxIsPlainTextWithItsIconAndButtons)
{
    struct Case {
        MsgIcon icon;
        QMessageBox::Icon shown;
    };
    const Case cases[] = {{MsgIcon::Stop, QMessageBox::Critical},
                          {MsgIcon::Warning, QMessageBox::Warning},
                          {MsgIcon::Exclamation, QMessageBox::Warning},
                          {MsgIcon::Question, QMessageBox::Question}};
    for (const Case& c : cases) {
        // The tags have to survive as visible characters, which the plain text format ensures, and
        // the CR LF pair of the message becomes a single LF in the box.
        const auto box = MakeMessageBox({"Заголовок", "<b>a</b>\r\nb", c.icon, MsgButtons::Ok, false});
        EXPECT_EQ(box->icon(), c.shown);
        EXPECT_EQ(box->windowTitle(), "Заголовок");
        EXPECT_EQ(box->text(), "<b>a</b>\nb");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    }
    const auto question = MakeMessageBox({"", "?", MsgIcon::Question, MsgButtons::YesNo, true});
    EXPECT_EQ(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);
}

// The platform's button words are English; the module's are Russian, and pass the dictionary.
TEST_F(MessageBoxTest, TheButtonsReadInTheModulesLanguage)
{
    const auto texts = [](MsgButtons buttons) {
        const auto box = MakeMessageBox({"", "?", MsgIcon::Question, buttons, true});
        QStringList words;
        for (QAbstractButton* button : box->buttons())
            words.append(button->text());
        // The order of the buttons depends on the platform's style, so the words are sorted before
        // comparing; that is why "No" stands before "Yes" below.
        words.sort();
        return words;
    };
    EXPECT_EQ(texts(MsgButtons::YesNo), QStringList({"Да", "Нет"}));
    EXPECT_EQ(texts(MsgButtons::Ok), QStringList({"ОК"}));
    // The dictionary is read as CP1251 bytes, while this source is UTF-8, hence the conversion. In
    // the last pair the key is in Cyrillic letters and the value in Latin ones.
    LoadDictionaryBytes(Utf8ToCp1251("\"Да\"=\"Yes\"\r\n\"Нет\"=\"No\"\r\n\"ОК\"=\"OK\"\r\n"));
    EXPECT_EQ(texts(MsgButtons::YesNo), QStringList({"No", "Yes"}));
    EXPECT_EQ(texts(MsgButtons::Ok), QStringList({"OK"}));
    // The dictionary is global: left loaded, it would go on translating button words in later
    // tests.
    FreeDictionary();
}

TEST_F(MessageBoxTest, AShownQuestionBoxIsCentredAndAnswered)
{
    struct Case {
        const char* press; // "yes", "no" or "escape"
        int result;
    };
    // Escape counts as No in a box with Yes and No.
    for (const Case& c : {Case{"yes", IDYES}, Case{"no", IDNO}, Case{"escape", IDNO}}) {
        ModalDrivers modal;
        QPoint at, centre;
        QString title;
        // The callback runs while QuestionBox waits inside its modal loop, so the title and
        // position are read from the box as shown, before the key or click closes it.
        modal.Then([&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            title = box.windowTitle();
            at = box.pos();
            centre = CenterWindowOnScreen(box.frameGeometry().size(), box.screen()->geometry().size());
            if (std::string(c.press) == "escape")
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.button(std::string(c.press) == "yes" ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(QuestionBox("Удалять текущий режим нагружения ?"), c.result) << c.press;
        EXPECT_EQ(modal.Shown(), 1);
        EXPECT_EQ(title, "Question");
        EXPECT_EQ(at, centre) << c.press;
    }

    ModalDrivers modal;
    modal.Then([](QDialog& d) { static_cast<QMessageBox&>(d).button(QMessageBox::Ok)->click(); });
    EXPECT_EQ(MsgBox("Готово", MsgIcon::Exclamation), IDOK);
}

TEST(CenterWindowOnScreen, HalvesTheFreeSpaceAndNeverGoesNegative)
{
    struct Case {
        QSize window, screen;
        QPoint at;
    };
    // (1024 - 300) / 2 = 362 and (768 - 120) / 2 = 324. For a width of 1100 the free space is -76,
    // so that axis becomes 0 while the other is still centred.
    const Case cases[] = {
        {{300, 120}, {1024, 768}, {362, 324}},
        {{301, 121}, {1024, 768}, {361, 323}}, // the remainder is dropped
        {{1100, 120}, {1024, 768}, {0, 324}},  // wider than the screen: at its left edge
        {{300, 900}, {1024, 768}, {362, 0}},
        {{1024, 768}, {1024, 768}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CenterWindowOnScreen(c.window, c.screen), c.at) << c.window.width() << "x" << c.window.height();
}

TEST_F(MessageBoxTest, ADialogNobodyAnswersFailsTheTestInsteadOfWaiting)
{
    QDialog d;
    d.setWindowTitle(QStringLiteral("Забытый"));
    int result = -1;
    // EXPECT_NONFATAL_FAILURE passes only if the statement produces exactly one non-fatal failure
    // containing the given text. No driver exists at this point, so ExecModal has to report that
    // and return Rejected by itself; -1 beforehand shows that the result was really written.
    EXPECT_NONFATAL_FAILURE(result = ExecModal(d), "nobody to answer");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());

    ModalDrivers modal;
    modal.Watchdog = std::chrono::milliseconds(50);
    bool driven = false;
    // This driver runs but leaves the dialog open, so only the 50 ms watchdog ends the wait, and
    // it does so as a rejection plus a test failure.
    modal.Then([&](QDialog&) { driven = true; });
    EXPECT_NONFATAL_FAILURE(result = ExecModal(d), "closed by the watchdog");
    EXPECT_TRUE(driven);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());

    // The unused driver is reported when ModalDrivers is destroyed, so the object lives in a block
    // inside the macro; declared outside, its failure would escape the check.
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDrivers unused;
            unused.Then([](QDialog& shown) { shown.accept(); });
        },
        "never shown");
    EXPECT_NONFATAL_FAILURE(
        {
            BoxAnswers boxes;
            MsgBox("Неожиданно", MsgIcon::Stop);
        },
        "unexpected message box");
}

TEST_F(MessageBoxTest, ADriverMayRunTheNextDialog)
{
    QDialog outer;
    ModalDrivers modal;
    int answer = 0;
    // The first callback handles the outer dialog and opens a question box from within it. That
    // nested box takes the second callback, and only after it is answered does the first go on to
    // accept the outer dialog.
    modal.Then([&](QDialog& d) {
            answer = QuestionBox("Вложенный?");
            d.accept();
        })
        .Then([](QDialog& box) { static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(ExecModal(outer), QDialog::Accepted);
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(modal.Shown(), 2);
}

} // namespace
