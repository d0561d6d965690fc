#include "support/core/brvTranslator.h"

#include "support/core/CodePage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes a dictionary file (texts given in UTF-8, stored in Windows-1251) and loads it.
class TranslatorTest : public ::testing::Test {
protected:
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zalbo_dict_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".Dic");

    void Load(const std::string& utf8Content)
    {
        std::ofstream(file, std::ios::binary) << Utf8ToCp1251(utf8Content);
        LoadDictionary(file.string());
    }
    void TearDown() override
    {
        FreeDictionary();
        std::filesystem::remove(file);
    }
};

TEST_F(TranslatorTest, LooksUpWithoutRegardToLetterCase)
{
    Load("\"Рассчитать\"=\"Calculate\"\r\n\"Модуль\"=\"Module\"\r\n\"Модуль\"=\"Second\"\r\n"
         "\"рейка\"=\"rack\"");
    ASSERT_TRUE(DictLoaded());
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Рассчитать", "Calculate"},
        {"РАССЧИТАТЬ", "Calculate"},
        {"рассчитаТЬ", "Calculate"},
        {"Модуль", "Module"}, // the first of two equal sources wins
        {"РЕЙКА", "rack"},    // the last line needs no line end
        {"Неизвестно", "Неизвестно"},
        {"Рассчитать ", "Рассчитать "},
        {"", ""}, // the trailing empty entry only comes from a final CR LF
    };
    for (const Case& c : cases)
        EXPECT_EQ(Translate(c.text), c.expected) << c.text;
}

TEST_F(TranslatorTest, LineBreaksAreLookedUpAsDoubleBars)
{
    Load("\"Первая строка||Вторая\"=\"First line||Second\"\r\n");
    EXPECT_EQ(Translate("Первая строка\r\nВторая"), "First line\r\nSecond");
    EXPECT_EQ(Translate("Первая строка||Вторая"), "First line\r\nSecond");
    EXPECT_EQ(Translate("Нет||в словаре"), "Нет\r\nв словаре");
    // A lone CR or LF is not converted and takes part in the comparison.
    EXPECT_EQ(Translate("Первая строка\nВторая"), "Первая строка\nВторая");
}

TEST_F(TranslatorTest, SplitsEveryLineByTheFirstSeparator)
{
    // Line by line: a normal entry, a quote inside the source, "=" twice, no separator, a
    // separator at the start, and the empty entry after the final CR LF.
    Load("\"a\"b\"=\"A\"\r\n\"x\"=\"y\"=\"z\"\r\n12345678\r\n\"=\"tail\"\r\n");
    EXPECT_EQ(Translate("a\"b"), "A");
    EXPECT_EQ(Translate("x"), "y\"=\"z");
    // The line without "=" gives an empty source and the characters 3 to N−1 as its target;
    // it comes first, so the empty text finds it before the later empty sources.
    EXPECT_EQ(Translate(""), "34567");
}

TEST_F(TranslatorTest, LineEndsAndShortLines)
{
    struct Case {
        const char* content;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"\"a\"=\"b\"\r\"c\"=\"d\"", "c", "d"},     // a lone CR ends a line
        {"\"a\"=\"b\"\r\n\"c\"=\"d\"\r\n", "C", "d"}, // the LF after a CR is dropped
        {"\"=\"T\"\r\n", "", "T"},                    // separator at the start: empty source
        {"ab\r\nxyz", "", ""},                           // too short for a target
        {"xyzw", "", "z"},
        // LF-only line ends do not end lines: one entry, source «Один», target «One""Два"="Two».
        {"\"Один\"=\"One\"\n\"Два\"=\"Two\"\n", "Один", "One\"\"Два\"=\"Two"},
        {"\"Один\"=\"One\"\n\"Два\"=\"Two\"\n", "Два", "Два"},
    };
    for (const Case& c : cases) {
        Load(c.content);
        EXPECT_EQ(Translate(c.text), c.expected) << c.content;
    }
}

TEST_F(TranslatorTest, LongLinesAreReadWhole)
{
    const std::string source(250, 'q');
    const std::string target(333, 'T');
    Load("\"" + source + "\"=\"" + target + "\"\r\n\"k\"=\"v\"");
    EXPECT_EQ(Translate(source), target);
    EXPECT_EQ(Translate("K"), "v");
}

TEST_F(TranslatorTest, EmptyFileLoadsAnEmptyDictionary)
{
    Load("");
    EXPECT_TRUE(DictLoaded());
    EXPECT_EQ(Translate("Модуль"), "Модуль");
}

TEST(Translator, WithoutDictionaryTextsPassUnchanged)
{
    LoadDictionary(std::string(ZALBO_FIXTURES) + "no such dictionary.Dic");
    EXPECT_FALSE(DictLoaded());
    EXPECT_EQ(Translate("Рассчитать"), "Рассчитать");
    EXPECT_EQ(Translate("а||б"), "а\r\nб");
    LoadDictionary(std::filesystem::temp_directory_path().string());
    EXPECT_FALSE(DictLoaded());
    FreeDictionary();
    EXPECT_FALSE(DictLoaded());
}

} // namespace
