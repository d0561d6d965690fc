/*
 * Checks how the lines of a task file become preview rows, first from lines in memory, then from
 * files on disk. Table entries each run as a separate test that compares the full row list from
 * TaskPreviewRows, order included. The file tests use LoadTaskPreview, which returns success and
 * fills the rows passed to it.
 */
#include "shell/core/TaskPreview.h"

#include "TaskFileBytes.h"
#include "tests/TempFolder.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Pl_StrConst.h"
#include "shell/core/TaskFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<TaskPreviewRow>;

// The leading number tells the two kinds of row apart: 0 for a section, whose value stays empty, 1
// for a key.
TaskPreviewRow Section(std::string name) { return {0, std::move(name), {}}; }
TaskPreviewRow Key(std::string name, std::string value) { return {1, std::move(name), std::move(value)}; }

// Counts copies of the whole of s, not bytes: 200 copies of a two-byte Cyrillic letter make 400
// bytes. Zero or less gives an empty string.
std::string Repeat(std::string_view s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct PreviewCase {
    // Becomes the end of the test's name, as in Cases/TaskPreview.Rows/EmptyFile, so it must be
    // unique and hold only letters, digits and underscores.
    const char* Name;
    std::vector<std::string> Lines;
    Rows Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PreviewCase.
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.Name; }

// Some rows take two steps: "S1=Mn=5" loses its subject key, and the remaining "Mn=5" is then
// labelled as a key of its own. In "==a==b=c" the runs are a, b and c, and the third is dropped.
// The 128 limit counts characters: a bracket and 127 letters fill it, so the closing bracket is
// lost.
const PreviewCase PreviewCases[] = {
    {"EmptyFile", {}, {}},
    {"OneLine", {"[IniData]"}, {Section("[---Исходные данные для проектного расчета---]")}},
    {"ResultsSectionAtTheEndIsDropped",
     {"[IniData]", "Z1=20", "[CalcData]", "W1=27.614", "Mr1=44.120"},
     {Section("[---Исходные данные для проектного расчета---]"), Key("Число зубьев ведущего колеса", "20")}},
    {"ResultsSectionFirstIsDroppedUpToTheNextSection",
     {"[CalcData]", "Z1=20", "", "[IniStrengthData]", "Th=150.000"},
     {Section("[---Исходные данные для расчета на прочность---]"), Key(Msg(65107), "150.000")}},
    {"ResultsSectionInAnotherCaseStays",
     {"[calcdata]", "W1=27.614"},
     {Section("[calcdata]"), Key("W1", "27.614")}},
    {"CodedValuesAsWords",
     {"VariantCalc=vcX", "VariantCalc=vcDa", "KindOfProcess_1=kpRack", "KindOfProcess_2=kpGearShaperCutter",
      "Irn=irPlanetar", "Irn=irSimple"},
     {Key("Вариант расчета", "По коэффициентам смещения"), Key("Вариант расчета", "vcDa"),
      Key("Метод обработки ведущего колеса", "Рейка(червячная фреза)"), Key(Msg(65143), "Долбяк"),
      Key("Тип передачи", "Планетарная"), Key("Тип передачи", "Обычная")}},
    {"SubjectLinesLoseTheirKeysUpToHundred",
     {"[SubjectCalc]", "S1=Редуктор", "S12=текст без знака", "S100=сто", "S101=сто один"},
     {Section("[---Предмет расчета---]"), Key("Редуктор", ""), Key("текст без знака", ""), Key("сто", ""),
      Key("S101", "сто один")}},
    {"SubjectLinesAreRewrittenToo", {"S1=Mn=5"}, {Key("Модуль", "5")}},
    {"RegimeKeysGetTheirLabelAndNumber",
     {"[IniRegimeData]", "Th_k_3=100.000", "QuanCycle_12=2.500", "[IniResourceData]", "QuanRegime=12"},
     {Section("[---Режимы нагружения для расчета на выносливость---]"),
      Key("Исходная нагрузка (контакт),Н*м          | режим № 3", "100.000"), Key(Msg(65077) + " 12", "2.500"),
      Section("[---Исходные данные для расчета на выносливость---]"), Key("Количество режимов нагружения", "12")}},
    {"EmptyLineIsAnEmptyKeyRow", {"[IniData]", "", "C=0.250"},
     {Section("[---Исходные данные для проектного расчета---]"), Key("", ""),
      Key("Коэффициент радиального зазора", "0.250")}},
    {"WordsAreRunsWithoutEquals", {"==a==b=c", "=", "name"}, {Key("a", "b"), Key("", ""), Key("name", "")}},
    {"TextsCutTo128Characters",
     {"Mater_Gears_1=" + Repeat("ж", 200), "[" + Repeat("ю", 200) + "]"},
     {Key(Msg(65131), Repeat("ж", 128)), Section("[" + Repeat("ю", 127))}},
};

class TaskPreview : public testing::TestWithParam<PreviewCase> {};

TEST_P(TaskPreview, Rows) { EXPECT_EQ(TaskPreviewRows(GetParam().Lines), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Cases, TaskPreview, testing::ValuesIn(PreviewCases),
                         [](const testing::TestParamInfo<PreviewCase>& info) { return info.param.Name; });

// A name that names no readable file empties the rows, so that another file's data never stay.
TEST(TaskPreviewFile, NoReadableFileEmptiesTheRows)
{
    TempFolder folder{"zalbo_task"};
    const std::string file = folder.Write("Default.zalbo_dat", FileText({"[IniData]", "Z1=20"}));
    Rows rows;
    ASSERT_TRUE(LoadTaskPreview(file, rows));
    EXPECT_EQ(rows.size(), 2u);

    for (const std::string& name : {folder.Path("Default.zal"), folder.Path(""), std::string()}) {
        // A stale row is put back on each pass, so an empty result proves that this very call
        // cleared it.
        rows = {Key("old", "row")};
        EXPECT_FALSE(LoadTaskPreview(name, rows)) << name;
        EXPECT_TRUE(rows.empty()) << name;
    }
}

// The preview of a task the writer wrote: every line a row, the Windows-1251 texts read back.
TEST(TaskPreviewFile, ShowsAWrittenTask)
{
    TempFolder folder{"zalbo_task"};
    // Pair is global and may hold values from an earlier test, which would otherwise be written
    // into the file.
    ResetGearPairData();
    Pair.SubjectCalc = "Привод";
    Pair.Measur_Res = "час";
    const std::string file = folder.Path("task.zalbo_dat");
    WriteTaskData(file, {});
    Rows rows;
    ASSERT_TRUE(LoadTaskPreview(file, rows));
    // Must be fatal, as the next checks index rows directly.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], Section("[---Предмет расчета---]"));
    EXPECT_EQ(rows[1], Key("Привод", ""));
    EXPECT_NE(std::find(rows.begin(), rows.end(), Key("Размерность базового ресурса", "час")), rows.end());
    ResetGearPairData();
}

} // namespace
