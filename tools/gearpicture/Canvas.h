#pragma once
// A small raster for line drawings in a fixed palette of 16 colours. It draws on a finer grid
// and keeps, for each pixel, the palette colour nearest to the mean of its samples, so edges are
// smoothed without leaving the palette. Pixel coordinates, y downwards.

#include "tools/gearpicture/GearOutline.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

using Palette = std::array<Rgb, 16>;

// Lines one pixel wide at 45°, on whole pixels so that they stay sharp.
struct Hatching {
    bool Rising = true;  // from bottom left to top right
    int Spacing = 4;     // px
};

class Canvas {
public:
    // Every pixel starts as colour 0, the background.
    Canvas(int width, int height, const Palette& palette);

    // The area inside an odd number of the loops, whole or as hatching.
    void Fill(const std::vector<Path>& loops, int colour, std::optional<Hatching> hatching = {});
    // A line of the given width; `dashes` alternates drawn and blank lengths along it, px.
    void Stroke(const Path& line, int colour, double width, const std::vector<double>& dashes = {});

    // One palette index a pixel, rows from the top. Without the background, a pixel that is
    // mostly background stays 0 and any other takes its colour from the drawn samples alone.
    std::vector<std::uint8_t> Pixels(bool keepBackground = true) const;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const Palette& Colours() const { return FPalette; }

private:
    void Capsule(Point a, Point b, double radius, int colour);

    int FWidth, FHeight;
    Palette FPalette;
    std::vector<std::uint8_t> FSamples;
};

// A 16-colour Windows bitmap (4 bits per pixel) and a 16-colour icon of the canvas. In the icon
// the background is transparent.
std::string BmpImage(const Canvas& canvas);
std::string IcoImage(const Canvas& canvas);

// The circle as a closed path of n points.
Path CirclePath(Point centre, double radius, int n = 360);
