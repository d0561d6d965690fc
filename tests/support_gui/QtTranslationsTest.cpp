// Qt's own texts while the module runs: Russian from Qt's translations for as long as they are
// installed, and Qt's English again afterwards; without the translations, English and no failure.

#include "support/gui/QtTranslations.h"

#include "tests/TempFolder.h"
#include "tests/gui/GuiApp.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The texts of a memo's edit menu, which the memos of the module show.
QStringList EditMenu()
{
    QPlainTextEdit memo;
    const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    return texts;
}

const QStringList English{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};

class QtTexts : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
};

TEST_F(QtTexts, AreRussianWhileTheTranslationsAreInstalled)
{
    ASSERT_EQ(EditMenu(), English);
    {
        const QtTranslations russian;
        ASSERT_TRUE(russian.Installed()) << "Debian's qt6-translations-l10n (tools/setup.sh)";
        EXPECT_EQ(EditMenu(), QStringList({"&Отменить действие", "&Повторить действие", "&Вырезать",
                                           "&Копировать", "В&ставить", "Удалить", "Выделить всё"}));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
    }
    EXPECT_EQ(EditMenu(), English);
}

TEST_F(QtTexts, StayEnglishWithoutTheTranslations)
{
    const TempFolder empty("zalbo_qt_translations");
    const QtTranslations none(QString::fromStdString(empty.Path("")));
    EXPECT_FALSE(none.Installed());
    EXPECT_EQ(EditMenu(), English);
}

} // namespace
