#include "support/core/SlidePicture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace std::string_view_literals;

namespace {

const SlideFont Gost{"GOST type A", 11};

// A canvas of 120 x 120 pixels at 96 pixels per inch whose "8" is two pixels higher than the
// font's size (13 for the platform's default height).
SlideCanvas Canvas(std::int32_t width = 120, std::int32_t height = 120)
{
    SlideCanvas c;
    c.Width = width;
    c.Height = height;
    c.Font = Gost;
    c.DigitHeight = [](const SlideFont& f) { return f.PixelSize == 0 ? 13 : f.PixelSize + 2; };
    return c;
}

SlidePicture Draw(std::string_view slide, const SlideCanvas& canvas = Canvas())
{
    return DrawSlide(slide, canvas);
}

template <class T>
std::vector<T> All(const SlidePicture& p)
{
    std::vector<T> items;
    for (const SlideItem& item : p.Items)
        if (const T* t = std::get_if<T>(&item))
            items.push_back(*t);
    return items;
}

std::string Describe(const SlidePicture& p)
{
    return p.Error ? p.Error->Command + " at " + std::to_string(p.Error->Token) + ": " + p.Error->Reason
                   : "no error";
}

TEST(SlideBoxTransform, ScalesAndCentresTheBox)
{
    struct Case {
        std::int32_t w, h, margin, x1, y1, x2, y2;
        double s, ox, oy;
    };
    const Case cases[] = {
        {120, 120, 5, 0, 0, 100, 100, 1.09, 4.587, 4.587},
        // The module's slide in the arrangement-scheme dialog: the width is the tighter axis.
        {749, 416, 5, 4, 14, 724, 371, 1.025, 0.878, 9.939},
        {120, 120, 0, 0, 0, 119, 59, 1, 0, 30},
    };
    for (const Case& c : cases) {
        const std::optional<SlideTransform> t = SlideBoxTransform(c.w, c.h, c.margin, c.x1, c.y1, c.x2, c.y2);
        ASSERT_TRUE(t) << c.w << "x" << c.h;
        EXPECT_NEAR(t->S, c.s, 1e-12) << c.w << "x" << c.h;
        EXPECT_NEAR(t->Ox, c.ox, 5e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(t->Oy, c.oy, 5e-4) << c.w << "x" << c.h;
    }
    EXPECT_FALSE(SlideBoxTransform(120, 120, 5, 3, 0, 3, 100));  // zero width
    EXPECT_FALSE(SlideBoxTransform(120, 120, 5, 0, 7, 100, 7));  // zero height
    EXPECT_FALSE(SlideBoxTransform(11, 120, 5, 0, 0, 100, 100)); // no pixel left inside the margins
}

TEST(DrawSlide, TheDiagonalOfTheBox)
{
    const SlidePicture p = Draw("{DORSLD,GB,0,0,100,100,LN,0,0,100,100,END_SLD}");
    ASSERT_EQ(p.Items.size(), 1u);
    const SlideLine line = std::get<SlideLine>(p.Items[0]);
    EXPECT_EQ(line.From, (SlidePoint{5, 5}));
    EXPECT_EQ(line.To, (SlidePoint{114, 114}));
    EXPECT_EQ(line.Pen, (SlidePen{SlidePenStyle::Solid, 1, SlideColors[9]}));
    EXPECT_FALSE(p.Error);

    // Without a box every point is the pixel (0, 0).
    const SlidePicture none = Draw("{DORSLD,LN,0,0,100,100,MA,50,50,LN,-7,3,9,9,END_SLD}");
    ASSERT_EQ(All<SlideLine>(none).size(), 2u);
    for (const SlideLine& l : All<SlideLine>(none)) {
        EXPECT_EQ(l.From, (SlidePoint{0, 0}));
        EXPECT_EQ(l.To, (SlidePoint{0, 0}));
    }
}

TEST(DrawSlide, PixelsRoundHalvesToEven)
{
    // s = 0.5 and no offsets in a control of 51 x 51 without margin: odd points fall on halves.
    SlideCanvas c = Canvas(51, 51);
    c.Margin = 0;
    const SlidePicture p = Draw("{DORSLD,GB,0,0,100,100,LN,1,3,5,7,LN,-1,-3,99,100", c);
    const std::vector<SlideLine> lines = All<SlideLine>(p);
    ASSERT_EQ(lines.size(), 2u) << Describe(p);
    EXPECT_EQ(lines[0].From, (SlidePoint{0, 2}));
    EXPECT_EQ(lines[0].To, (SlidePoint{2, 4}));
    EXPECT_EQ(lines[1].From, (SlidePoint{0, -2}));
    EXPECT_EQ(lines[1].To, (SlidePoint{50, 50}));

    // Spans that overflow 32 bits are taken whole: the box's ends still reach the margins.
    const std::vector<SlideLine> wide =
        All<SlideLine>(Draw("{DORSLD,GB,-2147483648,0,2147483647,1,LN,-2147483648,0,2147483647,0"));
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].From.X, 5);
    EXPECT_EQ(wide[0].To.X, 114);
}

