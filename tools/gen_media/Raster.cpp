/*
 * Draws shapes into a grid of double-precision pixels and encodes the result as PNG. A shape is a
 * predicate built by one of the functions at the end, and Paint samples it together with a colour
 * function, then blends the outcome over the pixels already there. Colours stay premultiplied by
 * alpha from Paint through Flatten until Png divides the alpha out again. Paint calls take effect
 * in order, so later shapes cover earlier ones.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace gen_media {

// Hue wraps, so 1.25 and 0.25 are the same colour: 0.25 * 6 = 1.5 gives sector 1 and f = 0.5, and
// full saturation and value yield {0.5, 1, 0}.
Rgba Hsv(double hue, double saturation, double value, double alpha) {
    hue = (hue - std::floor(hue)) * 6;
    // A tiny negative hue can round to exactly 6 above. Capping the sector at 5 makes f = 1 and q
    // = p, which is still red; sector 6 with f = 0 would give magenta.
    const int sector = std::min(5, int(hue));
    const double f = hue - sector;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0: return {value, t, p, alpha};
        case 1: return {q, value, p, alpha};
        case 2: return {p, value, t, alpha};
        case 3: return {p, q, value, alpha};
        case 4: return {t, p, value, alpha};
        default: return {value, p, q, alpha};
    }
}

// Alpha is interpolated too, and t is not clamped, so values outside 0..1 extrapolate.
Rgba Mixed(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Image::Image(int width, int height)
    : m_width(width), m_height(height), m_premultiplied(std::size_t(width) * height * 4, 0.0) {}

void Image::Paint(const Box& box, const Inside& inside, const Shader& shader) {
    constexpr int kSub = 4;
    // The box is widened to whole pixels and cut to the canvas, so shapes may hang over the edge
    // without writing out of bounds.
    const int x0 = std::max(0, int(std::floor(box.x0))), y0 = std::max(0, int(std::floor(box.y0)));
    const int x1 = std::min(m_width, int(std::ceil(box.x1))), y1 = std::min(m_height, int(std::ceil(box.y1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the centres of the sub-cells: 0.125, 0.375, 0.625 and 0.875
                    // of a pixel.
                    const double px = x + (sx + 0.5) / kSub, py = y + (sy + 0.5) / kSub;
                    if (!inside(px, py)) continue;
                    const Rgba c = shader(px, py);
                    // Weighting by alpha keeps the colour of transparent samples out of the
                    // average.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            if (a <= 0) continue;
            constexpr double kSamples = kSub * kSub;
            double* d = &m_premultiplied[(std::size_t(y) * m_width + x) * 4];
            // Samples outside the shape add nothing but still count in the divisor. With 8 of 16
            // inside an opaque shape sa is 0.5, so half of the old pixel remains.
            const double sa = a / kSamples;
            d[0] = r / kSamples + d[0] * (1 - sa);
            d[1] = g / kSamples + d[1] * (1 - sa);
            d[2] = b / kSamples + d[2] * (1 - sa);
            d[3] = sa + d[3] * (1 - sa);
        }
    }
}

void Image::Paint(const Box& box, const Inside& inside, const Rgba& colour) {
    // Capturing by reference is fine because the other overload finishes with the shader before it
    // returns.
    Paint(box, inside, [&colour](double, double) { return colour; });
}

void Image::Flatten(const Rgba& background) {
    for (std::size_t i = 0; i < m_premultiplied.size(); i += 4) {
        double* d = &m_premultiplied[i];
        // Stored colour is already scaled by alpha, so only the background needs a weight. The
        // alpha of the background is ignored.
        const double rest = 1 - d[3];
        d[0] += background.r * rest;
        d[1] += background.g * rest;
        d[2] += background.b * rest;
        d[3] = 1;
    }
}

namespace {

// Rounds to the nearest step: 0.5 becomes 128.
unsigned char Byte(double v) { return static_cast<unsigned char>(std::floor(std::clamp(v, 0.0, 1.0) * 255 + 0.5)); }

// The PNG writer's output callback; it appends, so output arriving in several pieces would join up
// in order.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<unsigned char> Image::Png() const {
    std::vector<unsigned char> pixels(std::size_t(m_width) * m_height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const double* s = &m_premultiplied[i];
        // Testing the rounded alpha also keeps the division below away from zero.
        const unsigned char alpha = Byte(s[3]);
        if (alpha == 0) continue;  // fully transparent pixels stay 0,0,0,0
        for (int c = 0; c < 3; ++c) pixels[i + c] = Byte(s[c] / s[3]);
        pixels[i + 3] = alpha;
    }
    // Fixed settings: the same pixels always give the same file.
    stbi_write_png_compression_level = 8;
    // With -1 the writer picks a filter for each row itself.
    stbi_write_force_png_filter = -1;
    std::vector<unsigned char> png;
    stbi_write_png_to_func(Append, &png, m_width, m_height, 4, pixels.data(), m_width * 4);
    return png;
}

Inside Circle(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Inside Ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    };
}

Inside Annulus(double cx, double cy, double rInner, double rOuter) {
    return [=](double x, double y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 >= rInner * rInner && d2 <= rOuter * rOuter;
    };
}

// Measures the distance to the nearest point of the rectangle shrunk by the radius, so only
// corners are rounded. For a 10x10 box at the origin with radius 3, (1, 1) clamps to (3, 3) and 8
// <= 9 is inside. The radius must not exceed half of either side, or the clamp bounds cross.
Inside RoundedRect(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        const double cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Inside Polygon(std::vector<std::pair<double, double>> points) {
    return [points = std::move(points)](double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // Counts the edges crossed by a ray to the right. A horizontal edge fails the first
            // test, so the division never sees yi equal to yj.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

Inside Segment(double ax, double ay, double bx, double by, double halfWidth) {
    return [=](double x, double y) {
        const double dx = bx - ax, dy = by - ay;
        const double len2 = dx * dx + dy * dy;
        // Clamping t to the segment gives round ends; a segment of zero length becomes a disc.
        const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        const double ex = x - (ax + t * dx), ey = y - (ay + t * dy);
        return ex * ex + ey * ey <= halfWidth * halfWidth;
    };
}

Box BoxOf(const std::vector<std::pair<double, double>>& points, double margin) {
    // With no points the box stays inverted and Paint's loops do not run.
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const auto& [x, y] : points) {
        b.x0 = std::min(b.x0, x - margin);
        b.y0 = std::min(b.y0, y - margin);
        b.x1 = std::max(b.x1, x + margin);
        b.y1 = std::max(b.y1, y + margin);
    }
    return b;
}

}  // namespace gen_media
