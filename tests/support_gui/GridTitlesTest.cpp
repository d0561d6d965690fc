// The two-level titles of the data grids and the texts of their number cells.

#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "support/gui/FormTranslation.h"
#include "support/gui/NumberCellDelegate.h"
#include "support/gui/TwoLevelHeader.h"
#include "tests/gui/GuiApp.h"

#include <QDialog>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A table with a two-level header on a form, so that TranslateForm can reach it. The form comes
// first because the grid is created as its child.
struct Grid {
    QDialog form;
    QTableView* grid = new QTableView(&form);
    QStandardItemModel model{2, 4};
    TTwoLevelHeader* titles;

    explicit Grid(const QStringList& headers)
    {
        grid->setObjectName(QStringLiteral("DBGridEH"));
        model.setHorizontalHeaderLabels(headers);
        grid->setModel(&model);
        // The constructor puts the header into the grid itself, as the first test checks, so no
        // setHorizontalHeader call follows.
        titles = new TTwoLevelHeader(*grid);
    }
};

using Span = std::pair<int, int>;

// A title is split at the bar into a common part and its own part. CommonSpan gives the first and
// last column of the run of neighbours with the same common part, or the column twice if it stands
// alone.
TEST(TwoLevelHeader, CommonTitleSpansTheNeighboursThatShareIt)
{
    EnsureApplication();
    Grid g({"Нагрузка|контакт", "Нагрузка|изгиб", "Частота", "Нагрузка|циклы"});
    EXPECT_EQ(g.grid->horizontalHeader(), g.titles);
    EXPECT_EQ(g.titles->CommonSpan(0), Span(0, 1));
    EXPECT_EQ(g.titles->CommonSpan(1), Span(0, 1));
    EXPECT_EQ(g.titles->CommonSpan(2), Span(2, 2)); // one title over both levels
    EXPECT_EQ(g.titles->CommonSpan(3), Span(3, 3)); // the same common part, but not a neighbour
    // Neighbours as the columns are shown.
    g.titles->moveSection(3, 2);
    EXPECT_EQ(g.titles->CommonSpan(3), Span(0, 3));
    EXPECT_EQ(g.titles->CommonSpan(2), Span(2, 2));
    // Two levels of text are twice as high as one of the grid's own titles.
    EXPECT_GE(g.titles->sizeHint().height(), 2 * QHeaderView(Qt::Horizontal).fontMetrics().lineSpacing());
    g.form.resize(400, 200);
    g.grid->resize(400, 200);
    g.form.show();
    // Grabbing paints the grid, so the header's drawing code runs too.
    EXPECT_FALSE(g.grid->grab().isNull());
}

TEST(TwoLevelHeader, ColumnsFitTheWidthInTheirProportions)
{
    EnsureApplication();
    Grid g({"Марка", "Напряжения|Контакт", "Напряжения|Изгиб", "Твердость"});
    // The widths add up to 500, the divisor in the checks below.
    g.titles->FitColumns({95, 135, 135, 135});
    for (const int width : {500, 731}) {
        // Frame and row header are added so that about this width is left for the columns.
        g.grid->resize(width + 2 * g.grid->frameWidth() + g.grid->verticalHeader()->width(), 200);
        g.form.show();
        const int header = g.titles->width();
        int sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += g.titles->sectionSize(i);
        // The sum must be exact although single widths are rounded. At 731, for example, 95 parts
        // are 138.89 and 135 parts are 197.37, so the columns have to share out the rounding.
        EXPECT_EQ(sum, header) << width;
        EXPECT_NEAR(g.titles->sectionSize(0), header * 95 / 500, 1) << width;
        EXPECT_NEAR(g.titles->sectionSize(2), header * 135 / 500, 1) << width;
    }
}

// Each column's whole title is one text of the dictionary, the common part included, as the
// translator takes a grid's titles.
TEST(TwoLevelHeader, TranslatedAsTheGridsTitles)
{
    EnsureApplication();
    LoadDictionaryBytes(Utf8ToCp1251("\"Нагрузка|контакт\"=\"Load|contact\"\r\n"
                                     "\"Нагрузка|изгиб\"=\"Load|bending\"\r\n"
                                     "\"Частота\"=\"Speed\"\r\n"));
    Grid g({"Нагрузка|контакт", "Нагрузка|изгиб", "Частота", "Циклы"});
    // The second round would show a title translated from its translation; "Циклы" has no entry
    // and stays.
    for (int showing = 1; showing <= 2; ++showing) {
        TranslateForm(g.form);
        const QStringList expected{"Load|contact", "Load|bending", "Speed", "Циклы"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(g.model.headerData(i, Qt::Horizontal).toString(), expected[i]) << showing;
        // The common part is now "Load", so the span has to follow the translated titles.
        EXPECT_EQ(g.titles->CommonSpan(1), Span(0, 1)) << showing;
    }
    FreeDictionary();
}

TEST(NumberCells, TextsOfTheCells)
{
    struct Shown {
        double value;
        const char* text;
    };
    // The decimal sign is a comma, whole numbers have none, and a third is cut to 15 digits.
    for (const Shown& c : {Shown{12.5, "12,5"}, Shown{700, "700"}, Shown{-0.25, "-0,25"}, Shown{1.0 / 3, "0,333333333333333"}})
        EXPECT_EQ(CommaNumberText(c.value), c.text) << c.text;

    struct Read {
        const char* text;
        bool number;
        std::optional<double> value;
    };
    // Comma and point are both read. An empty or blank cell is valid and means no value, while
    // 1e999 is refused because it exceeds the range of a double.
    for (const Read& c : {Read{"12,5", true, 12.5}, Read{"12.5", true, 12.5}, Read{"-3", true, -3}, Read{"1e3", true, 1000},
                          Read{"", true, std::nullopt}, Read{"   ", true, std::nullopt}, Read{"1-2", false, std::nullopt},
                          Read{"-", false, std::nullopt}, Read{"1e999", false, std::nullopt}}) {
        // Starts at 99 so that a blank cell must really clear it. For refused texts the value is
        // not checked.
        std::optional<double> value = 99;
        EXPECT_EQ(CellNumber(QString::fromUtf8(c.text), value), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
