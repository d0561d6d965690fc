/*
 * Asks Qt which font it really uses for each Windows family name and checks that a DejaVu face
 * with the right style and pitch comes out. Substitutions are kept for the whole process, not for
 * one font.
 */
#include "support/gui/FontSubstitution.h"

#include "tests/gui/GuiApp.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(FontSubstitution, DejaVuStandsInForTheWindowsFonts)
{
    EnsureApplication();
    SubstituteFonts(); // a second call changes nothing
    struct Case {
        const char* family;
        bool italic;
        const char* shown;
        const char* style;
        bool fixedPitch;
    };
    const Case cases[] = {
        {"MS Sans Serif", false, "DejaVu Sans", "Book", false},
        {"GOST type A", true, "DejaVu Sans", "Oblique", false},
        {"Symbol type A", true, "DejaVu Sans", "Oblique", false},
        {"Courier New", false, "DejaVu Sans Mono", "Book", true},
        {"Times New Roman", false, "DejaVu Serif", "Book", false},
    };
    for (const Case& c : cases) {
        QFont font(QString::fromUtf8(c.family));
        font.setPixelSize(11);
        font.setItalic(c.italic);
        // QFont keeps the requested name; QFontInfo tells the font that was matched after
        // substitution.
        const QFontInfo info(font);
        EXPECT_EQ(info.family().toStdString(), c.shown) << c.family;
        EXPECT_EQ(info.styleName().toStdString(), c.style) << c.family;
        EXPECT_EQ(info.fixedPitch(), c.fixedPitch) << c.family;
    }
    // One entry only: repeated calls must not lengthen the list.
    EXPECT_EQ(QFont::substitutes(QStringLiteral("MS Sans Serif")).size(), 1);
}

} // namespace
