/*
 * Renders a TDorSlide into an off-screen image and checks what it draws by counting pixels of a
 * colour and by the rectangle they fill. The fixture's UseSlide writes a resource file with one
 * slide and points the widget at it; Render then paints the widget, and the counting helpers
 * measure the image. Other tests read the parsed items through Picture or check properties and
 * repaints. The expected coordinates rest on the default size of 120 by 120 and the default margin
 * of 5, so a change of either default shifts them.
 */
#include "support/gui/DorSlide.h"

#include "tests/calc/DbfFixture.h"
#include "tests/gui/GuiApp.h"
#include "tests/support/ResFixture.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

// Compared exactly, so a blended pixel does not match. Blue is what lines come out in when the
// slide text has no SC command.
const QColor Blue(0, 0, 255), Maroon(128, 0, 0), White(255, 255, 255);

QImage Render(TDorSlide& slide)
{
    // A format without alpha makes each pixel opaque, so it can equal the constants above, whose
    // alpha counts in the comparison.
    QImage image(slide.size(), QImage::Format_RGB32);
    // Black shows up any pixel the widget leaves unpainted; the tests that expect white everywhere
    // else would then fail.
    image.fill(Qt::black);
    slide.render(&image);
    return image;
}

// The pixels of one colour.
int Count(const QImage& image, const QColor& color, QRect area = QRect())
{
    // A null area, the default, stands for the whole image.
    if (area.isNull())
        area = image.rect();
    int n = 0;
    // QRect's bottom and right are inclusive: QRect(45, 45, 20, 20) covers 45 to 64, hence "<=".
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

// Pixels of the font colour, or blended from it and the white background at a glyph's edge.
int CountMaroonish(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Half maroon on white is about (192, 128, 128): the difference of 64 counts. A
            // quarter of the colour gives a difference of about 32 and is left out, so faint edges
            // do not add to the count.
            n += c != White && c.red() >= 128 && c.green() == c.blue() && c.red() - c.green() > 60;
        }
    return n;
}

