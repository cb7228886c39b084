/*
 * Draws a mesh into a picture with a small software rasteriser. Rasterise projects the vertices
 * without perspective, fits them to the square and fills flat shaded triangles against a depth
 * buffer, at twice the wanted size. PaintIcon averages that down to smooth the edges, then lays
 * the result over an outline grown from its own coverage. Alpha carries coverage through all the
 * steps, and 0 means background.
 */
#include "content/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace content {

using engine::Color;
using engine::Vector3;

namespace {

// Two by two fine pixels make one of the icon, so the coverage at an edge comes in steps of a
// quarter.
constexpr int kSupersample = 2;
constexpr float kMargin = 0.1f;    // of the picture on every side
constexpr float kPitch = 0.5236f;  // 30 degrees, looking down
const Color kOutline{0.22f, 0.16f, 0.10f, 1.0f};

Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Three axes of length one at right angles, so dot products with them give picture x, picture y
// and depth without distortion. With the 30 degree pitch, up is about (0, 0.87, 0.5) and forward
// (0, -0.5, 0.87); depth grows away from the viewer.
struct View {
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, std::cos(kPitch), std::sin(kPitch)};
    Vector3 forward{0.0f, -std::sin(kPitch), std::cos(kPitch)};
};

// The model drawn at `size` pixels, colours with coverage in alpha (rows from the bottom up).
std::vector<Color> Rasterise(const engine::Mesh& mesh, int size) {
    View view;
    const Vector3 light = Vector3{-0.45f, 0.8f, -0.4f}.normalized();
    std::vector<Vector3> projected;
    projected.reserve(mesh.vertices.size());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vector3 v : mesh.vertices) {
        Vector3 p{Dot(v, view.right), Dot(v, view.up), Dot(v, view.forward)};
        projected.push_back(p);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<Color> pixels(static_cast<std::size_t>(size) * size, Color::clear());
    if (projected.empty())
        return pixels;
    // The longer side decides the scale, so the model keeps its proportions. For a fine size of
    // 256 and a model 2 wide and 1 high, the scale is 256 * 0.8 / 2 = 102.4, which leaves 25.6
    // pixels free at left and right. The lower bound avoids a division by zero when all points
    // project onto one.
    float extent = std::max(maxX - minX, maxY - minY);
    float scale = static_cast<float>(size) * (1.0f - 2.0f * kMargin) / std::max(extent, 1e-4f);
    float offsetX = static_cast<float>(size) * 0.5f - (minX + maxX) * 0.5f * scale;
    float offsetY = static_cast<float>(size) * 0.5f - (minY + maxY) * 0.5f * scale;
    for (Vector3& p : projected)
        p = {p.x * scale + offsetX, p.y * scale + offsetY, p.z};

    std::vector<float> depth(pixels.size(), std::numeric_limits<float>::max());
    // Stops before an incomplete group of indices at the end of the list.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        int ia = mesh.triangles[t], ib = mesh.triangles[t + 1], ic = mesh.triangles[t + 2];
        Vector3 normal =
            Cross(mesh.vertices[ib] - mesh.vertices[ia], mesh.vertices[ic] - mesh.vertices[ia])
                .normalized();
        // A normal pointing away from the viewer is turned round, so triangles of either winding
        // are drawn and lit; hidden ones lose by depth alone.
        if (Dot(normal, view.forward) > 0.0f)
            normal = normal * -1.0f;
        // Runs from 0.58 in shadow to 1.10 facing the light, which is why the channels are capped
        // at 1 below.
        float shade = 0.58f + 0.52f * std::max(0.0f, Dot(normal, light));
        // The first corner's colour fills the whole triangle, and a mesh without enough colours is
        // painted white.
        Color base = ia < static_cast<int>(mesh.colors.size()) ? mesh.colors[ia] : Color::white();
        Color lit{std::min(1.0f, base.r * shade), std::min(1.0f, base.g * shade),
                  std::min(1.0f, base.b * shade), 1.0f};
        Vector3 a = projected[ia], b = projected[ib], c = projected[ic];
        // Twice the signed area. Triangles seen edge-on are left out, as the weights below divide
        // by it; keeping the sign makes the weights positive inside for both windings.
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-8f)
            continue;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
                    continue;
                // Plain interpolation of depth is exact here because the projection is parallel.
                // On a tie the triangle drawn first stays.
                float z = w0 * a.z + w1 * b.z + w2 * c.z;
                std::size_t index = static_cast<std::size_t>(y) * size + x;
                if (z >= depth[index])
                    continue;
                depth[index] = z;
                pixels[index] = lit;
            }
        }
    }
    return pixels;
}

}  // namespace

std::unique_ptr<engine::Texture2D> PaintIcon(const engine::Mesh& mesh, int size) {
    int big = size * kSupersample;
    std::vector<Color> fine = Rasterise(mesh, big);
    // Average the fine pixels down, colours weighted by coverage.
    std::vector<Color> icon(static_cast<std::size_t>(size) * size, Color::clear());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum = Color::clear();
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) {
                    Color c = fine[static_cast<std::size_t>(y * kSupersample + sy) * big +
                                   (x * kSupersample + sx)];
                    // Weighting by alpha keeps empty pixels from darkening the edge. With one of
                    // four covered, the sum's alpha is 1, so the colour comes out at full strength
                    // and the coverage as 0.25.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            if (sum.a > 0.0f)
                icon[static_cast<std::size_t>(y) * size + x] = {
                    sum.r / sum.a, sum.g / sum.a, sum.b / sum.a,
                    sum.a / static_cast<float>(kSupersample * kSupersample)};
        }
    }
    // A soft outline under the model: the coverage spread a few pixels, in a dark brown.
    const int radius = std::max(1, size / 48);
    auto texture = std::make_unique<engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float spread = 0.0f;
            // The radius is in icon pixels: 1 for sizes below 96, 2 at 128. The extra 1 in the
            // distance test rounds the disc generously, so radius 1 takes in the diagonal
            // neighbours and radius 2 leaves out just its four far corners.
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= size || ny >= size ||
                        dx * dx + dy * dy > radius * radius + 1)
                        continue;
                    spread = std::max(spread, icon[static_cast<std::size_t>(ny) * size + nx].a);
                }
            }
            Color top = icon[static_cast<std::size_t>(y) * size + x];
            float outline = spread * 0.85f;
            // The model is laid over the outline. With a coverage of 0.25 and a full spread, alpha
            // is 0.25 + 0.85 * 0.75, about 0.89, and the model's share k of the colour is about
            // 0.28.
            float alpha = top.a + outline * (1.0f - top.a);
            Color out = Color::clear();
            if (alpha > 0.0f) {
                float k = top.a / alpha;
                out = {top.r * k + kOutline.r * (1.0f - k), top.g * k + kOutline.g * (1.0f - k),
                       top.b * k + kOutline.b * (1.0f - k), alpha};
            }
            texture->SetPixel(x, y, out);
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace content
