#pragma once
// A small RGBA canvas for the sprite generator: shapes given as inside-tests, painted with 4x4
// supersampling and composited "over" what is there; PNG output with fixed settings.
#include <functional>
#include <vector>

namespace gen_media {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// Hue in turns (0..1), saturation and value 0..1.
Rgba Hsv(double hue, double saturation, double value, double alpha = 1);
Rgba Mixed(const Rgba& a, const Rgba& b, double t);  // t = 0 gives a

struct Box {
    double x0, y0, x1, y1;
};

using Inside = std::function<bool(double x, double y)>;
using Shader = std::function<Rgba(double x, double y)>;

class Image {
public:
    Image(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Paints where `inside` holds, within `box` (pixel units, y down), coloured by `shader`.
    void Paint(const Box& box, const Inside& inside, const Shader& shader);
    void Paint(const Box& box, const Inside& inside, const Rgba& colour);
    // Puts this image over an opaque background colour.
    void Flatten(const Rgba& background);

    std::vector<unsigned char> Png() const;

private:
    int m_width, m_height;
    std::vector<double> m_premultiplied;  // rgba per pixel
};

// Inside-tests.
Inside Circle(double cx, double cy, double r);
Inside Ellipse(double cx, double cy, double rx, double ry);
Inside Annulus(double cx, double cy, double rInner, double rOuter);
Inside RoundedRect(double x0, double y0, double x1, double y1, double radius);
Inside Polygon(std::vector<std::pair<double, double>> points);  // even-odd rule
Inside Segment(double ax, double ay, double bx, double by, double halfWidth);
inline Box BoxAround(double cx, double cy, double r) { return {cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1}; }
Box BoxOf(const std::vector<std::pair<double, double>>& points, double margin = 1);

}  // namespace gen_media