// The bounding rectangle of the pixels that are not the background.
QRect Drawn(const QImage& image, const QColor& background = White)
{
    // Uniting an empty rectangle with a pixel gives that pixel, so no start value is needed; an
    // image of pure background returns an empty rectangle.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Slides of a test's own, in a compiled resource file of its folder.
class DorSlideTest : public testing::Test {
protected:
    // The application must exist before the fixture is built, because its member Slide is a
    // widget.
    static void SetUpTestSuite() { EnsureApplication(); }

    // Later calls in one test overwrite the same file and set the same two names, so the widget
    // has to pick up the new content although neither property changes.
    void UseSlide(std::string_view text)
    {
        std::string res = ResFile();
        AddSlide(res, u"TEST", text);
        Folder.WriteBytes("slides.res", res);
        Slide.SetResFileName(QString::fromStdString(Folder.Path() + "slides.res"));
        Slide.SetSlideName(QStringLiteral("TEST"));
    }

    // Declared before Slide, so the folder outlives the widget that reads from it.
    DbfFixtureDir Folder;
    TDorSlide Slide;
};

TEST_F(DorSlideTest, Defaults)
{
    EXPECT_EQ(Slide.size(), QSize(120, 120));
    EXPECT_EQ(Slide.SlideName(), "");
    EXPECT_EQ(Slide.ResFileName(), "");
    EXPECT_EQ(Slide.Margin(), 5);
    EXPECT_EQ(Slide.Color(), White);
    EXPECT_EQ(Slide.Font().family(), "GOST type A");
    EXPECT_TRUE(Slide.Font().italic());
    EXPECT_EQ(Slide.FontColor(), Maroon);
    // No slide name: only the background.
    EXPECT_EQ(Count(Render(Slide), White), 120 * 120);
}

TEST_F(DorSlideTest, ResFileNameTakesOnlyResFiles)
{
    // The steps build on each other: a refused name leaves what the step before it set. The ending
    // is compared without regard to case, and an empty name is accepted and clears the property,
    // which is why "parts" then leaves it empty.
    const std::pair<QString, QString> steps[] = {
        {"*.res", "*.res"},
        {"slides.txt", "*.res"},
        {"slides/", "*.res"},
        {"slides/parts.RES", "slides/parts.RES"},
        {"", ""},
        {"parts", ""},
    };
    for (const auto& [name, kept] : steps) {
        Slide.SetResFileName(name);
        EXPECT_EQ(Slide.ResFileName(), kept) << name.toStdString();
    }
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Adds 1 for a paint and 0 for other events; returning false below lets the widget handle
        // them as usual.
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(DorSlideTest, AChangeRepaints)
{
    PaintCounter counter;
    Slide.installEventFilter(&counter);
    Slide.show();
    // Pending paints, such as the one from show(), are handled before the counter is cleared. The
    // second round of events is needed because a repaint may be only scheduled by the change.
    const auto paintsAfter = [&](const std::function<void()>& change) {
        QApplication::processEvents();
        counter.Paints = 0;
        change();
        QApplication::processEvents();
        return counter.Paints;
    };
    EXPECT_GT(paintsAfter([&] { Slide.SetSlideName("A"); }), 0);
    EXPECT_EQ(paintsAfter([&] { Slide.SetSlideName("A"); }), 0);
    EXPECT_GT(paintsAfter([&] { Slide.SetMargin(7); }), 0);
    EXPECT_EQ(paintsAfter([&] { Slide.SetMargin(7); }), 0);
    EXPECT_GT(paintsAfter([&] { Slide.SetResFileName("a.res"); }), 0);
    // The name is refused, so nothing changes and nothing is painted.
    EXPECT_EQ(paintsAfter([&] { Slide.SetResFileName("a.txt"); }), 0);
    EXPECT_GT(paintsAfter([&] { Slide.SetColor(Qt::yellow); }), 0);
    EXPECT_GT(paintsAfter([&] { Slide.SetFontColor(Qt::blue); }), 0);
}

TEST_F(DorSlideTest, TheDiagonalWithoutItsEndPixel)
{
    // The drawing area is 120 - 2 * 5 - 1 = 109 units for a box of 100, so the line runs from 5 to
    // 5 + 109 = 114. Without its end pixel it covers 5 to 113, which is 109 pixels.
    UseSlide("{DORSLD,GB,0,0,100,100,LN,0,0,100,100,END_SLD}");
    const QImage image = Render(Slide);
    EXPECT_EQ(image.pixelColor(5, 5), Blue);
    EXPECT_EQ(image.pixelColor(113, 113), Blue);
    EXPECT_EQ(image.pixelColor(114, 114), White);
    EXPECT_EQ(Count(image, Blue), 109);
    // Blue and white make up the whole image, so the line has no blended edge pixels.
    EXPECT_EQ(Count(image, Blue) + Count(image, White), 120 * 120);
}

TEST_F(DorSlideTest, MessagesAtTheCorner)
{
    UseSlide("{DORSLD,");
    // The file holds only TEST, so this name is missing from it and the broken slide text is not
    // what gives the message.
    Slide.SetSlideName(QStringLiteral("none"));
    const SlidePicture p = Slide.Picture();
    ASSERT_EQ(p.Items.size(), 1u);
    EXPECT_EQ(std::get<SlideText>(p.Items[0]).Text, "Slide not found");
    const QImage image = Render(Slide);
    const QRect drawn = Drawn(image);
    EXPECT_GE(drawn.left(), 1);
    EXPECT_GE(drawn.top(), 1);
    EXPECT_GT(drawn.width(), 30);
    EXPECT_GT(CountMaroonish(image), 10);
    // Nor is it a module resource.
    Slide.SetResFileName(QString());
    EXPECT_EQ(std::get<SlideText>(Slide.Picture().Items.at(0)).Text, "Slide not found");
}

TEST_F(DorSlideTest, ArcsAndCirclesAreOutlines)
{
    // A box of scale 1 with offsets 5: the circle of centre (50, 50) and radius 10 lies in the
    // pixels 45..64.
    const std::pair<std::string_view, std::vector<QRect>> cases[] = {
        // From east to north: the upper right quarter only.
        {"AR1,50,50,10,60,50,50,40", {QRect(55, 45, 10, 10)}},
        // From north to east: the other three quarters.
        {"AR1,50,50,10,50,40,60,50", {QRect(45, 45, 10, 10), QRect(45, 55, 10, 10), QRect(55, 55, 10, 10)}},
        {"CR,50,50,10", {QRect(45, 45, 20, 20)}},
    };
    for (const auto& [command, drawnIn] : cases) {
        // The box of 109 units fits the drawing area exactly, giving scale 1. The text has no
        // END_SLD, and the commands are drawn all the same.
        UseSlide("{DORSLD,GB,0,0,109,109," + std::string(command));
        const QImage image = Render(Slide);
        const int all = Count(image, Blue);
        int inside = 0;
        for (const QRect& r : drawnIn) {
            // Two pixels less on each side, so the arc must pass through the quarter and not
            // merely touch its border.
            EXPECT_GT(Count(image, Blue, r.adjusted(2, 2, -2, -2)), 0) << command;
            inside += Count(image, Blue, r);
        }
        // The listed rectangles do not overlap, so equal counts mean that no blue pixel lies
        // outside them.
        EXPECT_EQ(inside, all) << command;
        EXPECT_EQ(Drawn(image) & QRect(45, 45, 20, 20), Drawn(image)) << command;
        EXPECT_EQ(image.pixelColor(55, 55), White) << command; // not filled
    }
}

TEST_F(DorSlideTest, TextsInTheFontColourAndUpward)
{
    // Anchor (25, 65); the shift of TZ 0 is 12 less the height of "8", so the text stands
    // about at the anchor.
    UseSlide("{DORSLD,GB,0,0,109,109,MA,20,60,TX,\"WWWW\\0\"");
    const QRect across = Drawn(Render(Slide));
    // TS,1 turns the text by a quarter; the rest of the slide is the same, so the two bounding
    // rectangles can be compared with width and height swapped.
    UseSlide("{DORSLD,GB,0,0,109,109,MA,20,60,TS,1,TX,\"WWWW\\0\"");
    const QImage image = Render(Slide);
    const QRect up = Drawn(image);
    EXPECT_GT(CountMaroonish(image), 10);

    EXPECT_GT(across.width(), across.height());
    EXPECT_NEAR(across.left(), 25, 3);
    EXPECT_GE(across.top(), 55);
    // Turned: the same size, standing on the anchor and reading upward from it.
    EXPECT_GT(up.height(), up.width());
    EXPECT_NEAR(up.width(), across.height(), 2);
    EXPECT_NEAR(up.height(), across.width(), 2);
    EXPECT_LE(up.bottom(), 65 + 3);
    EXPECT_GE(up.left(), 25 - 3);
    EXPECT_LT(up.top(), 65 - 20);
}

TEST_F(DorSlideTest, PenStyleAndWidth)
{
    // LS takes the style and then the width, and SC,0 makes the pen black. With offset 5 the lines
    // run from x = 15 to 95 at y = 25 and y = 65; without the end pixel each spans 80 columns.
    UseSlide("{DORSLD,GB,0,0,109,109,SC,0,LS,0,3,LN,10,20,90,20,LS,3,1,LN,10,60,90,60");
    const QImage image = Render(Slide);
    const QColor black(0, 0, 0);
    // Three pixels wide, solid.
    EXPECT_EQ(Count(image, black, QRect(15, 20, 80, 10)), 3 * 80);
    // Dashed: gaps along the line.
    const int dashed = Count(image, black, QRect(15, 65, 80, 1));
    EXPECT_GT(dashed, 30);
    EXPECT_LT(dashed, 75);
}

TEST(GearExcSlide, FillsTheSchemeDialogsPicture)
{
    EnsureApplication();
    TDorSlide slide;
    slide.resize(749, 416);
    // No resource file name is set, so the slide comes from the module's own resources.
    slide.SetSlideName(QStringLiteral("gear_exc"));
    QFont font(QStringLiteral("GOST type A"));
    font.setPixelSize(11);
    font.setItalic(true);
    slide.SetFont(font);
    const SlidePicture p = slide.Picture();
    EXPECT_FALSE(p.Error);
    int texts = 0;
    for (const SlideItem& item : p.Items)
        texts += std::holds_alternative<SlideText>(item);
    EXPECT_EQ(texts, 9);

    const QImage image = Render(slide);
    const QRect drawn = Drawn(image);
    EXPECT_GE(drawn.left(), 5);
    // The last column inside the margin is 749 - 5 - 1 = 743.
    EXPECT_LE(drawn.right(), 743);
    EXPECT_GT(Count(image, QColor(0, 0, 0)), 1000);   // outlines
    EXPECT_GT(Count(image, QColor(0, 0, 128)), 200);  // centre lines
    EXPECT_GT(CountMaroonish(image), 9 * 10);         // the scheme numbers
}

} // namespace