TEST(DrawSlide, MessagesInTheControlsFont)
{
    struct Case {
        std::string_view bytes;
        const char* message; // null: nothing drawn
    };
    const Case cases[] = {
        {"", "Slide not found"},
        {"{SLIDE,GB,0,0,100,100,LN,0,0,100,100", "Slide not found"},
        {"{dorsld,LN,0,0,1,1", "Slide not found"},
        {"{DORSLD2,LN,0,0,1,1", "Slide not found"},
        {"\0{DORSLD,LN,0,0,1,1"sv, "Res. empty"},
        {" , , ", "Res. empty"},
        // A line break alone makes two empty tokens.
        {"\r\n", "Slide not found"},
        {"{DORSLD", nullptr},
        {"{DORSLD,words,12,-3,\"quoted text\",AR,AR2,X,END_SLD}", nullptr},
        // The text ends at the first NUL byte.
        {"{DORSLD,\0LN,0,0,1,1"sv, nullptr},
    };
    for (const Case& c : cases) {
        const SlidePicture p = Draw(c.bytes);
        EXPECT_FALSE(p.Error) << Describe(p);
        if (!c.message) {
            EXPECT_TRUE(p.Items.empty()) << c.bytes;
            continue;
        }
        ASSERT_EQ(p.Items.size(), 1u) << c.bytes;
        const SlideText t = std::get<SlideText>(p.Items[0]);
        EXPECT_EQ(t.Text, c.message);
        EXPECT_EQ(t.At, (SlidePoint{1, 1}));
        EXPECT_EQ(t.Font, Gost);
        EXPECT_FALSE(t.Vertical);
    }
}

// A box of scale 1 with offsets 5 in the canvas of 120 x 120.
constexpr std::string_view Unit = "{DORSLD,GB,0,0,109,109,";

SlidePicture DrawUnit(std::string commands, const SlideCanvas& canvas = Canvas())
{
    return DrawSlide(std::string(Unit) + commands, canvas);
}

TEST(DrawSlide, PensAndColours)
{
    const SlidePicture p = DrawUnit("LS,2,3,LN,0,0,1,1,LS,7,1,LN,0,0,1,1,ls,1,1,LN,0,0,1,1,"
                                    "LSX,3,0,SC,4,LN,0,0,1,1,SC,0,LS,0,2,LN,0,0,1,1,SC,15,LN,0,0,1,1");
    const std::vector<SlideLine> lines = All<SlideLine>(p);
    ASSERT_EQ(lines.size(), 6u) << Describe(p);
    const SlidePen pens[] = {
        {SlidePenStyle::DashDot, 3, SlideColors[9]},
        {SlidePenStyle::Solid, 1, SlideColors[9]},
        {SlidePenStyle::Dot, 1, SlideColors[9]},
        {SlidePenStyle::Dash, 0, SlideColors[4]},
        {SlidePenStyle::Solid, 2, SlideRgb{0, 0, 0}},
        {SlidePenStyle::Solid, 2, SlideRgb{255, 255, 255}},
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].Pen, pens[i]) << i;
    EXPECT_EQ(SlideColors[4], (SlideRgb{128, 0, 0}));
    EXPECT_EQ(SlideColors[7], (SlideRgb{192, 192, 192}));
    EXPECT_EQ(SlideColors[8], (SlideRgb{128, 128, 128}));
}

