/*
 * Turns slide bytes into a display list: the text is cut into tokens, and an interpreter runs them
 * in order. Commands that set the box, pen, anchor, text size or direction change state that later
 * drawing commands read, so an item keeps the settings in force when it was added. Coordinates
 * become pixels as they are read. A malformed argument is thrown as an internal exception, which
 * the interpreter's loop turns into the picture's error; the items drawn before it stay.
 */
#include "support/core/SlidePicture.h"

#include "support/core/ClipStr.h"
#include "support/core/CodePage.h"
#include "support/core/SldTools.h"

#include <cmath>
#include <limits>
#include <numbers>

const std::array<SlideRgb, 16> SlideColors = {{
    {0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128},
    {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
    {128, 128, 128}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255},
    {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
}};

namespace {

constexpr std::size_t DefaultPenColor = 9; // blue

// Ends the drawing at the present command.
struct Malformed {
    std::string Reason;
};

enum class Command { None, GB, LN, LS, SC, AR1, CR, MA, TS, TZ, TX };

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A command by its first two characters (three for AR1), upper-cased; the rest is ignored.
Command CommandOf(std::string_view token)
{
    // The two characters read below must exist; an empty token can come from adjoining line
    // breaks.
    if (token.size() < 2)
        return Command::None;
    const std::string two{AsciiUpper(token[0]), AsciiUpper(token[1])};
    if (two == "AR")
        return token.size() >= 3 && token[2] == '1' ? Command::AR1 : Command::None;
    static constexpr std::pair<std::string_view, Command> Names[] = {
        {"GB", Command::GB}, {"LN", Command::LN}, {"LS", Command::LS}, {"SC", Command::SC},
        {"CR", Command::CR}, {"MA", Command::MA}, {"TS", Command::TS}, {"TZ", Command::TZ},
        {"TX", Command::TX}};
    for (const auto& [name, command] : Names)
        if (two == name)
            return command;
    return Command::None;
}

// A pixel or a size: the nearest whole number, halves to the even one; refused outside 32 bits.
std::int32_t Whole(double v)
{
    // The limits are exact as doubles, and the negated test refuses NaN and infinities as well, so
    // the cast below is defined.
    const double r = std::nearbyint(v);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw Malformed{"a pixel outside the whole-number range"};
    return static_cast<std::int32_t>(r);
}

std::int32_t Whole(std::int64_t v) { return Whole(static_cast<double>(v)); }

// The angle of the ray from a centre through a pixel, counter-clockwise on the screen.
double RayAngle(double cx, double cy, SlidePoint p)
{
    // Pixel rows grow downward, hence cy - p.Y: from centre (50, 50) the pixel (50, 10) lies at 90
    // degrees. The result lies within -180..180.
    return std::atan2(cy - p.Y, p.X - cx) * 180 / std::numbers::pi;
}

SlideFont SymbolFont(SlideFont font)
{
    // Only the first "GOST" is replaced and the rest of the name stays: "GOST type B" becomes
    // "Symbol type B". The pixel size is kept.
    const std::size_t at = font.Name.find("GOST");
    if (at == std::string::npos)
        font.Name = "Symbol type A";
    else
        font.Name.replace(at, 4, "Symbol");
    return font;
}

class Interpreter {
public:
    // Tokens, canvas and picture are held by reference and must outlive the interpreter.
    Interpreter(const std::vector<std::string>& tokens, const SlideCanvas& canvas, SlidePicture& picture)
        : FTokens(tokens), FCanvas(canvas), FPicture(picture), FFont(canvas.Font)
    {
        FPen.Color = SlideColors[DefaultPenColor];
    }

    void Run()
    {
        // Commands move FNext past their own arguments, so only tokens left over are tried as
        // commands here. Those that name none, such as the leading "{DORSLD", are skipped without
        // an error.
        for (FNext = 0; FNext < FTokens.size();) {
            const std::size_t at = FNext++;
            const Command command = CommandOf(FTokens[at]);
            if (command == Command::None)
                continue;
            try {
                Execute(command);
            } catch (const Malformed& m) {
                // The index is that of the command, not of the argument that failed.
                FPicture.Error = SlideError{at, FTokens[at], m.Reason};
                return;
            }
        }
    }

private:
    void Execute(Command command)
    {
        switch (command) {
        case Command::GB: return PictureBox();
        case Command::LN: {
            const SlidePoint from = NextPixel();
            const SlidePoint to = NextPixel();
            FPicture.Items.push_back(SlideLine{FPen, from, to});
            return;
        }
        case Command::LS: return PenStyle();
        case Command::SC: {
            const std::int32_t n = NextWhole();
            if (n < 0 || n >= static_cast<std::int32_t>(SlideColors.size()))
                throw Malformed{"a colour index outside 0..15"};
            FPen.Color = SlideColors[static_cast<std::size_t>(n)];
            return;
        }
        case Command::AR1: return Arc();
        case Command::CR: {
            const std::int32_t cx = NextWhole(), cy = NextWhole(), r = NextWhole();
            FPicture.Items.push_back(CircleArc(cx, cy, r));
            return;
        }
        // The anchor is stored in pixels, so a later GB does not move it.
        case Command::MA: FAnchor = NextPixel(); return;
        // Only the low byte counts: 1 and -1 give vertical text, 0 and 256 horizontal.
        case Command::TS: FVertical = (NextWhole() & 0xFF) != 0; return;
        case Command::TZ: return TextSize();
        case Command::TX: return Text();
        case Command::None: return;
        }
    }

    const std::string& NextToken()
    {
        if (FNext >= FTokens.size())
            throw Malformed{"the arguments run past the last token"};
        return FTokens[FNext++];
    }

    std::int32_t NextWhole()
    {
        const std::string& token = NextToken();
        bool ok = false;
        const std::int32_t v = StrToIntOK(token, ok);
        if (!ok)
            throw Malformed{"«" + token + "» is not a whole number"};
        return v;
    }

    SlidePoint Pixel(std::int64_t x, std::int64_t y) const
    {
        // Before the first GB the scale is 0, so every point lands on pixel (0, 0).
        return {Whole((static_cast<double>(x) + FBox.Ox) * FBox.S),
                Whole((static_cast<double>(y) + FBox.Oy) * FBox.S)};
    }

    SlidePoint NextPixel()
    {
        // Two statements fix the order, x before y; as arguments of one call the reads could
        // happen in either order.
        const std::int32_t x = NextWhole();
        const std::int32_t y = NextWhole();
        return Pixel(x, y);
    }

    void PictureBox()
    {
        const std::int32_t x1 = NextWhole(), y1 = NextWhole(), x2 = NextWhole(), y2 = NextWhole();
        const std::optional<SlideTransform> box =
            SlideBoxTransform(FCanvas.Width, FCanvas.Height, FCanvas.Margin, x1, y1, x2, y2);
        // FBox is assigned only after this test, so a refused box leaves the previous one in
        // place.
        if (!box)
            throw Malformed{"a box of zero width or height, or one that leaves the control no room"};
        FBox = *box;
    }

    void PenStyle()
    {
        const std::int32_t style = NextWhole();
        FPen.Width = NextWhole();
        // Any style number other than 1, 2 and 3 draws solid.
        FPen.Style = style == 1   ? SlidePenStyle::Dot
                     : style == 2 ? SlidePenStyle::DashDot
                     : style == 3 ? SlidePenStyle::Dash
                                  : SlidePenStyle::Solid;
    }

    // The arc's ellipse box: the pixels of (cx - r, cy - r) and (cx + r, cy + r), ordered.
    SlideArc CircleArc(std::int64_t cx, std::int64_t cy, std::int64_t r) const
    {
        // The 64-bit parameters keep cx - r and cx + r from overflowing. A negative radius or a
        // negative scale swaps the corners, hence the min and max below.
        const SlidePoint a = Pixel(cx - r, cy - r), b = Pixel(cx + r, cy + r);
        SlideArc arc;
        arc.Pen = FPen;
        arc.TopLeft = {std::min(a.X, b.X), std::min(a.Y, b.Y)};
        arc.BottomRight = {std::max(a.X, b.X), std::max(a.Y, b.Y)};
        return arc;
    }

    void Arc()
    {
        const std::int32_t cx = NextWhole(), cy = NextWhole(), r = NextWhole();
        const SlidePoint from = NextPixel();
        const SlidePoint to = NextPixel();
        SlideArc arc = CircleArc(cx, cy, r);
        // The centre comes from the rounded pixel box, in reals to keep a half: columns 10 and 21
        // give 15.5.
        const double mx = (static_cast<double>(arc.TopLeft.X) + arc.BottomRight.X) / 2;
        const double my = (static_cast<double>(arc.TopLeft.Y) + arc.BottomRight.Y) / 2;
        arc.StartAngle = RayAngle(mx, my, from);
        // Counter-clockwise from the first ray to the second: from 90 to 0 degrees the difference
        // -90 becomes 270, and from 170 to -170 the difference -340 becomes 20.
        double span = RayAngle(mx, my, to) - arc.StartAngle;
        // Rays that coincide give the whole ellipse, as the platform's arc does.
        while (span <= 0)
            span += 360;
        arc.SpanAngle = span;
        FPicture.Items.push_back(arc);
    }

    void TextSize()
    {
        // Kept in slide units, because TX scales it again with the box in force by then; the
        // font's pixel size is fixed here.
        FTextHeight = NextWhole();
        const double ptScale = FCanvas.PixelsPerInch / 72;
        // Rounded to whole points first, then to pixels: at 96 pixels per inch, height 13 and
        // scale 0.8 make 10.4 pixels or 7.8 points, rounded to 8, which gives 11 pixels.
        const std::int32_t points = Whole(FTextHeight * FBox.S / ptScale);
        FFont.PixelSize = Whole(std::abs(static_cast<double>(points)) * ptScale);
    }

    void Text()
    {
        // Decoded so that positions count characters, not UTF-8 bytes.
        const std::u32string token = Utf8ToU32(NextToken());
        if (token.size() < 4)
            throw Malformed{"a text token shorter than four characters"};
        // The digit is the last character but one. The text leaves out the first character and the
        // last three, so six characters hold a text of two and four an empty one.
        const char32_t digit = token[token.size() - 2];
        if (!IsDigitChar(digit))
            throw Malformed{"a text token without its font digit"};
        const SlideFont font = digit == U'0' ? FFont : SymbolFont(FFont);
        // With height 20, scale 1 and a digit 13 pixels high the shift is 16 - 13 = 3. It is
        // measured in the font chosen above, and counts down the rows for horizontal text, along
        // the columns for vertical.
        const std::int64_t shift = static_cast<std::int64_t>(Whole((FTextHeight * 0.198 + 11.9) * FBox.S)) -
                                   (FCanvas.DigitHeight ? FCanvas.DigitHeight(font) : 0);
        SlideText text;
        text.Text = U32ToUtf8(token.substr(1, token.size() - 4));
        text.Font = font;
        text.Vertical = FVertical;
        text.At = FVertical ? SlidePoint{Whole(FAnchor.X + shift), FAnchor.Y}
                            : SlidePoint{FAnchor.X, Whole(FAnchor.Y + shift)};
        FPicture.Items.push_back(std::move(text));
    }

    const std::vector<std::string>& FTokens;
    const SlideCanvas& FCanvas;
    SlidePicture& FPicture;
    std::size_t FNext = 0;

    SlideTransform FBox;
    std::int32_t FTextHeight = 0;
    SlidePoint FAnchor;
    bool FVertical = false;
    SlidePen FPen;
    SlideFont FFont;
};

} // namespace

std::optional<SlideTransform> SlideBoxTransform(std::int32_t width, std::int32_t height, std::int32_t margin,
    std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // Spans and sums are taken in reals, so that no 32-bit span or sum can overflow.
    const double w = width, h = height, m = margin;
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    if (dx == 0 || dy == 0)
        return std::nullopt;
    // Width 120 and margin 5 leave 109 steps between pixels 5 and 114. A box from 0 to 109 thus
    // gets scale 1 and offset (119 - 109) / 2 = 5.
    const double kx = (w - 2 * m - 1) / dx;
    const double ky = (h - 2 * m - 1) / dy;
    SlideTransform t;
    // One scale serves both axes, so circles stay round; the smaller makes the box fit both ways.
    t.S = ky <= kx ? ky : kx;
    t.Ox = ((w - 1) / t.S - x2 - x1) / 2;
    t.Oy = ((h - 1) / t.S - y2 - y1) / 2;
    // A scale of 0, as from width 11 with margin 5, makes the divisions above infinite or NaN.
    if (!std::isfinite(t.Ox) || !std::isfinite(t.Oy))
        return std::nullopt;
    return t;
}

SlidePicture DrawSlide(std::string_view slideBytes, const SlideCanvas& canvas)
{
    SlidePicture picture;
    const auto message = [&](std::string text) {
        picture.Items.push_back(SlideText{{1, 1}, std::move(text), canvas.Font, false});
    };
    if (slideBytes.empty()) {
        message("Slide not found");
        return picture;
    }
    // The whole text goes in as one line; the split also cuts it at its line breaks.
    std::vector<std::string> tokens{Cp1251ToUtf8(slideBytes.substr(0, slideBytes.find('\0')))};
    SplitSlideTokens(tokens);
    // Blanks and commas alone leave no token, whereas a lone line break leaves empty ones and so
    // counts as not found.
    if (tokens.empty())
        message("Res. empty");
    else if (tokens.front() != "{DORSLD")
        message("Slide not found");
    else
        Interpreter(tokens, canvas, picture).Run();
    return picture;
}

bool ResFileNameAccepted(std::string_view name)
{
    if (name.empty())
        return true;
    const std::size_t slash = name.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // Searched in the file part only, so a dot in a folder name does not count.
    const std::size_t dot = file.rfind('.');
    return !file.empty() && dot != std::string_view::npos && EqualNoCase(file.substr(dot), ".RES");
}
