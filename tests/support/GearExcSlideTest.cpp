// The module's slide GEAR_EXC: its frame, its numbers and the drawings under the click areas of
// the arrangement-scheme dialog.

#include "support/core/SldTools.h"
#include "support/core/SlidePicture.h"
#include "support/core/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string GearExc()
{
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(ZALBO_SLIDES "GEAR_EXC", 1 << 20, bytes), WholeFileRead::Done);
    return bytes;
}

std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens{text};
    SplitSlideTokens(tokens);
    return tokens;
}

// The slide as the dialog shows it: 749 x 416 pixels, margin 5, an 11-pixel font.
SlideCanvas DialogCanvas()
{
    SlideCanvas c;
    c.Width = 749;
    c.Height = 416;
    c.Font = {"GOST type A", 11};
    c.DigitHeight = [](const SlideFont&) { return 13; };
    return c;
}

TEST(GearExcSlide, Frame)
{
    const std::string text = GearExc();
    EXPECT_TRUE(text.starts_with("{DORSLD,TZ,0,GB,4,14,724,371,"));
    EXPECT_TRUE(text.ends_with(",END_SLD}"));
    // One line of ASCII, so valid Windows-1251.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; }));

    // The box fills the width less the margin and is centred vertically.
    const SlidePicture box = DrawSlide("{DORSLD,GB,4,14,724,371,LN,4,14,724,371", DialogCanvas());
    ASSERT_EQ(box.Items.size(), 1u);
    const SlideLine diagonal = std::get<SlideLine>(box.Items[0]);
    EXPECT_EQ(diagonal.From, (SlidePoint{5, 25}));
    EXPECT_EQ(diagonal.To, (SlidePoint{743, 390}));
}

TEST(GearExcSlide, NineNumbersAtTheirAnchors)
{
    const std::vector<std::string> tokens = Tokens(GearExc());
    struct Number {
        const char* text;
        const char* x;
        const char* y;
    };
    const Number numbers[] = {{"1", "149", "9"}, {"2", "404", "9"}, {"7", "211", "150"},
        {"3", "230", "290"}, {"5", "210", "250"}, {"4", "467", "251"}, {"6", "691", "299"},
        {"3", "698", "168"}, {"5", "463", "125"}};
    std::size_t n = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] != "TX")
            continue;
        ASSERT_LT(n, std::size(numbers));
        ASSERT_GE(i, 5u);
        const Number& m = numbers[n++];
        const std::vector<std::string> before(tokens.begin() + static_cast<std::ptrdiff_t>(i) - 5,
            tokens.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        EXPECT_EQ(before, (std::vector<std::string>{"TS", "0", "MA", m.x, m.y, "TX",
                              "\"" + std::string(m.text) + "\\0\""}));
    }
    EXPECT_EQ(n, std::size(numbers));

    // Outline and centre-line pens only; every line within the drawing's bounds.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto arg = [&](std::size_t k) { return tokens.at(i + k); };
        if (tokens[i] == "SC") {
            EXPECT_TRUE(arg(1) == "0" || arg(1) == "1") << i;
        } else if (tokens[i] == "LS") {
            EXPECT_TRUE((arg(1) == "0" || arg(1) == "2") && arg(2) == "1") << i;
        } else if (tokens[i] == "LN") {
            for (std::size_t k = 1; k <= 4; ++k) {
                const int v = std::stoi(arg(k));
                EXPECT_TRUE(k % 2 ? v >= 4 && v <= 724 : v >= 15 && v <= 377) << i << " " << v;
            }
        }
    }
}

// The click areas of the dialog, in the coordinates of the panel that holds the picture at
// (1, 1), in the slide's order of the numbers.
struct ClickArea {
    const char* label;
    int left, top, width, height;
};
constexpr ClickArea Areas[] = {
    {"Label1", 25, 15, 230, 123}, {"Label2", 273, 14, 196, 120}, {"Label7", 90, 156, 155, 98},
    {"Label31", 141, 302, 123, 90}, {"Label51", 210, 260, 137, 39}, {"Label4", 359, 224, 141, 117},
    {"Label6", 555, 282, 188, 127}, {"Label3", 621, 152, 123, 97}, {"Label5", 475, 29, 135, 187}};

bool Inside(const ClickArea& a, SlidePoint pixel)
{
    const int x = pixel.X + 1, y = pixel.Y + 1;
    return x >= a.left && x < a.left + a.width && y >= a.top && y < a.top + a.height;
}

TEST(GearExcSlide, EachSchemeLiesInsideItsClickArea)
{
    const SlidePicture p = DrawSlide(GearExc(), DialogCanvas());
    ASSERT_FALSE(p.Error) << p.Error->Reason;
    int group = -1;
    std::vector<int> primitives(std::size(Areas));
    for (const SlideItem& item : p.Items) {
        std::vector<SlidePoint> corners;
        if (const auto* text = std::get_if<SlideText>(&item)) {
            ++group;
            ASSERT_LT(group, static_cast<int>(std::size(Areas)));
            // The number's box, about 8 by 13 pixels.
            corners = {text->At, {text->At.X + 8, text->At.Y + 13}};
        } else if (const auto* line = std::get_if<SlideLine>(&item)) {
            ASSERT_GE(group, 0);
            corners = {line->From, line->To};
            ++primitives[static_cast<std::size_t>(group)];
        } else {
            const auto& arc = std::get<SlideArc>(item);
            ASSERT_GE(group, 0);
            corners = {arc.TopLeft, arc.BottomRight};
            ++primitives[static_cast<std::size_t>(group)];
        }
        const ClickArea& area = Areas[group];
        for (SlidePoint c : corners)
            EXPECT_TRUE(Inside(area, c)) << area.label << " (" << c.X << ", " << c.Y << ")";
    }
    EXPECT_EQ(group + 1, static_cast<int>(std::size(Areas)));
    // Each scheme is a drawing: shaft, bearings, pinion and ring gear.
    for (std::size_t k = 0; k < std::size(Areas); ++k)
        EXPECT_GE(primitives[k], 30) << Areas[k].label;
}

} // namespace
