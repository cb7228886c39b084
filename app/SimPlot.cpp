/*
 * Draws a line chart of one or more series over game minutes into an image in memory and writes it
 * as a PNG. DrawPlot finds the largest values, picks round tick steps with NiceStep, and maps
 * minutes and values to pixels. It then paints in layers on a Canvas: grid and labels, axes, and
 * for each series its band, median line and legend entry. Rect, Line and Text all end in
 * Canvas::Blend, which clips and mixes the colour, so what is drawn later lies over what came
 * before.
 */
#include "app/SimPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/render/PngFile.h"
#include "engine/ui/Font.h"

namespace app {

namespace {

// With these margins the plot area is 846 by 436 pixels, from x 90 to 936 and y 48 to 484.
constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr int kLeft = 90, kRight = 24, kTop = 48, kBottom = 56;

// Channels run from 0 to 1; Blend scales them to 0 to 255.
struct Rgb {
    double r, g, b;
};

const Rgb kInk{0.15, 0.15, 0.18};
const Rgb kGrid{0.88, 0.88, 0.90};
const Rgb kLines[] = {{0.16, 0.42, 0.78}, {0.90, 0.45, 0.10}, {0.20, 0.62, 0.30}};

class Canvas {
public:
    // All bytes start at 255, an opaque white page. Blend changes only the three colour channels,
    // so the image stays opaque.
    Canvas() : image_{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4, 255)} {}

    // Pixels outside the image are dropped and alpha is limited to 0 to 1 here, so callers may run
    // over the edge or pass a raw coverage value. Black at alpha 0.5 on white gives 127.5, rounded
    // to 128.
    void Blend(int x, int y, Rgb c, double alpha) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || alpha <= 0.0)
            return;
        alpha = std::min(alpha, 1.0);
        std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        const double in[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k)
            p[k] = static_cast<std::uint8_t>(
                std::lround(p[k] * (1.0 - alpha) + in[k] * 255.0 * alpha));
    }

    // Both corners are included and may come in either order, so equal x values give a line one
    // pixel wide, as the grid and axes use.
    void Rect(int x0, int y0, int x1, int y1, Rgb c, double alpha = 1.0) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
                Blend(x, y, c, alpha);
    }

    // A line of the given width, smoothed at its edges.
    void Line(double x0, double y0, double x1, double y1, Rgb c, double width) {
        double minX = std::min(x0, x1) - width, maxX = std::max(x0, x1) + width;
        double minY = std::min(y0, y1) - width, maxY = std::max(y0, y1) + width;
        double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
        for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY) + 1; ++y) {
            for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX) + 1; ++x) {
                // The nearest point of the segment to this pixel, as a fraction of its length.
                // Clamping it gives the line round ends, and a segment of zero length becomes a
                // dot instead of dividing by zero.
                double t = length2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / length2 : 0.0;
                t = std::clamp(t, 0.0, 1.0);
                double d = std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
                // Coverage falls from 1 to 0 over one pixel at the edge: with width 2.5 it is full
                // up to 0.75 from the centre line and gone at 1.75.
                Blend(x, y, c, std::clamp(width / 2.0 + 0.5 - d, 0.0, 1.0));
            }
        }
    }

    // Text with its left end (or middle, or right end) at x and its baseline at y.
    double Text(const std::string& text, double x, double y, double size, Rgb c, int align = 0) {
        engine::Font* font = engine::Font::Default();
        if (font == nullptr)
            return 0.0;
        // The width is summed before drawing, because the middle and right alignments need it to
        // place the first glyph.
        double width = 0.0;
        for (char ch : text)
            width += font->GetGlyph(static_cast<unsigned char>(ch), false).advance * size;
        double pen = align == 0 ? x : align == 1 ? x - width / 2.0 : x - width;
        const engine::Texture2D* atlas = font->atlas();
        double scale = size / 48.0;  // the atlas holds glyphs drawn at 48 pixels
        for (char ch : text) {
            const engine::Font::Glyph& glyph =
                font->GetGlyph(static_cast<unsigned char>(ch), false);
            if (glyph.visible && atlas != nullptr) {
                double qx = pen + glyph.plane.x * size, qw = glyph.plane.width * size;
                // The glyph's box is measured upwards from the baseline while image rows count
                // downwards, hence the subtraction here and the flipped `fv` below.
                double qTop = y - (glyph.plane.y + glyph.plane.height) * size;
                double qh = glyph.plane.height * size;
                for (int py = static_cast<int>(qTop); py <= static_cast<int>(qTop + qh) + 1; ++py) {
                    for (int px = static_cast<int>(qx); px <= static_cast<int>(qx + qw) + 1; ++px) {
                        double fu = (px + 0.5 - qx) / qw, fv = (qTop + qh - (py + 0.5)) / qh;
                        // The pixel loops run slightly past the box; sampling there would read
                        // atlas pixels outside this glyph.
                        if (fu < 0 || fu > 1 || fv < 0 || fv > 1)
                            continue;
                        float d = atlas
                                      ->GetPixelBilinear(
                                          static_cast<float>(glyph.uv.x + fu * glyph.uv.width),
                                          static_cast<float>(glyph.uv.y + fv * glyph.uv.height))
                                      .a;
                        // The field spans six atlas pixels either side of the outline.
                        Blend(px, py, c, (d - 0.5) * 2.0 * 6.0 * scale + 0.5);
                    }
                }
            }
            pen += glyph.advance * size;
        }
        return width;
    }

    bool Save(const std::string& path, std::string* error) const {
        return engine::WritePng(path, image_, error);
    }

