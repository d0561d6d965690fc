/*
 * Checks the numbered message texts and their way to the screen. MsgSource gives the built-in
 * UTF-8 text, Msg looks that text up in the loaded dictionary and turns each "||" into a line
 * break, and FillPlaces then puts values into the %s places. The dictionary is shared by the whole
 * process, so tests that depend on its state load or free it themselves.
 */
#include "calc/core/Pl_StrConst.h"

#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(MessageStrings, The145TextsAreAllWindows1251)
{
    int count = 0;
    // The sweep covers all 16-bit ids, so a text added outside the expected range is noticed too.
    // The range 65072 to 65231 has 160 ids for 145 texts, which leaves 15 ids empty.
    for (int id = 0; id <= 0xFFFF; ++id) {
        const std::string_view text = MsgSource(id);
        if (text.empty())
            continue;
        ++count;
        EXPECT_GE(id, 65072);
        EXPECT_LE(id, 65231);
        // Dictionary keys are compared in Windows-1251: every character must exist there.
        EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(text)), text) << id;
    }
    EXPECT_EQ(count, 145);
    EXPECT_TRUE(MsgSource(65232).empty());
    EXPECT_EQ(Msg(65232), "");
}

// The source text doubles as the dictionary key, so changing its wording, even just a letter, can
// cut it off from its translation.
TEST(MessageStrings, TextsAreKeptAsWritten)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {65228, "Quarvo-DENTRA 5"},
        {65072, "Обычная"},
        {65205, "рейка"},
        {65118, "час"},
        {65191, "Подрезание зуба на шестерне. Увеличьте коээфициент смещения"},
        {65183, "Рекомендуемое значение - %s"},
        {65216, "Норма %s на шестерне не задана в таблицах стандарта"},
        {65217, "Норма %s на колесе не задана в таблицах стандарта"},
        {65074, "Исходная нагрузка (контакт),Н*м          | режим №"},
        {65075, "Исходная нагрузка (изгиб),Н*м            | режим №"},
        {65076, "Частота вращения ведущего колеса, об/мин | режим №"},
        {65077, "Число циклов, млн                        | режим №"},
        {65231, "Расчет не может быть выполнен при числе зубьев||шестерни равном или большем "
                "числу зубьев колеса!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MsgSource(c.id), c.text) << c.id;
    // The preview labels line up "| режим №" in a fixed-width font.
    for (int id = 65074; id <= 65077; ++id)
        EXPECT_EQ(Utf8Length(MsgSource(id)), 50u) << id;
    // 65196 and 65197 begin with the Latin capital C, not the Cyrillic letter.
    EXPECT_EQ(MsgSource(65196).substr(0, 1), "C");
    EXPECT_EQ(MsgSource(65197).substr(0, 1), "C");
    // The Cyrillic letter takes two bytes in UTF-8, hence the length 2 here against 1 for the
    // Latin C.
    EXPECT_EQ(MsgSource(65173).substr(0, 2), "С");
}

TEST(MessageStrings, RefusalBreaksIntoFourLinesAndFillsItsPlaces)
{
    // A dictionary left loaded could replace the source text expected below.
    FreeDictionary();
    const std::string shown = FillPlaces(Msg(65230), {"60", "4"});
    EXPECT_EQ(shown, "При введенном значении диаметра вершин = 60 \r\n"
                     "расчетное смещение для ведущего колеса = 4 \r\n"
                     "Дальнейший расчет не выполняется!\r\n"
                     "Изменените значение диаметра!");
}

// Places are filled from left to right. A place without a value keeps its %s, surplus values are
// dropped, and a percent sign inside a value is plain text.
TEST(MessageStrings, FillPlacesReplacesInOrderWithoutFormatting)
{
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    const Case cases[] = {
        {"a %s b %s c", {"1", "2"}, "a 1 b 2 c"},
        {"a %s b %s c", {"%s", "%d"}, "a %s b %d c"}, // a value is never scanned again
        {"a %s b %s c", {"1"}, "a 1 b %s c"},
        {"a %s", {"1", "2"}, "a 1"},
        {"%s%s", {"100%", "x"}, "100%x"},
        {"no place", {"1"}, "no place"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaces(c.text, c.values), c.expected) << c.text;
}

TEST(MessageStrings, ShownThroughTheDictionary)
{
    // The process id keeps test runs at the same time from sharing one file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("zalbo_msg_" + std::to_string(::getpid()) + ".Dic");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadDictionary reads it.
    std::ofstream(file, std::ios::binary)
        << Utf8ToCp1251("\"РЕЙКА\"=\"rack\"\r\n"
                        "\"Рекомендуемое значение - %s\"=\"Recommended value: %s\"\r\n"
                        "\"Cрезание зубьев колеса зуборезным долбяком\"=\"Cut by the shaper\"\r\n"
                        "\"Расчет не может быть выполнен при числе зубьев||шестерни равном или "
                        "большем числу зубьев колеса!\"=\"Cannot calculate:||Z1 >= Z2\"\r\n");
    LoadDictionary(file.string());
    // The key in the file is in capitals while the source text is in small letters, so the lookup
    // must ignore case, Cyrillic included.
    EXPECT_EQ(Msg(65205), "rack");
    // Translation comes first: a text already filled with 1.25 would no longer match its key,
    // which contains %s.
    EXPECT_EQ(FillPlaces(Msg(65183), {"1.25"}), "Recommended value: 1.25");
    EXPECT_EQ(Msg(65197), "Cut by the shaper");
    // The Cyrillic «С» of 65173 is another key.
    EXPECT_EQ(Msg(65173), MsgSource(65173));
    // The key is matched with its "||" still in place; the line break is made in the translated
    // text.
    EXPECT_EQ(Msg(65231), "Cannot calculate:\r\nZ1 >= Z2");
    // Freeing brings back the source texts, as the last check shows, and keeps these translations
    // out of later tests.
    FreeDictionary();
    std::filesystem::remove(file);
    EXPECT_EQ(Msg(65205), "рейка");
}

} // namespace