TEST(DrawSlide, ArcsRunCounterClockwiseFromRayToRay)
{
    struct Case {
        std::string command;
        double start, span;
    };
    // The circle of centre (50, 50) and radius 10 lies in the pixels 45..65.
    const Case cases[] = {
        {"AR1,50,50,10,60,50,50,40", 0, 90},     // from east to north (up on the screen)
        {"AR1,50,50,10,50,40,60,50", 90, 270},   // from north back to east
        {"AR1,50,50,10,40,50,50,60", 180, 90},   // from west to south
        {"AR1,50,50,10,99,50,70,50", 0, 360},    // one ray: the whole circle
        {"AR1,50,50,10,50,99,45,50", -90, 270},  // the rays need not reach the circle
        {"CR,50,50,10", 0, 360},
        {"cr,50,50,10", 0, 360},
    };
    for (const Case& c : cases) {
        const SlidePicture p = DrawUnit(c.command);
        const std::vector<SlideArc> arcs = All<SlideArc>(p);
        ASSERT_EQ(arcs.size(), 1u) << c.command << " " << Describe(p);
        EXPECT_EQ(arcs[0].TopLeft, (SlidePoint{45, 45})) << c.command;
        EXPECT_EQ(arcs[0].BottomRight, (SlidePoint{65, 65})) << c.command;
        EXPECT_NEAR(arcs[0].StartAngle, c.start, 1e-9) << c.command;
        EXPECT_NEAR(arcs[0].SpanAngle, c.span, 1e-9) << c.command;
    }
    // A negative radius gives the same box.
    const std::vector<SlideArc> negative = All<SlideArc>(DrawUnit("CR,50,50,-10"));
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_EQ(negative[0].TopLeft, (SlidePoint{45, 45}));
    EXPECT_EQ(negative[0].BottomRight, (SlidePoint{65, 65}));
}

TEST(DrawSlide, Texts)
{
    // TZ 10: round(10 / (96 / 72)) = 8 points (7.5 rounds to even), 11 pixels; the shift is
    // round(10 * 0.198 + 11.9) = 14 less the 13 pixels of "8", so 1.
    const SlidePicture p = DrawUnit("TZ,10,MA,20,30,TX,\"A\\0\",TS,1,TX,\"up\\0\",TS,256,TX,\"B\\1\","
                                    "TX,\"C\\0\",TX,\"\\0\",TX,\"a, b\\0\"");
    const std::vector<SlideText> texts = All<SlideText>(p);
    ASSERT_EQ(texts.size(), 6u) << Describe(p);
    EXPECT_FALSE(p.Error);
    const SlideText expected[] = {
        {{25, 36}, "A", {"GOST type A", 11}, false},
        {{26, 35}, "up", {"GOST type A", 11}, true},
        {{25, 36}, "B", {"Symbol type A", 11}, false},
        {{25, 36}, "C", {"GOST type A", 11}, false},
        {{25, 36}, "", {"GOST type A", 11}, false},
        {{25, 36}, "a, b", {"GOST type A", 11}, false},
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].At, expected[i].At) << i;
        EXPECT_EQ(texts[i].Text, expected[i].Text) << i;
        EXPECT_EQ(texts[i].Font, expected[i].Font) << i;
        EXPECT_EQ(texts[i].Vertical, expected[i].Vertical) << i;
    }
}

TEST(DrawSlide, TheSymbolFontAndTheTextSize)
{
    struct Case {
        std::string font;
        std::string commands;
        SlideFont drawn;
    };
    const Case cases[] = {
        {"GOST type A", "TX,\"A\\1\"", {"Symbol type A", 11}},
        {"GOST type A", "TX,\"A\\9\"", {"Symbol type A", 11}},
        {"Arial", "TX,\"A\\1\"", {"Symbol type A", 11}},
        {"My GOST B GOST", "TX,\"A\\1\"", {"My Symbol B GOST", 11}},
        {"gost", "TX,\"A\\1\"", {"Symbol type A", 11}},
        // A size of 0 leaves the height to the platform's default; before a box, s is 0.
        {"GOST type A", "TZ,0,TX,\"A\\0\"", {"GOST type A", 0}},
        {"GOST type A", "TZ,33,TX,\"A\\0\"", {"GOST type A", 33}},
        {"GOST type A", "TZ,-33,TX,\"A\\0\"", {"GOST type A", 33}},
    };
    for (const Case& c : cases) {
        SlideCanvas canvas = Canvas();
        canvas.Font.Name = c.font;
        const std::vector<SlideText> texts = All<SlideText>(DrawUnit(c.commands, canvas));
        ASSERT_EQ(texts.size(), 1u) << c.commands;
        EXPECT_EQ(texts[0].Font, c.drawn) << c.font << " " << c.commands;
    }
    const std::vector<SlideText> noBox = All<SlideText>(Draw("{DORSLD,TZ,30,TX,\"A\\0\""));
    ASSERT_EQ(noBox.size(), 1u);
    EXPECT_EQ(noBox[0].Font.PixelSize, 0);
    // Without a box the shift is 0 less the height of "8".
    EXPECT_EQ(noBox[0].At, (SlidePoint{0, -13}));
}

