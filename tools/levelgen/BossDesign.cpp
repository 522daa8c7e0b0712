/*
 * Turns a boss number into a complete set of coloured primitives. DesignBoss derives colours, head
 * shape, eyes and horns from the number alone, fixes the body size, then places the parts in
 * proportion to it. A local helper rounds each part as it is added, and nothing is kept between
 * calls, so a number gives the same look each time.
 */
#include "tools/levelgen/BossDesign.h"

#include <cmath>
#include <stdexcept>

#include "tools/levelgen/LevelDesign.h"

namespace levelgen {
namespace {

// Three decimals are plenty for a colour or a size and keep the files short.
double Round3(double x) { return std::round(x * 1000) / 1000; }

// The floor wraps any hue into one turn, so -0.25 works as 0.75. A tiny negative hue can round up
// to a full 6; the clamp to sector 5 then gives f = 1, the same red as hue 0.
Rgb Hsv(double hue, double saturation, double value) {
    hue = (hue - std::floor(hue)) * 6;
    const int sector = hue >= 5 ? 5 : static_cast<int>(hue);
    const double f = hue - sector;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0: return {value, t, p};
        case 1: return {q, value, p};
        case 2: return {p, value, t};
        case 3: return {p, q, value};
        case 4: return {t, p, value};
        default: return {value, p, q};
    }
}

Rgb Mixed(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Rounded(const Rgb& c) { return {Round3(c.r), Round3(c.g), Round3(c.b)}; }

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kPupil{0.1, 0.1, 0.12};

}  // namespace

BossLook DesignBoss(int number) {
    if (number < 1 || number > kLevelCount) throw std::out_of_range("no boss " + std::to_string(number));
    // The same choices as the boss portrait of this number: skin hue, head shape, eye count, horns.
    const int i = number - 1;
    // The cast keeps the division fractional. Boss 1 gets hue 0, which is the red (0.85, 0.2125,
    // 0.2125) before rounding.
    const Rgb skin = Hsv(static_cast<double>(i * 11 % kLevelCount) / kLevelCount, 0.75, 0.85);
    const Rgb shade = Mixed(skin, kBlack, 0.35);
    const Rgb hornColour = Mixed(skin, kWhite, 0.6);
    const int shape = i % 3;
    // Integer division holds a feature over a run of bosses: 1 and 2 have one eye, 3 and 4 two, 5
    // and 6 three, while horns first appear on 4 to 6.
    const int eyes = (i / 2) % 3 + 1;
    const bool horns = (i / 3) % 2 == 1;

    BossLook b;
    b.number = number;
    b.heightM = Round3(2.0 + 0.04 * i);  // later bosses stand taller
    b.widthM = Round3(1.2 + 0.02 * i);
    b.depthM = 1.0;
    const double h = b.heightM, w = b.widthM, d = b.depthM;
    // Boss 1 is aimed at 1.1 m up with radius 0.6, so the sphere reaches 0.1 past the front of its
    // 1.0 deep body.
    b.aimHeightM = Round3(h * 0.55);
    b.aimRadiusM = Round3(w * 0.5);

    auto part = [&b](std::string name, std::string mesh, double x, double y, double z, double sx, double sy, double sz,
                     const Rgb& c) {
        b.parts.push_back({std::move(name), std::move(mesh), {Round3(x), Round3(y), Round3(z)},
                           {Round3(sx), Round3(sy), Round3(sz)}, Rounded(c)});
    };
    part("Leg L", "Box", -w * 0.25, h * 0.18, 0, w * 0.3, h * 0.36, d * 0.5, shade);
    part("Leg R", "Box", w * 0.25, h * 0.18, 0, w * 0.3, h * 0.36, d * 0.5, shade);
    part("Torso", "Box", 0, h * 0.52, 0, w, h * 0.34, d, shape == 1 ? shade : skin);
    part("Arm L", "Box", -w * 0.62, h * 0.52, 0.1, w * 0.22, h * 0.3, d * 0.3, skin);
    part("Arm R", "Box", w * 0.62, h * 0.52, 0.1, w * 0.22, h * 0.3, d * 0.3, skin);

    const double headSize = h * 0.28;
    const double headY = h - headSize / 2;
    if (shape == 1)
        part("Head", "Box", 0, headY, 0, headSize, headSize, headSize, skin);
    else
        part("Head", "Sphere", 0, headY, 0, headSize * (shape == 2 ? 1.2 : 1.0), headSize, headSize, skin);

    const double eyeSize = headSize * (eyes == 1 ? 0.32 : 0.24);
    const double eyeZ = headSize * 0.45;
    for (int e = 0; e < eyes; ++e) {
        // Offsets are centred on the face: two eyes sit at -0.2 and +0.2 head sizes, three at
        // -0.32, 0 and +0.32 with the middle one raised.
        const double x = eyes == 1 ? 0 : (e - (eyes - 1) / 2.0) * headSize * (eyes == 2 ? 0.4 : 0.32);
        const double y = headY + headSize * (eyes == 3 && e == 1 ? 0.18 : 0.08);
        part("Eye " + std::to_string(e + 1), "Sphere", x, y, eyeZ, eyeSize, eyeSize, eyeSize * 0.5, kWhite);
        // The pupil's front lies 0.35 eye sizes ahead of the eye's centre and the white's only
        // 0.25, so the pupil stays visible.
        part("Pupil " + std::to_string(e + 1), "Sphere", x, y, eyeZ + eyeSize * 0.2, eyeSize * 0.45, eyeSize * 0.45,
             eyeSize * 0.3, kPupil);
    }
    if (horns) {
        part("Horn L", "Box", -headSize * 0.35, h + headSize * 0.1, 0, headSize * 0.15, headSize * 0.4,
             headSize * 0.15, hornColour);
        part("Horn R", "Box", headSize * 0.35, h + headSize * 0.1, 0, headSize * 0.15, headSize * 0.4,
             headSize * 0.15, hornColour);
    }
    return b;
}

}  // namespace levelgen
