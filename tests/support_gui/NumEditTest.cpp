/*
 * Checks the number field TNumEdit by its text, its validity, its text colour and its Change
 * signal. Input reaches it as key events, as focus events sent by hand, as calls from the program,
 * through Qt properties and as a whole model written back with Assign. Typing is filtered key by
 * key, whereas text set at once is accepted as it is and only judged against the limits. Entering
 * the field rewrites its text from the number it holds.
 */
#include "support/gui/HandlerGuard.h"
#include "support/gui/NumEdit.h"
#include "tests/gui/GuiApp.h"

#include "ui_NumEditFields.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The text colour expected of a field outside its limits; a valid one shows NormalColor().
const QColor Red(255, 0, 0);

class NumEditTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // Without a group, color() reads the widget's current one, so the test of disabled fields
    // names the groups itself.
    static QColor TextColour(const TNumEdit& e) { return e.palette().color(QPalette::Text); }
    // Sending the event directly needs no shown or active window and lets a test choose the focus
    // reason, on which the rewriting of the text depends.
    static void Enter(TNumEdit& e, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(&e, &in);
    }
};

TEST_F(NumEditTest, ANewFieldIsAPlainDecimalFieldWithoutLimits)
{
    TNumEdit e;
    EXPECT_EQ(e.text(), "0.00");
    EXPECT_EQ(e.width(), 55);
    EXPECT_EQ(e.Decimals(), 3);
    EXPECT_EQ(e.ValueType(), vtNmFloat);
    EXPECT_TRUE(e.FValid());
    EXPECT_EQ(TextColour(e), e.NormalColor());
    Enter(e);
    EXPECT_EQ(e.text(), "0");
}

TEST_F(NumEditTest, TypedKeysPassTheFilterOfTheirMode)
{
    struct Case {
        TNumEditValueType type;
        const char* typed;
        const char* text;
    };
    // A comma counts as a decimal point, and a second point is refused: "1.5,2" gives "1.52". A
    // minus is refused only if the text already has one, so "5-" stays. Integer fields drop both
    // separators: "1,5" gives "15".
    const Case cases[] = {
        {vtNmFloat, "1,5", "1.5"},     {vtNmFloat, "1..5", "1.5"},   {vtNmFloat, "1.5,2", "1.52"},
        {vtNmFloat, "-1-2", "-12"},    {vtNmFloat, "1a2b", "12"},    {vtNmFloat, "5-", "5-"},
        {vtNmFloat, "12\b3", "13"},    {vtNmInteger, "1.5", "15"},   {vtNmInteger, "1,5", "15"},
        {vtNmInteger, "-7-", "-7"},    {vtNmInteger, "x9", "9"},
    };
    for (const Case& c : cases) {
        TNumEdit e;
        e.setValueType(c.type);
        // A new field holds "0.00", whose point would make the filter refuse a typed one.
        e.clear();
        for (const char* p = c.typed; *p; ++p) {
            if (*p == '\b')
                QTest::keyClick(&e, Qt::Key_Backspace);
            else
                QTest::keyClick(&e, *p);
        }
        EXPECT_EQ(e.text().toStdString(), c.text) << c.typed;
    }

    // The filter looks at the whole text, so a selected "-" still refuses another.
    TNumEdit e;
    e.setText("-");
    e.selectAll();
    QTest::keyClick(&e, '-');
    EXPECT_EQ(e.text(), "-");

    // Delete is no typed character, though an X server reports it with DEL (U+007F).
    e.setText("123");
    // With the cursor at the start, Delete removes the "1" and leaves "23".
    e.setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(&e, &del);
    EXPECT_EQ(e.text(), "23");
}

TEST_F(NumEditTest, EnterAndEscapeGoOnToTheWindow)
{
    QDialog d;
    auto* e = new TNumEdit(&d);
    auto* ok = new QPushButton(QStringLiteral("OK"), &d);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(e);
    layout->addWidget(ok);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    // On Return, QDialog clicks its default button only while that button is visible, so the
    // dialog has to be shown first.
    d.show();
    e->setText("12");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(e->text(), "12");
}

TEST_F(NumEditTest, ValidityAndColourAreSetBeforeTheChangeSignal)
{
    TNumEdit e;
    e.setMaxValue(10);
    e.setMinValue(1);
    struct Seen {
        QString text;
        bool valid;
        QColor colour;
    };
    std::vector<Seen> seen;
    // The state is recorded inside the slot, since reading it afterwards could not show whether
    // validity and colour were already set when the signal came. Connecting after the limits are
    // set keeps their effects out of the list.
    QObject::connect(&e, &TNumEdit::Change, [&] { seen.push_back({e.text(), e.FValid(), TextColour(e)}); });

    e.setText("12");                // typed or pasted
    e.setValue(5);                  // written by the program
    e.setText("abc");               // pasted: reads as 0, below the limit
    e.setValue(5);                  // the stored value is still 5: nothing happens
    e.setValue(12);                 // clamped to 10
    // Five calls give four entries: the second setValue(5) finds 5 still stored, because the
    // pasted "abc" changed the text and the validity but not the stored value.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].text, "12");
    EXPECT_FALSE(seen[0].valid);
    EXPECT_EQ(seen[0].colour, Red);
    EXPECT_EQ(seen[1].text, "5");
    EXPECT_TRUE(seen[1].valid);
    EXPECT_EQ(seen[1].colour, e.NormalColor());
    EXPECT_FALSE(seen[2].valid);
    EXPECT_EQ(seen[3].text, "10");
    EXPECT_TRUE(seen[3].valid);
    EXPECT_EQ(e.Value(), 10);
}

