// The main window's picture and the window icon, loaded from the resources as the windows load them.

#include "tests/gui/GuiApp.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

// Outside any namespace, as the resource initialiser must be.
static void InitImages()
{
    Q_INIT_RESOURCE(shell_images);
    EnsureApplication();
}

namespace {

quint32 Le(const QByteArray& bytes, int at, int size)
{
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | static_cast<quint8>(bytes[at + i]);
    return v;
}

// The colours that show: those of the pixels that are not transparent.
QSet<QRgb> ShownColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                colours.insert(image.pixel(x, y));
    return colours;
}

TEST(Image1, IsAnUncompressed16ColourBitmapOf453By365)
{
    InitImages();
    QFile file(":/images/Image1.bmp");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(Le(bytes, 2, 4), static_cast<quint32>(bytes.size()));
    EXPECT_EQ(Le(bytes, 28, 2), 4u) << "bits per pixel";
    EXPECT_EQ(Le(bytes, 30, 4), 0u) << "compression";

    const QImage image(":/images/Image1.bmp");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(453, 365));
    const QSet<QRgb> colours = ShownColours(image);
    EXPECT_LE(colours.size(), 16);
    EXPECT_GE(colours.size(), 8) << "a drawing, not a blank";
}

// "DENTRA 5.2" is written over the picture's top left corner; the picture's background is the
// colour of its bottom-left pixel, the one a transparent picture lets the panel show through.
TEST(Image1, LeavesTheCornerUnderTheLabelToTheBackground)
{
    InitImages();
    const QImage image(":/images/Image1.bmp");
    ASSERT_FALSE(image.isNull());
    const QRgb background = image.pixel(0, image.height() - 1);
    int drawn = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 220; ++x)
            drawn += image.pixel(x, y) != background;
    EXPECT_EQ(drawn, 0);
}

TEST(WindowIcon, Is32By32With16ColoursAndATransparentBackground)
{
    InitImages();
    const QIcon icon(":/images/ZalboW.ico");
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));

    const QImage image(":/images/ZalboW.ico");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_LE(ShownColours(image).size(), 16);
    // Clear in the corners and in the ring's middle, solid on the rim.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 1)), 255);
}

} // namespace
