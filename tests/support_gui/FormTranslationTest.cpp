/*
 * Translates a form built with one component of each kind and checks which texts change and which
 * stay. Each fixture test loads a small dictionary from a temporary file and frees it afterwards,
 * since the dictionary is shared by the whole process. The tests then call TranslateForm once or
 * several times, with texts replaced or the dictionary freed in between. This shows that every
 * pass starts from the source texts and not from the translations already on display.
 */
#include "support/gui/FormTranslation.h"

#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "support/gui/NumEdit.h"
#include "tests/gui/GuiApp.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// A small dictionary. The line with an empty source answers every lookup of the empty text, so
// a blank text that is looked up shows; "Window" and "Calculate" are sources too, so that a
// translation translated again shows.
const char* const Dictionary = "\"Окно\"=\"Window\"\r\n"
                               "\"\"=\"Пусто\"\r\n"
                               "\"Window\"=\"Fenster\"\r\n"
                               "\"Страница 1\"=\"Page 1\"\r\n"
                               "\"рейка\"=\"rack\"\r\n"
                               "\"долбяк\"=\"shaper\"\r\n"
                               "\"Первая строка||Вторая\"=\"First line||Second\"\r\n"
                               "\"Рассчитать\"=\"Calculate\"\r\n"
                               "\"Calculate\"=\"Berechnen\"\r\n"
                               "\"Подсказка\"=\"Hint\"\r\n"
                               "\"Ширина\"=\"Width\"\r\n"
                               "\"Меню\"=\"Menu\"\r\n"
                               "\"Строка||с переносом\"=\"Line||broken\"\r\n";

// A form holding one component of each kind the translator tells apart.
struct Form {
    // Must stay the first member: the initialisers below pass its address as the parent. The
    // widgets, actions and menu belong to it and are deleted with it, while the model is a member
    // of its own.
    QDialog form;
    QLabel* lblName = Named<QLabel>("lblName", "Окно");
    QLabel* lblBlank = Named<QLabel>("lblBlank", " ");
    QLabel* lblEmpty = Named<QLabel>("lblEmpty", "");
    // The dictionary has this text with "||". Translate leaves a lone LF as it is, so the form
    // translator has to convert the line break before the lookup and back after it.
    QLabel* lblBroken = Named<QLabel>("lblBroken", "Строка\nс переносом");
    // Without an object name it does not count as a component, although it is a child of the form.
    QLabel* unnamed = new QLabel(QStringLiteral("Окно"), &form);
    QPushButton* btnCalc = Named<QPushButton>("btnCalc", "Рассчитать");
    QLineEdit* edtText = Named<QLineEdit>("edtText", "Окно");
    TNumEdit* edtZ1 = new TNumEdit(&form);
    QComboBox* cbKind = new QComboBox(&form);
    QComboBox* cbMn = new QComboBox(&form);
    QPlainTextEdit* memo = new QPlainTextEdit(&form);
    QTabWidget* pcMain = new QTabWidget(&form);
    QTableView* grid = new QTableView(&form);
    QStandardItemModel model{0, 2};
    QAction* siCalc = new QAction(QStringLiteral("Рассчитать"), &form);
    QAction* separator = new QAction(&form);
    QMenu* pmPage1 = new QMenu(QStringLiteral("Меню"), &form);
    // A child of the form, but a window of its own, so the form's pass must leave its title alone.
    QDialog* child = new QDialog(&form);