private:
    engine::PngImage image_;
};

// A round step for about `count` ticks over `span`.
double NiceStep(double span, int count) {
    double raw = span / count;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (raw <= m * power)
            return m * power;
    }
    return 10.0 * power;
}

// 2500000 gives "2.5M", 12500 gives "12.5k" and 9000 stays "9000".
std::string TickText(double value) {
    char text[32];
    if (std::fabs(value) >= 1e6)
        std::snprintf(text, sizeof text, "%gM", value / 1e6);
    else if (std::fabs(value) >= 1e4)
        std::snprintf(text, sizeof text, "%gk", value / 1e3);
    else
        std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// In each series `low`, `median` and `high` must be at least as long as `minutes`, since they
// share its index, and `minutes` must rise for the band to be drawn.
bool DrawPlot(const std::string& path, const std::string& title,
              const std::vector<PlotSeries>& series, std::string* error) {
    Canvas canvas;
    // Starting at 1 keeps NiceStep and the divisions below away from zero when there are no series
    // or all values are 0. Only `high` is searched, so the other two curves are expected to lie at
    // or below it.
    double maxX = 1.0, maxY = 1.0;
    for (const PlotSeries& s : series) {
        for (double m : s.minutes)
            maxX = std::max(maxX, m);
        for (double v : s.high)
            maxY = std::max(maxY, v);
    }
    double stepY = NiceStep(maxY, 5);
    // The top is raised to a whole step, 137000 to 150000, so the highest grid line is the plot's
    // upper edge. The x axis is not rounded: 45 minutes has ticks up to 40 and ends at 45.
    maxY = std::ceil(maxY / stepY) * stepY;
    double stepX = NiceStep(maxX, 8);
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    auto X = [&](double m) { return kLeft + m / maxX * plotW; };
    auto Y = [&](double v) { return kTop + plotH - v / maxY * plotH; };
    // The small allowance keeps the last tick when repeated adding has drifted just past the
    // maximum.
    for (double v = 0.0; v <= maxY + 1e-9; v += stepY) {
        canvas.Rect(kLeft, static_cast<int>(Y(v)), kWidth - kRight, static_cast<int>(Y(v)), kGrid);
        canvas.Text(TickText(v), kLeft - 8, Y(v) + 6, 16, kInk, 2);
    }
    for (double m = 0.0; m <= maxX + 1e-9; m += stepX) {
        canvas.Rect(static_cast<int>(X(m)), kTop, static_cast<int>(X(m)),
                    kTop + static_cast<int>(plotH), kGrid);
        canvas.Text(TickText(m), X(m), kHeight - kBottom + 22, 16, kInk, 1);
    }
    canvas.Rect(kLeft, kTop, kLeft, kTop + static_cast<int>(plotH), kInk);
    canvas.Rect(kLeft, kTop + static_cast<int>(plotH), kWidth - kRight,
                kTop + static_cast<int>(plotH), kInk);
    canvas.Text("game minutes", kLeft + plotW / 2, kHeight - 10, 17, kInk, 1);
    canvas.Text(title, kLeft, 30, 22, kInk);
    for (std::size_t k = 0; k < series.size(); ++k) {
        const PlotSeries& s = series[k];
        // Colours repeat from the fourth series on.
        Rgb color = kLines[k % 3];
        // The band: a column of colour between the 10th and 90th percentile at every pixel.
        for (std::size_t i = 0; i + 1 < s.minutes.size(); ++i) {
            int x0 = static_cast<int>(X(s.minutes[i])), x1 = static_cast<int>(X(s.minutes[i + 1]));
            // Stops short of x1, where the next segment starts; painting that column twice would
            // leave a darker stripe in the translucent band.
            for (int x = x0; x < x1; ++x) {
                double f = x1 > x0 ? static_cast<double>(x - x0) / (x1 - x0) : 0.0;
                double lo = s.low[i] + (s.low[i + 1] - s.low[i]) * f;
                double hi = s.high[i] + (s.high[i + 1] - s.high[i]) * f;
                canvas.Rect(x, static_cast<int>(Y(hi)), x, static_cast<int>(Y(lo)), color, 0.18);
            }
        }
        for (std::size_t i = 0; i + 1 < s.minutes.size(); ++i)
            canvas.Line(X(s.minutes[i]), Y(s.median[i]), X(s.minutes[i + 1]), Y(s.median[i + 1]),
                        color, 2.5);
        // Legend entries start at x 606, y 72 and go down 26 pixels for each series.
        double legendX = kWidth - kRight - 330.0,
               legendY = kTop + 24.0 + 26.0 * static_cast<double>(k);
        canvas.Line(legendX, legendY - 6, legendX + 30, legendY - 6, color, 3.0);
        canvas.Text(s.label + " (median, 10th-90th)", legendX + 38, legendY, 15, kInk);
    }
    return canvas.Save(path, error);
}

}  // namespace app