TEST(DrawSlide, AMalformedCommandEndsTheDrawingThere)
{
    struct Case {
        std::string commands;
        std::size_t drawn;  // primitives before the fault
        std::size_t token;  // the faulty command's token
        std::string command;
    };
    // The box takes tokens 1 to 5, the first line tokens 6 to 10.
    const Case cases[] = {
        {"LN,0,0,1,1,LN,0,0,1.5,2", 1, 11, "LN"},
        // Empty tokens are not kept: the line runs out of arguments.
        {"LN,0,0,1,1,LN,0,0,,1", 1, 11, "LN"},
        {"LN,0,0,1,1,LN,0,0,\"1\",1", 1, 11, "LN"},
        {"LN,0,0,1,1,LN,0,0,1", 1, 11, "LN"},
        {"LN,0,0,1,1,SC,16,LN,0,0,1,1", 1, 11, "SC"},
        {"LN,0,0,1,1,SC,-1", 1, 11, "SC"},
        {"LN,0,0,1,1,TX,\"1\"", 1, 11, "TX"},
        {"LN,0,0,1,1,TX,\"AB\"", 1, 11, "TX"},
        {"LN,0,0,1,1,TX,\"A\\x\"", 1, 11, "TX"},
        {"LN,0,0,1,1,TX", 1, 11, "TX"},
        {"LN,0,0,1,1,GB,0,0,0,10", 1, 11, "GB"},
        {"LN,0,0,1,1,TS,x", 1, 11, "TS"},
        {"LN,0,0,1,1,LS,1", 1, 11, "LS"},
        {"LN,0,0,1,1,AR1,1,1,1,1,1,1", 1, 11, "AR1"},
        {"LN,0,0,1,1,CR,1,1", 1, 11, "CR"},
        {"LN,0,0,1,1,MA,1,y", 1, 11, "MA"},
        {"LN,0,0,1,1,TZ,2147483648", 1, 11, "TZ"},
        // Pixels outside the whole-number range.
        {"LN,0,0,1,1,LN,0,0,2147483647,0", 1, 11, "LN"},
        {"LN,0,0,1,1,CR,0,0,2147483647", 1, 11, "CR"},
        {"LN,0,0,1,1,CR,-2147483648,0,2147483647", 1, 11, "CR"},
        {"GB,0,0,1,1,MA,0,-19700000,TZ,-1000000,TX,\"A\\0\"", 0, 16, "TX"},
    };
    for (const Case& c : cases) {
        const SlidePicture p = DrawUnit(c.commands);
        ASSERT_TRUE(p.Error) << c.commands;
        EXPECT_EQ(p.Items.size(), c.drawn) << c.commands;
        EXPECT_EQ(p.Error->Token, c.token) << c.commands;
        EXPECT_EQ(p.Error->Command, c.command) << c.commands;
        EXPECT_FALSE(p.Error->Reason.empty());
    }
}

TEST(DrawSlide, WholeNumbersAsThePlatformReadsThem)
{
    const std::vector<SlideLine> lines = All<SlideLine>(DrawUnit("LN,$A,0x14,+3,-0,LNX,1,1,1,1"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].From, (SlidePoint{15, 25}));
    EXPECT_EQ(lines[0].To, (SlidePoint{8, 5}));
}

TEST(ResFileNameAccepted, EmptyOrAResFile)
{
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"*.res", true},
        {"*.RES", true},
        {"slides/parts.RES", true},
        {"parts.Res", true},
        {"slides.txt", false},
        {"parts", false},
        {"parts.res.txt", false},
        {"slides/", false},
        {"slides.res/parts", false},
    };
    for (const auto& [name, accepted] : cases)
        EXPECT_EQ(ResFileNameAccepted(name), accepted) << name;
}

} // namespace
