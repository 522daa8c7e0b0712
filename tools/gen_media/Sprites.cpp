/*
 * Draws the game's sprites from code and returns them as PNG files with their output paths. Skins,
 * bosses and weapon icons are built by formula from a number or type, so the same input picks the
 * same colours and parts; the interface sprites are drawn one by one. Small helpers pair each
 * shape with a bounding box and hand both to Image::Paint. Since painting layers shapes in call
 * order, the sequence of calls inside each drawing decides what covers what.
 */
#include "Sprites.h"

#include <cmath>
#include <string>
#include <utility>

#include "DetMath.h"
#include "Raster.h"
#include "engine/core/Enum.h"
#include "game/progress/WeaponType.h"

namespace gen_media {

namespace {

using Points = std::vector<std::pair<double, double>>;

// Skin derives six patterns times three tabs from the index, so this count is tied to both. It
// also shares no factor with the 7 used there to spread the hues, which keeps all 18 hues
// distinct.
constexpr int kSkinCount = 18;
// Shares no factor with the multiplier 11 in Boss, so each of the 30 bosses gets its own hue.
constexpr int kBossCount = 30;
// Weapon knows three looks; a higher variant would repeat the darkened body of the third.
constexpr int kVariants = 3;

const Rgba kWhite{1, 1, 1, 1};
const Rgba kBlack{0, 0, 0, 1};
const Rgba kDark{0.12, 0.1, 0.14, 1};

// Angles are in turns and y is subtracted because pixel rows grow downwards. With turn0 = 0 the
// first corner points right, with 0.25 it points up.
Points RegularPolygon(double cx, double cy, double r, int sides, double turn0) {
    Points p;
    for (int i = 0; i < sides; ++i) {
        const double a = turn0 + double(i) / sides;
        p.emplace_back(cx + r * CosTurns(a), cy - r * SinTurns(a));
    }
    return p;
}

void Fill(Image& img, const Points& points, const Rgba& colour) { img.Paint(BoxOf(points), Polygon(points), colour); }
void Disc(Image& img, double cx, double cy, double r, const Rgba& colour) {
    img.Paint(BoxAround(cx, cy, r), Circle(cx, cy, r), colour);
}
// The margin includes halfWidth because the round ends reach that far past the end points; a
// smaller box would cut them off.
void Line(Image& img, double ax, double ay, double bx, double by, double halfWidth, const Rgba& colour) {
    img.Paint(BoxOf({{ax, ay}, {bx, by}}, halfWidth + 1), Segment(ax, ay, bx, by, halfWidth), colour);
}
void Rect(Image& img, double x0, double y0, double x1, double y1, double radius, const Rgba& colour) {
    img.Paint({x0 - 1, y0 - 1, x1 + 1, y1 + 1}, RoundedRect(x0, y0, x1, y1, radius), colour);
}

// ---- Hole-rim skins: six patterns, each in three colourings (one per tab of the menu).

Image Skin(int index) {
    constexpr double c = 64, rIn = 44, rOut = 60;
    // The product is reduced in whole numbers first: index 1 gives 7/18, index 3 gives 21 % 18 =
    // 3, so 3/18. Neighbouring skins thus get clearly different hues.
    const double hue = double(index * 7 % kSkinCount) / kSkinCount;
    const Rgba base = Hsv(hue, 0.8, 0.95);
    // The opposite hue; the sum may pass 1, which Hsv wraps.
    const Rgba second = Hsv(hue + 0.5, 0.7, 0.9);
    const Rgba light = Mixed(base, kWhite, 0.55);
    const Rgba dark = Mixed(base, kBlack, 0.45);
    // Index 13 gives pattern 1 on tab 2.
    const int pattern = index % 6;
    const int tab = index / 6;

    Image img(128, 128);
    const Box all{0, 0, 128, 128};
    auto polar = [&](double x, double y, double& r, double& turns) {
        r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
        // The y difference is flipped so that angles run the same way as in RegularPolygon.
        turns = AngleTurns(x - c, c - y);
    };
    Inside ring = Annulus(c, c, rIn, rOut);
    switch (pattern) {
        case 0:  // radial shading from a light inner edge to a dark outer one
            img.Paint(all, ring, [&](double x, double y) {
                double r, a;
                polar(x, y, r, a);
                return Mixed(light, dark, (r - rIn) / (rOut - rIn));
            });
            break;
        case 1:  // eight segments
            img.Paint(all, ring, [&](double x, double y) {
                double r, a;
                polar(x, y, r, a);
                // An even number of segments keeps the two colours alternating across the point
                // where the turn wraps.
                return int(a * 8) % 2 == 0 ? base : second;
            });
            break;
        case 2:  // dots around the rim
            img.Paint(all, ring, base);
            for (int i = 0; i < 12; ++i) {
                const double a = double(i) / 12;
                // Radius 52 is the middle of the rim, so a dot of 4.5 leaves 3.5 pixels of base
                // colour on each side.
                Disc(img, c + 52 * CosTurns(a), c - 52 * SinTurns(a), 4.5, light);
            }
            break;
        case 3:  // three bands
            img.Paint(all, Annulus(c, c, rIn, rIn + 5), base);
            // The bands are 5, 6 and 5 pixels wide.
            img.Paint(all, Annulus(c, c, rIn + 5, rOut - 5), second);
            img.Paint(all, Annulus(c, c, rOut - 5, rOut), base);
            break;
        case 4:  // petals: a wavy inner edge, the colour turning round the rim
            img.Paint(
                all,
                [&](double x, double y) {
                    double r, a;
                    polar(x, y, r, a);
                    // The inner edge swings between radius 35 and 45 in eight waves, while the
                    // outer edge stays round.
                    return r <= rOut && r >= rIn - 4 + 5 * SinTurns(a * 8);
                },
                [&](double x, double y) {
                    double r, a;
                    polar(x, y, r, a);
                    // The sine is mapped to 0..1 and comes back to its start after a full turn, so
                    // the blend shows no seam.
                    return Mixed(base, second, 0.5 + 0.5 * SinTurns(a));
                });
            break;
        default:  // checks: sixteen segments by two bands
            img.Paint(all, ring, [&](double x, double y) {
                double r, a;
                polar(x, y, r, a);
                const bool outer = r > (rIn + rOut) / 2;
                // Adding 1 in the outer band flips the parity there, which turns the segments into
                // checks.
                return (int(a * 16) + (outer ? 1 : 0)) % 2 == 0 ? base : dark;
            });
            break;
    }
    if (tab >= 1) img.Paint(all, Annulus(c, c, rOut - 1.5, rOut + 1.5), tab == 1 ? kWhite : kDark);
    if (tab == 2)
        for (int i = 0; i < 4; ++i) {
            // Starting at an eighth of a turn puts the four studs on the diagonals. Passing the
            // same angle to the polygon turns each one so that a corner points outwards.
            const double a = 0.125 + double(i) / 4;
            Fill(img, RegularPolygon(c + 52 * CosTurns(a), c - 52 * SinTurns(a), 7, 4, a), Hsv(0.14, 0.8, 1));
        }
    return img;
}

// ---- Boss portraits: head shape, colour, horns, eyes and mouth vary with the number.

Image Boss(int number) {
    const int i = number - 1;
    const Rgba skin = Hsv(double(i * 11 % kBossCount) / kBossCount, 0.75, 0.85);
    const Rgba shade = Mixed(skin, kBlack, 0.35);
    // The parts cycle at different rates so that they combine differently. Number 8 has i = 7:
    // shape 1, mouth 2, one eye, no horns, and brows because 8 divides by 4.
    const int shape = i % 3, mouth = i % 5, eyes = (i / 2) % 3 + 1;
    const bool horns = (i / 3) % 2 == 1, brows = number % 4 == 0;

    Image img(128, 128);
    // Horns go first so the head covers their roots. The right one mirrors the left about x = 64.
    if (horns) {
        Fill(img, {{30, 40}, {22, 4}, {48, 28}}, Mixed(skin, kWhite, 0.6));
        Fill(img, {{98, 40}, {106, 4}, {80, 28}}, Mixed(skin, kWhite, 0.6));
    }
    const Box head{10, 10, 118, 124};
    switch (shape) {
        case 0: img.Paint(head, Circle(64, 68, 52), skin); break;
        case 1: img.Paint(head, RoundedRect(14, 18, 114, 120, 26), skin); break;
        default:
            img.Paint(head,
                      [](double x, double y) {
                          const double dx = x - 64, dy = y - 68;
                          const double r = std::sqrt(dx * dx + dy * dy);
                          // The radius swings between 42 and 52 five times round, giving a lobed
                          // head.
                          return r <= 47 + 5 * SinTurns(AngleTurns(dx, -dy) * 5);
                      },
                      skin);
            break;
    }
    // Painted before the mouth, which would otherwise be shaded over.
    img.Paint(head, Ellipse(64, 100, 34, 14), shade);  // chin shadow

    const double eyeY = 56, eyeR = eyes == 1 ? 15 : eyes == 2 ? 12 : 10;
    for (int e = 0; e < eyes; ++e) {
        // Spreads the eyes evenly about the centre: two land at 47 and 81, three at 36, 64 and 92.
        // Dividing by 2.0 matters, as whole-number division would shift a pair to the right.
        const double x = eyes == 1 ? 64 : 64 + (e - (eyes - 1) / 2.0) * (eyes == 2 ? 34 : 28);
        // The middle one of three eyes sits 10 pixels higher.
        const double y = eyes == 3 && e == 1 ? eyeY - 10 : eyeY;
        Disc(img, x, y, eyeR, kWhite);
        Disc(img, x + 2, y + 2, eyeR * 0.45, kDark);
        if (brows) Line(img, x - eyeR, y - eyeR - 6, x + eyeR, y - eyeR + (x < 64 ? 2 : -2) - 2, 2.5, kDark);
    }
    switch (mouth) {
        case 0:  // smile
            img.Paint(head,
                      [](double x, double y) {
                          const double d2 = (x - 64) * (x - 64) + (y - 78) * (y - 78);
                          // Keeps only the part of a ring below y = 84, which leaves an
                          // upward-curving arc.
                          return y > 84 && d2 <= 26 * 26 && d2 >= 18 * 18;
                      },
                      kDark);
            break;
        case 1:  // a row of teeth
            Rect(img, 38, 86, 90, 104, 4, kDark);
            // Six teeth at a pitch of 8.3 run from 40 to 89.8, just inside the bar that ends at
            // 90.
            for (int t = 0; t < 6; ++t) Fill(img, {{40 + t * 8.3, 86}, {48.3 + t * 8.3, 86}, {44.1 + t * 8.3, 95}}, kWhite);
            break;
        case 2: img.Paint(head, Ellipse(64, 94, 11, 13), kDark); break;  // an O
        case 3:  // a flat line and two fangs
            Line(img, 42, 92, 86, 92, 3, kDark);
            Fill(img, {{48, 92}, {56, 92}, {52, 104}}, kWhite);
            Fill(img, {{72, 92}, {80, 92}, {76, 104}}, kWhite);
            break;
        default:  // a wide grin with teeth above and below
            Rect(img, 30, 84, 98, 108, 10, kDark);
            for (int t = 0; t < 7; ++t) {
                // Seven teeth run from 32 to 97.1 within the bar. Upper tips stop at 93 and lower
                // ones at 100, leaving a dark gap between the rows.
                Fill(img, {{32 + t * 9.3, 85}, {41.3 + t * 9.3, 85}, {36.6 + t * 9.3, 93}}, kWhite);
                Fill(img, {{32 + t * 9.3, 107}, {41.3 + t * 9.3, 107}, {36.6 + t * 9.3, 100}}, kWhite);
            }
            break;
    }
    return img;
}

// ---- Weapon icons: one silhouette per type in the type's colour; variants change the shade,
// add a trim and show their number as pips.

void WeaponShape(Image& img, game::weaponType type, const Rgba& body, const Rgba& trim) {
    using W = game::weaponType;
    // Coordinates assume the 64x64 canvas that Weapon creates, and the lower right corner later
    // receives the pips.
    switch (type) {
        case W::Gun:
            Rect(img, 10, 22, 50, 34, 3, body);
            Rect(img, 48, 25, 60, 31, 1, trim);
            Fill(img, {{14, 34}, {26, 34}, {22, 52}, {10, 52}}, body);
            break;
        case W::Shotgun:
            Rect(img, 8, 22, 60, 28, 2, body);
            Rect(img, 8, 29, 56, 34, 2, trim);
            Fill(img, {{4, 28}, {22, 28}, {22, 36}, {8, 46}, {4, 46}}, body);
            break;
        case W::Cutter:
            {
                Points teeth;  // a saw blade: points alternating between two radii
                for (int k = 0; k < 32; ++k) {
                    // Alternating 32 points gives 16 teeth. The trim disc of radius 22 drawn over
                    // them stays within the 23 of the notches, so a thin ring of body colour
                    // remains.
                    const double a = double(k) / 32, r = k % 2 == 0 ? 29 : 23;
                    teeth.emplace_back(32 + r * CosTurns(a), 32 - r * SinTurns(a));
                }
                Fill(img, teeth, body);
            }
            Disc(img, 32, 32, 22, trim);
            Disc(img, 32, 32, 7, kDark);
            break;
        case W::Grenade:
            img.Paint({10, 14, 54, 60}, Ellipse(32, 38, 17, 21), body);
            Rect(img, 26, 10, 38, 18, 2, trim);
            img.Paint({38, 2, 56, 20}, Annulus(46, 11, 4, 7), trim);
            for (int k = 0; k < 3; ++k) Line(img, 18, 30 + k * 8, 46, 30 + k * 8, 1.2, Mixed(body, kBlack, 0.35));
            break;
        case W::Bomb:
            Disc(img, 28, 38, 20, body);
            Line(img, 38, 22, 48, 10, 2, trim);
            // A pentagon with one corner up, covering the end of the fuse line.
            Fill(img, RegularPolygon(50, 8, 6, 5, 0.25), Hsv(0.12, 0.9, 1));
            Disc(img, 21, 31, 5, Mixed(body, kWhite, 0.5));
            break;
        case W::Pistol:
            Rect(img, 16, 22, 46, 32, 3, body);
            Rect(img, 44, 24, 52, 29, 1, trim);
            Fill(img, {{18, 32}, {28, 32}, {26, 46}, {16, 46}}, body);
            break;
        case W::WidgetSpinner:
            for (int k = 0; k < 3; ++k) {
                // The first arm points up and the others follow a third of a turn apart; the hub
                // drawn after the loop hides where they meet.
                const double a = 0.25 + double(k) / 3;
                const double x = 32 + 17 * CosTurns(a), y = 33 - 17 * SinTurns(a);
                Line(img, 32, 33, x, y, 6, body);
                Disc(img, x, y, 10, body);
                Disc(img, x, y, 4, trim);
            }
            Disc(img, 32, 33, 8, trim);
            break;
        case W::shockGun:
            Fill(img, {{36, 4}, {14, 36}, {30, 36}, {24, 60}, {50, 24}, {34, 24}, {44, 4}}, body);
            Line(img, 36, 8, 20, 34, 1.2, trim);
            break;
        case W::Rocket:
            // The fins start a pixel beyond the body's sides, so the body painted afterwards
            // overlaps them and leaves no gap.
            Fill(img, {{26, 44}, {16, 56}, {26, 52}}, trim);
            Fill(img, {{38, 44}, {48, 56}, {38, 52}}, trim);
            Rect(img, 25, 16, 39, 52, 5, body);
            Fill(img, {{25, 18}, {32, 4}, {39, 18}}, trim);
            Fill(img, {{27, 52}, {32, 62}, {37, 52}}, Hsv(0.08, 0.9, 1));
            break;
        case W::TimeBomb:
            Rect(img, 28, 6, 36, 14, 2, trim);
            Disc(img, 32, 36, 22, body);
            Disc(img, 32, 36, 15, kWhite);
            Line(img, 32, 36, 32, 25, 1.8, kDark);
            Line(img, 32, 36, 40, 40, 1.8, kDark);
            break;
        case W::None: break;
    }
}

Image Weapon(game::weaponType type, int variant) {
    // Types whose values differ by 10 would share a hue, because Hsv wraps.
    const double hue = double(static_cast<int>(type)) / 10;
    const Rgba base = Hsv(hue, 0.75, 0.9);
    const Rgba body = variant == 0 ? base : variant == 1 ? Mixed(base, kWhite, 0.3) : Mixed(base, kBlack, 0.3);
    const Rgba trim = variant == 2 ? Hsv(0.13, 0.85, 1) : Mixed(base, kBlack, 0.45);
    Image img(64, 64);
    WeaponShape(img, type, body, trim);
    // One pip more than the variant number, placed from the right: variant 2 has them at x = 58,
    // 51 and 44. They come after the silhouette so that it cannot hide them.
    for (int p = 0; p <= variant; ++p) Disc(img, 58 - p * 7, 58, 2.6, variant == 2 ? trim : kWhite);
    return img;
}

// ---- Plain UI sprites, white where the interface tints them.

std::vector<std::pair<std::string, Image>> UiSprites() {
    std::vector<std::pair<std::string, Image>> out;
    {
        Image img(32, 32);
        // Accepting every sample leaves even the border pixels fully opaque.
        img.Paint({0, 0, 32, 32}, [](double, double) { return true; }, kWhite);
        out.emplace_back("WhiteSquare", std::move(img));
    }
    {
        Image img(64, 64);
        // Stopping half a pixel short of the border leaves room for the smoothed edge.
        Disc(img, 32, 32, 31.5, kWhite);
        out.emplace_back("Circle", std::move(img));
    }
    {
        Image img(64, 64);
        Rect(img, 0.5, 0.5, 63.5, 63.5, 16, kWhite);
        out.emplace_back("RoundedRect", std::move(img));
    }
    {
        Image img(128, 128);
        img.Paint({0, 0, 128, 128}, Circle(64, 64, 56), Rgba{1, 1, 1, 0.2});
        // Overlaps the faint disc by 2 pixels so no gap shows between them; there the alpha adds
        // up to 0.9 + 0.2 * 0.1 = 0.92.
        img.Paint({0, 0, 128, 128}, Annulus(64, 64, 54, 62), Rgba{1, 1, 1, 0.9});
        out.emplace_back("JoystickRing", std::move(img));
    }
    {
        Image img(64, 64);
        img.Paint({0, 0, 64, 64}, Circle(32, 32, 30), [](double x, double y) {
            // Measured from a point up and left of the centre, which places the highlight there.
            // The farthest rim point is about 38.5 away, so the blend reaches roughly 0.96.
            const double d = std::sqrt((x - 26) * (x - 26) + (y - 26) * (y - 26)) / 40;
            return Mixed(kWhite, Rgba{0.78, 0.78, 0.82, 1}, std::min(1.0, d));
        });
        out.emplace_back("JoystickKnob", std::move(img));
    }
    {
        Image img(64, 64);
        const Rgba gold = Hsv(0.13, 0.85, 0.95);
        Disc(img, 32, 32, 30, Mixed(gold, kBlack, 0.3));
        // The smaller disc leaves 4 pixels of the darker one showing as a rim.
        Disc(img, 32, 32, 26, gold);
        img.Paint({0, 0, 64, 64}, Annulus(32, 32, 19, 21), Mixed(gold, kBlack, 0.2));
        Rect(img, 29, 20, 35, 44, 3, Mixed(gold, kWhite, 0.5));
        out.emplace_back("Coin", std::move(img));
    }
    {
        Image img(64, 64);
        const Rgba gem = Hsv(0.55, 0.8, 0.95);
        Fill(img, {{16, 8}, {48, 8}, {60, 24}, {32, 60}, {4, 24}}, Mixed(gem, kBlack, 0.2));
        // The lighter top and the lower facets meet at y = 24 and stay inside the first polygon,
        // whose darker colour remains as an outline.
        Fill(img, {{18, 10}, {46, 10}, {56, 24}, {8, 24}}, Mixed(gem, kWhite, 0.35));
        Fill(img, {{8, 24}, {56, 24}, {32, 56}}, gem);
        Fill(img, {{22, 24}, {42, 24}, {32, 50}}, Mixed(gem, kWhite, 0.2));
        out.emplace_back("Gem", std::move(img));
    }
    return out;
}

}  // namespace

std::vector<NamedFile> MakeSprites() {
    std::vector<NamedFile> files;
    for (int i = 0; i < kSkinCount; ++i) {
        Image skin = Skin(i);
        files.push_back({"Sprites/Skins/Skin_" + std::to_string(i) + ".png", skin.Png()});
        // Flatten overwrites the transparency, so the transparent version has to be encoded before
        // this.
        skin.Flatten(kBlack);
        files.push_back({"Sprites/SkinsBlack/Skin_" + std::to_string(i) + ".png", skin.Png()});
    }
    // Bosses are numbered from 1, unlike skins, and Boss subtracts the 1 itself.
    for (int b = 1; b <= kBossCount; ++b)
        files.push_back({"Sprites/Bosses/Boss_" + std::to_string(b) + ".png", Boss(b).Png()});
    for (const engine::EnumName& n : engine::EnumNames<game::weaponType>()) {
        const auto type = static_cast<game::weaponType>(n.value);
        // None has no silhouette; without this skip it would get icons showing nothing but pips.
        if (type == game::weaponType::None) continue;
        for (int v = 0; v < kVariants; ++v)
            files.push_back({"Sprites/Weapons/" + std::string(n.name) + "_" + std::to_string(v) + ".png",
                             Weapon(type, v).Png()});
    }
    // The loop keeps the returned vector alive until it ends, so the references to its names and
    // images stay valid.
    for (auto& [name, img] : UiSprites()) files.push_back({"Sprites/UI/" + name + ".png", img.Png()});
    return files;
}

}  // namespace gen_media