    Form()
    {
        form.setObjectName(QStringLiteral("FormTest"));
        edtZ1->setObjectName(QStringLiteral("edtZ1"));
        btnCalc->setToolTip(QStringLiteral("Подсказка"));
        cbKind->setObjectName(QStringLiteral("cbKind"));
        cbKind->addItems({QStringLiteral("рейка"), QStringLiteral("долбяк"), QStringLiteral("другой")});
        // The chosen item has no dictionary entry. Rewriting the other items must not move the
        // selection away from it.
        cbKind->setCurrentIndex(2);
        cbMn->setObjectName(QStringLiteral("cbMn"));
        cbMn->setEditable(true);
        cbMn->addItems({QStringLiteral("2.000"), QStringLiteral("рейка")});
        // Typed text that equals none of the items, so losing it while the items are rewritten
        // would show.
        cbMn->setEditText(QStringLiteral("2.25"));
        memo->setObjectName(QStringLiteral("memoSubjectCalc"));
        memo->setPlainText(QStringLiteral("Первая строка\nВторая"));
        pcMain->setObjectName(QStringLiteral("pcMain"));
        // Made without a parent; addTab hands it over to the tab widget.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tsPage1"));
        pcMain->addTab(page, QStringLiteral("Страница 1"));
        grid->setObjectName(QStringLiteral("dbgBase"));
        // The second title is empty on purpose: column titles are looked up even when blank, and
        // the empty source then answers.
        model.setHorizontalHeaderLabels({QStringLiteral("Ширина"), QStringLiteral("")});
        grid->setModel(&model);
        siCalc->setObjectName(QStringLiteral("siCalc"));
        separator->setObjectName(QStringLiteral("N1"));
        separator->setSeparator(true);
        pmPage1->setObjectName(QStringLiteral("pmPage1"));
        child->setObjectName(QStringLiteral("dlgChild"));
        child->setWindowTitle(QStringLiteral("Окно"));
    }

    // Runs inside the member initialisers, before the constructor body, and may therefore touch
    // only the form, which is already built. W needs a constructor taking a text and a parent.
    template <typename W>
    W* Named(const char* name, const char* text)
    {
        auto* w = new W(QString::fromUtf8(text), &form);
        w->setObjectName(QString::fromUtf8(name));
        return w;
    }
};

class FormTranslationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(file, std::ios::binary) << Utf8ToCp1251(Dictionary);
        LoadDictionary(file.string());
    }
    void TearDown() override
    {
        // Otherwise the dictionary would stay loaded for later tests in the same process.
        FreeDictionary();
        std::filesystem::remove(file);
    }

    // Process number and test name keep tests that run side by side from writing each other's
    // file.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("zalbo_formdict_" + std::to_string(getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".Dic");
};

TEST_F(FormTranslationTest, EachKindOfComponentGetsItsTexts)
{
    Form f;
    TranslateForm(f.form);
    EXPECT_EQ(f.form.windowTitle(), "Пусто"); // an empty form title is looked up
    EXPECT_EQ(f.form.toolTip(), "Пусто");
    EXPECT_EQ(f.lblName->text(), "Window");
    EXPECT_EQ(f.lblBlank->text(), " "); // a blank caption is not looked up
    EXPECT_EQ(f.lblEmpty->text(), "");
    EXPECT_EQ(f.lblBroken->text(), "Line\nbroken");
    EXPECT_EQ(f.unnamed->text(), "Окно"); // no component of the form
    EXPECT_EQ(f.btnCalc->text(), "Calculate");
    EXPECT_EQ(f.btnCalc->toolTip(), "Hint");
    EXPECT_EQ(f.edtText->text(), "Окно"); // an edit's text is no caption
    // The number edit shows its own formatted value, which the pass must not touch.
    EXPECT_EQ(f.edtZ1->text(), "0.00");
    EXPECT_EQ(f.cbKind->itemText(0), "rack");
    EXPECT_EQ(f.cbKind->itemText(1), "shaper");
    EXPECT_EQ(f.cbKind->itemText(2), "другой");
    EXPECT_EQ(f.cbKind->currentIndex(), 2);
    EXPECT_EQ(f.cbMn->itemText(1), "rack");
    EXPECT_EQ(f.cbMn->currentText(), "2.25"); // the typed text stays
    EXPECT_EQ(f.memo->toPlainText(), "First line\nSecond"); // lines joined by "||"
    EXPECT_EQ(f.pcMain->tabText(0), "Page 1");
    EXPECT_EQ(f.model.headerData(0, Qt::Horizontal).toString(), "Width");
    EXPECT_EQ(f.model.headerData(1, Qt::Horizontal).toString(), "Пусто"); // titles always
    EXPECT_EQ(f.siCalc->text(), "Calculate");
    // The action has no hint of its own, so QAction derives it from the text. Were it read after
    // the text had been translated, "Calculate" would be looked up again and give "Berechnen".
    EXPECT_EQ(f.siCalc->toolTip(), "Calculate");
    EXPECT_EQ(f.separator->text(), ""); // blank action texts are not looked up
    EXPECT_EQ(f.pmPage1->title(), "Menu");
    EXPECT_EQ(f.child->windowTitle(), "Окно"); // another window translates itself
}

