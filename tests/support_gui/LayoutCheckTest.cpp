/*
 * Lays out a 200 by 100 form in code and checks which controls LayoutProblems names and in which
 * order: captions too wide for their control and controls reaching past their parent.
 */
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(LayoutCheck, FindsControlsOutsideTheirParentAndClippedCaptions)
{
    EnsureApplication();
    QWidget form;
    form.resize(200, 100);
    auto place = [&](QWidget* w, const char* name, QRect r) {
        w->setObjectName(QString::fromUtf8(name));
        w->setGeometry(r);
    };
    place(new QPushButton(QStringLiteral("OK"), &form), "btnOk", {10, 10, 80, 25});
    place(new QPushButton(QStringLiteral("По коэффициентам смещения"), &form), "btnNarrow", {10, 40, 60, 25});
    // 150 + 80 = 230 passes the form's width of 200, while 70 + 20 = 90 stays within its height of
    // 100.
    place(new QLabel(QStringLiteral("Диаметр"), &form), "lblOut", {150, 70, 80, 20});
    place(new QCheckBox(QStringLiteral("Планетарная передача"), &form), "chkNarrow", {100, 10, 40, 20});
    auto* hidden = new QLabel(QStringLiteral("Скрытая подпись шире своего места"), &form);
    place(hidden, "lblHidden", {0, 0, 10, 10});
    // This label and the nameless one below are both far too narrow for their captions, yet
    // neither is in the expected list: hidden controls and those with an empty object name are
    // passed over.
    hidden->hide();
    place(new QLabel(QStringLiteral("Без имени шире своего места"), &form), "", {0, 90, 10, 10});
    form.show();
    const std::vector<std::string> problems = LayoutProblems(form);
    EXPECT_THAT(problems, ElementsAre(HasSubstr("btnNarrow: caption"), HasSubstr("lblOut lies outside"),
                                      HasSubstr("chkNarrow: caption")));
}

} // namespace