// A disabled field draws the style's disabled text, red or not, so that it does not look
// editable; enabled again, it shows its colour.
TEST_F(NumEditTest, ADisabledFieldDrawsTheDisabledTextColour)
{
    QWidget window;
    auto* valid = new TNumEdit(&window);
    auto* invalid = new TNumEdit(&window);
    invalid->setMaxValue(10);
    invalid->setMinValue(1);
    invalid->setText("12");
    const QColor disabled = window.palette().color(QPalette::Disabled, QPalette::Text);
    // If these colours were equal, the comparisons below would hold whatever the field did.
    ASSERT_NE(disabled, valid->NormalColor());
    ASSERT_NE(disabled, Red);
    for (TNumEdit* e : {valid, invalid}) {
        const QColor shown = e == valid ? e->NormalColor() : Red;
        e->setEnabled(false);
        // The field's own colour stays in the Active and Inactive groups while it is disabled;
        // only the Disabled group keeps the window's colour.
        EXPECT_EQ(e->palette().color(QPalette::Disabled, QPalette::Text), disabled) << e->text().toStdString();
        EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Text), shown);
        EXPECT_EQ(e->palette().color(QPalette::Inactive, QPalette::Text), shown);
        e->setEnabled(true);
        EXPECT_EQ(TextColour(*e), shown);
    }
}

TEST_F(NumEditTest, AGuardSuspendsTheHandlerButNotTheValidity)
{
    TNumEdit e;
    e.setMaxValue(70);
    HandlerGuard guard;
    int handled = 0;
    // The wrapped handler is skipped while the guard is suspended, and the missed change is not
    // delivered later: handled is still 0 after the block.
    QObject::connect(&e, &TNumEdit::Change, &e, guard.Guarded([&] { ++handled; }));
    {
        // Suspensions may overlap; the guard is free again once both objects have gone out of
        // scope.
        const auto suspended = guard.Suspend();
        const auto nested = guard.Suspend();
        e.setText("71");
        EXPECT_FALSE(e.FValid());
        EXPECT_EQ(TextColour(e), Red);
    }
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(guard.Suspended());
    // The limit itself is allowed: 70 is valid, 71 was not.
    e.setText("70");
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(e.FValid());
    EXPECT_EQ(TextColour(e), e.NormalColor());
}

TEST_F(NumEditTest, EnteringRewritesTheTextButAWindowComingBackDoesNot)
{
    TNumEdit e;
    e.setText("1.500");
    // Returning to the window or closing a popup is not entering the field, so a text being edited
    // keeps its form. A mouse click does count, and "1.500" becomes "1.5".
    Enter(e, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(e.text(), "1.500");
    Enter(e, Qt::PopupFocusReason);
    EXPECT_EQ(e.text(), "1.500");
    Enter(e, Qt::MouseFocusReason);
    EXPECT_EQ(e.text(), "1.5");

    TNumEdit whole;
    whole.setValueType(vtNmInteger);
    // An integer field takes a fraction from the program unchanged; it goes only when the field is
    // entered.
    whole.setValue(2.5);
    EXPECT_EQ(whole.text(), "2.5");
    Enter(whole);
    EXPECT_EQ(whole.text(), "2");
}

TEST_F(NumEditTest, PropertiesComeFromTheForm)
{
    QWidget form;
    Ui::NumEditFields ui;
    ui.setupUi(&form);
    EXPECT_EQ(ui.edtBet_Deg->MaxValue(), 70);
    EXPECT_EQ(ui.edtBet_Deg->MinValue(), 0);
    EXPECT_EQ(ui.edtBet_Deg->ValueType(), vtNmInteger);
    EXPECT_EQ(ui.edtBet_Deg->text(), "20");
    EXPECT_EQ(ui.edtHa->text(), "0.25");
    EXPECT_EQ(ui.edtHa->ValueType(), vtNmFloat);

    // The same properties by name, as the property system writes them.
    TNumEdit e;
    e.setProperty("MaxValue", 10.0);
    e.setProperty("MinValue", 2.0);
    // Decimals has to be set before Value: the number is rounded on writing, so the stored value
    // becomes 3.1 and not just the text.
    e.setProperty("Decimals", 1);
    e.setProperty("Value", 3.14159);
    EXPECT_EQ(e.text(), "3.1");
    EXPECT_EQ(e.property("Value").toDouble(), 3.1);
    e.setProperty("Value", 25.0);
    EXPECT_EQ(e.text(), "10");
}

TEST_F(NumEditTest, AssignWritesACopyBack)
{
    TNumEdit e;
    // A separate copy: the edits to m reach the field together in Assign, which is why a single
    // change is counted.
    NumEditModel m = e.Model();
    m.SetMaxValue(10);
    m.SetMinValue(5);
    // 3 is below the minimum of 5. The model keeps the text and marks it invalid instead of
    // clamping it.
    m.SetText("3");
    int changes = 0;
    QObject::connect(&e, &TNumEdit::Change, [&] { ++changes; });
    e.Assign(m);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e.text(), "3");
    EXPECT_FALSE(e.FValid());
    EXPECT_EQ(TextColour(e), Red);
    EXPECT_EQ(e.MinValue(), 5);
    // The same text with other limits: no change signal, but the colour follows the copy.
    m.SetMinValue(0);
    // Both limits at 0 mean no limits, so 3 is valid despite a maximum of 0.
    m.SetMaxValue(0);
    m.SetText("3");
    e.Assign(m);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(e.FValid());
    EXPECT_EQ(TextColour(e), e.NormalColor());
}

} // namespace
