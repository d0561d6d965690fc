/*
 * Checks how help text is cut into numbered topics and how one topic is fetched from a file by its
 * number. The first two tests feed UTF-8 text straight to the parser and compare number, title and
 * joined paragraphs. The other two go through the file look-up, once on a temporary Windows-1251
 * file and once on the shipped help file, and tell a missing topic from a missing file.
 */
#include "support/core/HelpFile.h"

#include "support/core/CodePage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// A header is '#' with digits directly after it, then a blank or the line's end. "# 5" and "#212x"
// fail that and stay text, while "#7" passes with an empty title. Lines before the first header
// belong to no topic, and a repeated number still makes a topic of its own.
TEST(HelpFile, TopicsRunFromHeaderToHeader)
{
    const std::vector<HelpTopic> topics = ParseHelpText("Комментарий до первого раздела\r\n"
                                                        "#211 Вариант расчета\r\n"
                                                        "Первая строка\r\n"
                                                        "#не заголовок\r\n"
                                                        "\r\n"
                                                        "# 5 и это не заголовок\r\n"
                                                        "#212x тоже текст\r\n"
                                                        "\r\n"
                                                        "#7\n"
                                                        "#211 Второй с тем же номером\n"
                                                        "текст");
    ASSERT_EQ(topics.size(), 3u);
    EXPECT_EQ(topics[0].Context, 211);
    EXPECT_EQ(topics[0].Title, "Вариант расчета");
    EXPECT_EQ(topics[0].Text, "Первая строка #не заголовок\n\n# 5 и это не заголовок #212x тоже текст");
    EXPECT_EQ(topics[1].Context, 7);
    EXPECT_EQ(topics[1].Title, "");
    EXPECT_EQ(topics[1].Text, "");
    EXPECT_EQ(topics[2].Text, "текст");
}

// The window wraps each paragraph to its own width, so the file's line breaks inside a paragraph
// are not kept; blank lines, however many, separate paragraphs.
TEST(HelpFile, TheLinesOfAParagraphBecomeOneLine)
{
    // The line of a blank and a tab counts as empty, so with its neighbour it makes one paragraph
    // break, not two.
    const std::vector<HelpTopic> topics = ParseHelpText("#5 Абзацы\r\n"
                                                        "\r\n"
                                                        "Первая строка \r\n"
                                                        "   и ее продолжение\r\n"
                                                        " \t\r\n"
                                                        "\r\n"
                                                        "Второй абзац\r\n"
                                                        "\r\n"
                                                        "#6\r\n"
                                                        "Одна строка\r\n");
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0].Text, "Первая строка и ее продолжение\n\nВторой абзац");
    EXPECT_EQ(topics[1].Text, "Одна строка");
}

TEST(HelpFile, LooksUpATopicInAWindows1251File)
{
    const auto file = std::filesystem::temp_directory_path() / ("zalbo_help_" + std::to_string(getpid()) + ".Hlp");
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // first look-up.
    std::ofstream(file, std::ios::binary) << Utf8ToCp1251("#5 Пять\r\nТекст пяти\r\n#211 Первый\r\nА\r\n#211 Второй\r\nБ\r\n");
    HelpTopic topic;
    EXPECT_EQ(FindHelpTopic(file.string(), 211, topic), HelpLookup::Found);
    EXPECT_EQ(topic.Title, "Первый"); // the first of two topics of one number
    EXPECT_EQ(topic.Text, "А");
    EXPECT_EQ(FindHelpTopic(file.string(), 5, topic), HelpLookup::Found);
    EXPECT_EQ(topic.Text, "Текст пяти");
    EXPECT_EQ(FindHelpTopic(file.string(), 212, topic), HelpLookup::NoTopic);
    std::filesystem::remove(file);
    // With the file gone the same number gives NoFile, where an absent number in a present file
    // gave NoTopic.
    EXPECT_EQ(FindHelpTopic(file.string(), 211, topic), HelpLookup::NoFile);
}

TEST(HelpFile, TheShippedFileHoldsTheVariantDialogsTopic)
{
    HelpTopic topic;
    ASSERT_EQ(FindHelpTopic(ZALBO_DATADIR "Dentra.Hlp", 211, topic), HelpLookup::Found);
    EXPECT_EQ(topic.Title, "Вариант расчета");
    EXPECT_NE(topic.Text.find("Enter"), std::string::npos);
}

} // namespace