TEST_F(FormTranslationTest, ASecondShowingGivesTheSameTexts)
{
    Form f;
    TranslateForm(f.form);
    // If this pass took the shown texts as sources, "Window" would become "Fenster" and
    // "Calculate" would become "Berechnen".
    TranslateForm(f.form);
    EXPECT_EQ(f.lblName->text(), "Window");
    EXPECT_EQ(f.btnCalc->text(), "Calculate");
    EXPECT_EQ(f.siCalc->text(), "Calculate");
    EXPECT_EQ(f.siCalc->toolTip(), "Calculate");
    EXPECT_EQ(f.cbKind->itemText(0), "rack");
    EXPECT_EQ(f.cbKind->currentIndex(), 2);
    EXPECT_EQ(f.memo->toPlainText(), "First line\nSecond");
    EXPECT_EQ(f.pcMain->tabText(0), "Page 1");
    EXPECT_EQ(f.model.headerData(0, Qt::Horizontal).toString(), "Width");
    EXPECT_EQ(f.form.windowTitle(), "Пусто");

    // Without the dictionary the sources come back.
    FreeDictionary();
    // With no dictionary a lookup returns its argument, so the pass writes the remembered sources
    // back, the empty form title included.
    TranslateForm(f.form);
    EXPECT_EQ(f.lblName->text(), "Окно");
    EXPECT_EQ(f.siCalc->toolTip(), "Рассчитать");
    EXPECT_EQ(f.cbKind->itemText(1), "долбяк");
    EXPECT_EQ(f.form.windowTitle(), "");
}

TEST_F(FormTranslationTest, ATextTheProgramReplacedBecomesTheSource)
{
    Form f;
    TranslateForm(f.form);
    // These texts differ from what the last pass wrote, which is how the next pass can tell that
    // they are new sources and not its own translations.
    f.lblName->setText(QStringLiteral("Рассчитать"));
    f.memo->setPlainText(QStringLiteral("Окно"));
    f.cbKind->setItemText(0, QStringLiteral("Окно"));
    TranslateForm(f.form);
    EXPECT_EQ(f.lblName->text(), "Calculate");
    EXPECT_EQ(f.memo->toPlainText(), "Window");
    EXPECT_EQ(f.cbKind->itemText(0), "Window");
    // Combo items are tracked one by one: item 0 was replaced, while item 1 still goes back to its
    // first source.
    EXPECT_EQ(f.cbKind->itemText(1), "shaper");
    FreeDictionary();
    TranslateForm(f.form);
    // What comes back is the replacement, not the text the form was built with.
    EXPECT_EQ(f.lblName->text(), "Рассчитать");
    EXPECT_EQ(f.cbKind->itemText(0), "Окно");
}

TEST_F(FormTranslationTest, TranslateComponentTranslatesOneComponent)
{
    Form f;
    // Only the component passed in changes; the button on the same form keeps its source.
    TranslateComponent(*f.lblName);
    EXPECT_EQ(f.lblName->text(), "Window");
    EXPECT_EQ(f.btnCalc->text(), "Рассчитать");
}

TEST_F(FormTranslationTest, StringPropertiesByName)
{
    QLabel label(QStringLiteral("Окно"));
    // Qt's own property is called "text", and Qt matches names exactly, so the helper has to find
    // the property without regard to case.
    EXPECT_EQ(GetStrPropByName(label, "TEXT"), "Окно"); // names without regard to case
    EXPECT_EQ(GetStrPropByName(label, "geometry"), "");  // no text property
    EXPECT_EQ(GetStrPropByName(label, "Caption"), "");   // no such property
    SetStrPropByName(label, "Text", QStringLiteral("Другое"));
    EXPECT_EQ(label.text(), "Другое");
    const QRect before = label.geometry();
    // Writing to a property that holds no text, or to one that does not exist, is ignored without
    // an error.
    SetStrPropByName(label, "geometry", QStringLiteral("1,2,3,4"));
    SetStrPropByName(label, "Caption", QStringLiteral("x"));
    EXPECT_EQ(label.geometry(), before);
    EXPECT_EQ(label.text(), "Другое");
}

} // namespace
