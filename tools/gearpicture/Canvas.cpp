/*
 * Draws shapes as palette indices on a sample grid finer than the pixels, then reduces that grid
 * to one index per pixel and packs the result as a bitmap or an icon. Fill and Stroke write
 * straight into the shared samples, so a later shape covers an earlier one and the drawing order
 * matters. Pixels only reads them, averaging each pixel's samples and choosing a palette colour.
 * BmpImage and IcoImage both build on Pixels and Dib, but the icon leaves the background out of
 * the averages and adds a transparency mask.
 */
#include "tools/gearpicture/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int Grid = 4;  // samples a pixel, each way

// Rounds down rather than towards zero: -0.1 px gives -1, not 0, so a shape wholly left of or
// above the canvas gets an empty range in Capsule.
int SampleIndex(double px) { return static_cast<int>(std::floor(px * Grid)); }
// Shapes are tested at sample centres, 0.125, 0.375 and so on.
double SampleCentre(int i) { return (i + 0.5) / Grid; }

// Compares weighted squared distances, with green counting most and blue least. On a tie the lower
// index wins. Entries before `first` are not candidates, which lets Pixels keep the background
// out.
int Nearest(const Palette& palette, double r, double g, double b, int first)
{
    int best = first;
    double bestDistance = 1e300;
    for (int i = first; i < static_cast<int>(palette.size()); ++i) {
        const double dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
        const double distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void Put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Rounds a row up to whole groups of four bytes, as the bitmap format requires: 17 pixels of 4
// bits are 68 bits, hence 3 groups or 12 bytes.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// The header, the palette and the rows, bottom row first; an icon's header counts the height
// of its mask as well.
std::string Dib(const Canvas& canvas, const std::vector<std::uint8_t>& pixels, int headerHeight,
                unsigned extraBytes)
{
    const int w = canvas.Width(), h = canvas.Height(), row = RowBytes(w, 4);
    std::string out;
    Put32(out, 40);
    Put32(out, static_cast<unsigned>(w));
    Put32(out, static_cast<unsigned>(headerHeight));
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, static_cast<unsigned>(row * h) + extraBytes);
    Put32(out, 3780);  // 96 dpi
    Put32(out, 3780);
    Put32(out, 16);
    Put32(out, 0);
    // Four bytes a colour, blue first. The 64 bytes in all are part of the pixel offset that
    // BmpImage writes.
    for (const Rgb& c : canvas.Colours()) {
        out += static_cast<char>(c.b);
        out += static_cast<char>(c.g);
        out += static_cast<char>(c.r);
        out += '\0';
    }
    for (int y = h - 1; y >= 0; --y) {
        std::string bytes(static_cast<size_t>(row), '\0');
        // Two pixels share a byte, the left one in the high half: indices 3 and 10 give 0x3A. An
        // index above 15 would spill into its neighbour.
        for (int x = 0; x < w; ++x)
            bytes[x / 2] = static_cast<char>(bytes[x / 2] | pixels[y * w + x] << (x % 2 ? 0 : 4));
        out += bytes;
    }
    return out;
}

} // namespace

Canvas::Canvas(int width, int height, const Palette& palette)
    : FWidth(width), FHeight(height), FPalette(palette),
      FSamples(static_cast<size_t>(width) * height * Grid * Grid, 0)
{
}

// Works through the sample rows one by one: it collects where the loops' edges cross the row,
// sorts the crossings and paints between the first and second, the third and fourth, and so on. A
// loop inside another is thus left as a hole.
void Canvas::Fill(const std::vector<Path>& loops, int colour, std::optional<Hatching> hatching)
{
    const int sw = FWidth * Grid;
    std::vector<double> crossings;
    for (int j = 0; j < FHeight * Grid; ++j) {
        const double y = SampleCentre(j);
        crossings.clear();
        for (const Path& loop : loops)
            for (size_t i = 0; i < loop.size(); ++i) {
                // The index wraps, so a loop is closed whether or not its last point repeats the
                // first.
                const Point a = loop[i], b = loop[(i + 1) % loop.size()];
                // Counting an end on the row as above it makes a vertex shared by two edges count
                // properly and skips level edges, so the division below never meets a zero height.
                if ((a.y <= y) != (b.y <= y))
                    crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        std::sort(crossings.begin(), crossings.end());
        // Starts at the first sample whose centre is not left of the crossing: 1.0 px gives
        // ceil(3.5) = 4, centred at 1.125. The right end is exclusive, so spans that meet do not
        // share a sample.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2)
            for (int i = std::max(0, static_cast<int>(std::ceil(crossings[k] * Grid - 0.5)));
                 i < sw && SampleCentre(i) < crossings[k + 1]; ++i) {
                if (hatching) {
                    // Uses whole pixels, not samples, so a hatched pixel inside the area gets one
                    // colour throughout. Rising with a spacing of 4, pixel (3, 1) has the sum 4
                    // and is painted, while (3, 2) has 5 and is skipped.
                    const int diagonal = i / Grid + (hatching->Rising ? 1 : -1) * (j / Grid);
                    if ((diagonal % hatching->Spacing + hatching->Spacing) % hatching->Spacing != 0)
                        continue;
                }
                FSamples[static_cast<size_t>(j) * sw + i] = static_cast<std::uint8_t>(colour);
            }
    }
}

// Paints every sample whose centre lies within `radius` of the segment, which gives round ends.
// Only the bounding box, clipped to the canvas, is searched.
void Canvas::Capsule(Point a, Point b, double radius, int colour)
{
    const int sw = FWidth * Grid, sh = FHeight * Grid;
    const int i0 = std::max(0, SampleIndex(std::min(a.x, b.x) - radius));
    const int i1 = std::min(sw - 1, SampleIndex(std::max(a.x, b.x) + radius));
    const int j0 = std::max(0, SampleIndex(std::min(a.y, b.y) - radius));
    const int j1 = std::min(sh - 1, SampleIndex(std::max(a.y, b.y) + radius));
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const double px = SampleCentre(i) - a.x, py = SampleCentre(j) - a.y;
            // The nearest point of the segment as a fraction of its length, held between the ends.
            // A segment of no length keeps t at 0 and becomes a disc.
            const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0;
            if (std::hypot(px - t * dx, py - t * dy) <= radius)
                FSamples[static_cast<size_t>(j) * sw + i] = static_cast<std::uint8_t>(colour);
        }
}

