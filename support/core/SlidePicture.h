#pragma once
// A slide drawn for a control of a given size: the display list of pixel primitives that the
// slide's commands give, which the picture control only paints. Texts are UTF-8; slide bytes
// are Windows-1251.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct SlideRgb {
    std::uint8_t R = 0, G = 0, B = 0;
    bool operator==(const SlideRgb&) const = default;
};

// The pen colours of SC, in the order of the 16-colour VGA palette.
extern const std::array<SlideRgb, 16> SlideColors;

struct SlidePoint {
    std::int32_t X = 0, Y = 0;
    bool operator==(const SlidePoint&) const = default;
};

enum class SlidePenStyle { Solid, Dot, DashDot, Dash };

struct SlidePen {
    SlidePenStyle Style = SlidePenStyle::Solid;
    std::int32_t Width = 1; // pixels, not scaled
    SlideRgb Color;
    bool operator==(const SlidePen&) const = default;
};

struct SlideFont {
    std::string Name;
    std::int32_t PixelSize = 0; // 0: the platform's default height for the font
    bool operator==(const SlideFont&) const = default;
};

// A line from one pixel to the other; the end pixel itself is not set.
struct SlideLine {
    SlidePen Pen;
    SlidePoint From, To;
};

// An arc of the ellipse in the pixel box [Left, Right) x [Top, Bottom), from StartAngle through
// SpanAngle degrees (0 < span <= 360), both counter-clockwise on the screen from the 3 o'clock
// ray. A circle outline is the whole turn.
struct SlideArc {
    SlidePen Pen;
    SlidePoint TopLeft, BottomRight;
    double StartAngle = 0, SpanAngle = 360;
};

// A text in the control's font colour without background. Horizontal: its top-left corner at
// At. Vertical: turned to read upward, At being the top-left corner before the turn.
struct SlideText {
    SlidePoint At;
    std::string Text;
    SlideFont Font;
    bool Vertical = false;
};

using SlideItem = std::variant<SlideLine, SlideArc, SlideText>;

// Where a malformed command ended the drawing.
struct SlideError {
    std::size_t Token = 0; // the command's token, counted from 0
    std::string Command;
    std::string Reason;
};

struct SlidePicture {
    std::vector<SlideItem> Items;
    std::optional<SlideError> Error;
};

// What the drawing needs of the control and its canvas.
struct SlideCanvas {
    std::int32_t Width = 120, Height = 120, Margin = 5;
    double PixelsPerInch = 96;
    SlideFont Font; // the control's font
    // The pixel height of the text "8" in a font (the canvas's text height).
    std::function<std::int32_t(const SlideFont&)> DigitHeight;
};

// The scale and offsets of a picture box (GB): a slide point (x, y) becomes the pixel
// (round((x + Ox) * S), round((y + Oy) * S)), halves to even. All 0 before the first box.
struct SlideTransform {
    double S = 0, Ox = 0, Oy = 0;
};

// The box scaled to keep Margin pixels free on each side of the tighter axis and centred in a
// control of that size; empty for a box of zero width or height or one that leaves no room.
std::optional<SlideTransform> SlideBoxTransform(std::int32_t width, std::int32_t height, std::int32_t margin,
    std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// The drawing of the found slide's bytes (empty: no slide, or one of size 0) on the canvas:
// "Slide not found" or "Res. empty" at (1, 1) in the control's font, else the slide's commands
// up to the first malformed one.
SlidePicture DrawSlide(std::string_view slideBytes, const SlideCanvas& canvas);

// A resource file name the picture control accepts: empty, or a file part that is not empty
// with the extension ".RES" in any letter case.
bool ResFileNameAccepted(std::string_view name);