void Canvas::Stroke(const Path& line, int colour, double width, const std::vector<double>& dashes)
{
    // The place in the dash pattern is kept outside the loop over segments, so the pattern runs on
    // around corners instead of starting again at each point.
    size_t dash = 0;
    double left = dashes.empty() ? 0 : dashes[0];
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Point a = line[i];
        const Point b = line[i + 1];
        if (dashes.empty()) {
            Capsule(a, b, width / 2, colour);
            continue;
        }
        double segment = std::hypot(b.x - a.x, b.y - a.y);
        const double ux = segment > 0 ? (b.x - a.x) / segment : 0, uy = segment > 0 ? (b.y - a.y) / segment : 0;
        while (segment > 0) {
            // The smaller of the two makes either the segment or the dash end at exactly zero, so
            // no tolerance is needed. With dashes 6 and 3, a segment of 10 draws 6, skips 3 and
            // draws 1, leaving 5 for the next segment.
            const double step = std::min(left, segment);
            const Point c{a.x + ux * step, a.y + uy * step};
            if (dash % 2 == 0)
                Capsule(a, c, width / 2, colour);
            a = c;
            segment -= step;
            left -= step;
            if (left <= 0) {
                dash = (dash + 1) % dashes.size();
                left = dashes[dash];
            }
        }
    }
}

std::vector<std::uint8_t> Canvas::Pixels(bool keepBackground) const
{
    const int sw = FWidth * Grid;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(FWidth) * FHeight, 0);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            double r = 0, g = 0, b = 0;
            int drawn = 0;
            for (int j = 0; j < Grid; ++j)
                for (int i = 0; i < Grid; ++i) {
                    const int c = FSamples[static_cast<size_t>(y * Grid + j) * sw + x * Grid + i];
                    if (!keepBackground && c == 0)
                        continue;
                    r += FPalette[c].r;
                    g += FPalette[c].g;
                    b += FPalette[c].b;
                    ++drawn;
                }
            // Without the background at least 9 of the 16 samples must be drawn. This also keeps a
            // pixel with none from dividing by zero below.
            if (!keepBackground && 2 * drawn <= Grid * Grid)
                continue;
            // Starting at index 1 keeps 0 free to mean transparent in the icon, even if the
            // background colour would be nearest.
            pixels[static_cast<size_t>(y) * FWidth + x] =
                static_cast<std::uint8_t>(Nearest(FPalette, r / drawn, g / drawn, b / drawn, keepBackground ? 0 : 1));
        }
    return pixels;
}

std::string BmpImage(const Canvas& canvas)
{
    const std::string dib = Dib(canvas, canvas.Pixels(), canvas.Height(), 0);
    std::string out = "BM";
    Put32(out, static_cast<unsigned>(14 + dib.size()));
    Put32(out, 0);
    // The pixels start after the file header, the bitmap header and the palette, at byte 118.
    Put32(out, 14 + 40 + 16 * 4);
    return out + dib;
}

std::string IcoImage(const Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height(), maskRow = RowBytes(w, 1);
    std::vector<std::uint8_t> pixels = canvas.Pixels(false);
    // Under the mask the colour is black, so that the screen shows through unchanged.
    const auto& colours = canvas.Colours();
    const auto black = std::find_if(colours.begin(), colours.end(), [](Rgb c) { return c.r + c.g + c.b == 0; });
    std::string mask;
    for (int y = h - 1; y >= 0; --y) {
        std::string bytes(static_cast<size_t>(maskRow), '\0');
        for (int x = 0; x < w; ++x)
            if (pixels[y * w + x] == 0) {
                // A set bit means transparent, with the leftmost pixel in the highest bit: x = 10
                // sets 0x20 in byte 1. The bit has to be taken before the next line replaces the 0
                // that marks the pixel.
                bytes[x / 8] = static_cast<char>(bytes[x / 8] | 0x80 >> (x % 8));
                pixels[y * w + x] = static_cast<std::uint8_t>(black == colours.end() ? 0 : black - colours.begin());
            }
        mask += bytes;
    }
    const std::string dib = Dib(canvas, pixels, 2 * h, static_cast<unsigned>(mask.size())) + mask;
    std::string out;
    Put16(out, 0);
    Put16(out, 1);  // an icon
    Put16(out, 1);  // of one image
    // A size of 256 becomes 0 in this byte, which is how the icon format writes it.
    out += static_cast<char>(w);
    out += static_cast<char>(h);
    out += static_cast<char>(16);
    out += '\0';
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, static_cast<unsigned>(dib.size()));
    // The image follows the 6-byte header and the single 16-byte directory entry.
    Put32(out, 6 + 16);
    return out + dib;
}

Path CirclePath(Point centre, double radius, int n)
{
    Path path;
    // Runs to n inclusive, so the last point falls on the first again, up to rounding; Stroke does
    // not close a line itself.
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        path.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return path;
}
