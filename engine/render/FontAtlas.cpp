/*
 * Turns UTF-8 text into textured quads, rasterising glyphs with stb_truetype as they are first
 * met. Get picks or creates the face for a style and size step, loading the font file if needed;
 * Layout then decodes the text, has Rasterise put missing glyphs into that face's texture, wraps
 * the words into lines and finally emits the quads. Each face holds its glyph table, its packing
 * position and a CPU copy of its texture, which lets the texture grow without rasterising again.
 * Creating a face, laying out text and destroying the atlas all make GL calls, so they need the GL
 * context current.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>

// The one place the font rasteriser is compiled; static so it clashes with no other copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/base/FileBytes.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Pixel sizes (per em) that faces are rasterised at; larger texts scale the largest up.
constexpr int kSizeSteps[] = {12, 16, 20, 26, 34, 44, 56, 72, 96, 128};
constexpr int kAtlasWidth = 512;
constexpr int kMaxAtlasHeight = 4096;
// Empty texels between neighbours, so that linear filtering at a glyph's edge doesn't pick up the
// next glyph.
constexpr int kPadding = 1;

// Decodes one code point; malformed bytes read as '?'.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // char may be signed; without the cast, bytes from 0x80 up could turn negative and fail the
    // tests below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that can't
    // start a sequence.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Steps over one byte only, so decoding resumes at the next byte and the caller's loop always
    // advances. A three-byte sequence cut off after two bytes at the end of the text gives two
    // '?'.
    if (extra < 0 || i + std::size_t(extra) >= s.size()) {
        ++i;
        return U'?';
    }
    // Keeps the lead byte's payload bits; each continuation byte adds six more. C3 A9 gives 3,
    // then 3 * 64 + 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + std::size_t(k));
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return U'?';
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

}  // namespace

// info keeps a pointer into data rather than a copy, so data must not be changed or reallocated
// once the font is initialised. Faces point here too, so the object has to outlive them.
struct FontAtlas::FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

struct FontAtlas::Face {
    const FontFile* file = nullptr;
    GLuint texture = 0;
    float pixelSize = 0;
    float scale = 0;                             // font units to pixels
    float ascent = 0, descent = 0, lineGap = 0;  // pixels at pixelSize; descent is negative
    struct Glyph {
        glm::vec2 min{0.0f}, max{0.0f};  // pixels from the pen on the baseline, y up
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        float advance = 0;
        // False for a glyph with no pixels, such as a space, and for one that found no room; its
        // advance still counts.
        bool visible = false;
    };
    // Layout holds pointers to these entries while more are inserted. A std::map keeps them valid;
    // a container that moves its elements would not.
    std::map<char32_t, Glyph> glyphs;
    // Shelf packing: rows of glyphs left to right, a new row when one is full.
    int height = 0;
    // The pen is the top-left texel of the next glyph's place; rowHeight is the tallest glyph in
    // the current row and sets where the next row starts.
    int penX = kPadding, penY = kPadding, rowHeight = 0;
    // Has to match the texture texel for texel, since growing uploads the whole texture again from
    // here.
    std::vector<std::uint8_t> pixels;  // RGBA, as uploaded
};

FontAtlas::FontAtlas(const GlApi& gl, std::string regularFile, std::string boldFile)
    : m_gl(gl), m_files{std::move(regularFile), std::move(boldFile)} {}

FontAtlas::~FontAtlas() {
    for (auto& [key, face] : m_faces) m_gl.DeleteTextures(1, &face->texture);
}

FontAtlas::FontFile* FontAtlas::File(bool bold) {
    const int k = bold ? 1 : 0;
    if (m_loaded[k]) return m_loaded[k].get();
    // A failed load is remembered, so the file isn't read and the error isn't logged again for
    // each text.
    if (m_failed[k]) return nullptr;
    auto file = std::make_unique<FontFile>();
    if (auto bytes = ReadFileBytes(m_files[k])) file->data = std::move(*bytes);
    if (file->data.empty() ||
        !stbtt_InitFont(&file->info, file->data.data(), stbtt_GetFontOffsetForIndex(file->data.data(), 0))) {
        Log::Error("Render: can't read the font " + m_files[k] + "; texts in it are not drawn");
        m_failed[k] = true;
        return nullptr;
    }
    m_loaded[k] = std::move(file);
    return m_loaded[k].get();
}

FontAtlas::Face* FontAtlas::Get(bool bold, float pixelSize) {
    // Takes the first step that is large enough, so the table must stay in ascending order: 18
    // gives 20, while 200 finds none and keeps 128.
    int step = kSizeSteps[std::size(kSizeSteps) - 1];
    for (const int s : kSizeSteps)
        if (float(s) >= pixelSize) {
            step = s;
            break;
        }
    // Keyed by the step, not the requested size, so all sizes that round up to one step share a
    // texture.
    const auto key = std::make_pair(bold, step);
    if (const auto it = m_faces.find(key); it != m_faces.end()) return it->second.get();
    FontFile* file = File(bold);
    if (!file) return nullptr;

    auto face = std::make_unique<Face>();
    face->file = file;
    face->pixelSize = float(step);
    face->scale = stbtt_ScaleForMappingEmToPixels(&file->info, float(step));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&file->info, &ascent, &descent, &lineGap);
    face->ascent = float(ascent) * face->scale;
    face->descent = float(descent) * face->scale;
    face->lineGap = float(lineGap) * face->scale;
    // Starts small and grows on demand: step 12 gives 64 rows, step 128 gives 512.
    face->height = std::min(kMaxAtlasHeight, std::max(64, step * 4));
    face->pixels.assign(std::size_t(kAtlasWidth) * std::size_t(face->height) * 4, 0);
    m_gl.GenTextures(1, &face->texture);
    m_gl.BindTexture(GL_TEXTURE_2D, face->texture);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, face->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    face->pixels.data());
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return m_faces.emplace(key, std::move(face)).first->second.get();
}

GLuint FontAtlas::Texture(const Face& face) const { return face.texture; }

namespace {

// Rasterises c into the face's texture the first time it is asked for. A glyph that no longer fits
// (the texture at its largest) is drawn as nothing.
const FontAtlas::Face::Glyph* Rasterise(const GlApi& gl, FontAtlas::Face& face, char32_t c,
                                        const std::function<void()>& beforeGrow) {
    if (const auto it = face.glyphs.find(c); it != face.glyphs.end()) return &it->second;
    const stbtt_fontinfo& info = face.file->info;
    int index = stbtt_FindGlyphIndex(&info, int(c));
    // The character isn't stored under its own code; it shares the entry of '?'. A font without
    // '?' as well falls through with index 0, its missing-character glyph, which also ends the
    // recursion.
    if (index == 0 && c != U'?') return Rasterise(gl, face, U'?', beforeGrow);
    // Stored before any pixels exist, so each early return below leaves an invisible glyph that
    // has its advance and isn't tried again.
    FontAtlas::Face::Glyph& g = face.glyphs[c];
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = float(advance) * face.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, face.scale, face.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return &g;

    // With the pen at 500, a glyph 20 wide would need 521 of the 512 columns, so it opens a new
    // row at column 1.
    if (face.penX + w + kPadding > kAtlasWidth) {
        face.penX = kPadding;
        face.penY += face.rowHeight + kPadding;
        face.rowHeight = 0;
    }
    if (face.penY + h + kPadding > face.height) {
        if (face.height >= kMaxAtlasHeight || w + 2 * kPadding > kAtlasWidth) return &g;
        // Twice as tall: the glyphs already placed keep their pixels; their v coordinates halve.
        if (beforeGrow) beforeGrow();
        const int old = face.height;
        face.height = std::min(kMaxAtlasHeight, old * 2);
        face.pixels.resize(std::size_t(kAtlasWidth) * std::size_t(face.height) * 4, 0);
        // Texel rows stay where they are while the height changes: going from 64 to 128 rows turns
        // v 0.5 into 0.25. The new glyph is in the map too, but its coordinates are still zero.
        for (auto& [code, other] : face.glyphs) {
            other.uvMin.y *= float(old) / float(face.height);
            other.uvMax.y *= float(old) / float(face.height);
        }
        gl.BindTexture(GL_TEXTURE_2D, face.texture);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, face.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      face.pixels.data());
        if (face.penY + h + kPadding > face.height) return &g;
    }

    std::vector<unsigned char> coverage(std::size_t(w) * std::size_t(h));
    stbtt_MakeGlyphBitmap(&info, coverage.data(), w, h, w, face.scale, face.scale, index);
    std::vector<std::uint8_t> rgba(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        std::fill_n(rgba.begin() + std::ptrdiff_t(i * 4), 4, coverage[i]);  // white, premultiplied
    for (int row = 0; row < h; ++row)
        std::copy_n(rgba.begin() + std::ptrdiff_t(std::size_t(row) * std::size_t(w) * 4), std::size_t(w) * 4,
                    face.pixels.begin() +
                        std::ptrdiff_t((std::size_t(face.penY + row) * kAtlasWidth + std::size_t(face.penX)) * 4));
    gl.BindTexture(GL_TEXTURE_2D, face.texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, face.penX, face.penY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());

    // Bitmap rows run top to bottom and sit in the texture as they are: v grows downwards.
    g.min = {float(x0), float(-y1)};
    g.max = {float(x1), float(-y0)};
    g.uvMin = {float(face.penX) / kAtlasWidth, float(face.penY + h) / float(face.height)};
    g.uvMax = {float(face.penX + w) / kAtlasWidth, float(face.penY) / float(face.height)};
    g.visible = true;
    face.penX += w + kPadding;
    face.rowHeight = std::max(face.rowHeight, h);
    return &g;
}

}  // namespace

std::vector<GlyphQuad> FontAtlas::Layout(Face& face, std::string_view text, float fontSize, const Rect& box,
                                         TextAnchor alignment, const std::function<void()>& beforeGrow) {
    // Turns face pixels into layout units: font size 18 in a 20-pixel face gives 0.9.
    const float s = fontSize / face.pixelSize;  // layout units per face pixel
    struct Placed {
        const Face::Glyph* glyph;
        char32_t code;
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;
    };
    std::vector<Line> lines(1);
    const auto advanceOf = [&](const Placed& p) { return p.glyph ? p.glyph->advance * s : 0.0f; };

    // Greedy wrapping at spaces: a word that doesn't fit on a line that has something goes down.
    std::vector<Placed> word;
    float wordWidth = 0;
    const auto placeWord = [&] {
        Line& line = lines.back();
        // The small tolerance keeps rounding from wrapping a line that fits exactly. A word on an
        // empty line is never broken, so one wider than the box overflows.
        if (!line.glyphs.empty() && line.width + wordWidth > box.width + 1e-3f) {
            // Spaces at a wrap are dropped on both sides, so they neither shift a centred or
            // right-aligned line nor indent the next one.
            while (!line.glyphs.empty() && line.glyphs.back().code == U' ') {
                line.width -= advanceOf(line.glyphs.back());
                line.glyphs.pop_back();
            }
            lines.emplace_back();
            while (!word.empty() && word.front().code == U' ') {
                wordWidth -= advanceOf(word.front());
                word.erase(word.begin());
            }
        }
        lines.back().glyphs.insert(lines.back().glyphs.end(), word.begin(), word.end());
        lines.back().width += wordWidth;
        word.clear();
        wordWidth = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (c == U'\r') continue;
        if (c == U'\n') {
            placeWord();
            lines.emplace_back();
            continue;
        }
        // A space ends the word before it and begins the next, so words carry their leading
        // spaces. With unit advances and a box 3 wide, "ab cd" becomes "ab" and " cd"; 2 + 3 is
        // too wide, so "cd" goes down without its space.
        if (c == U' ' && !word.empty() && word.back().code != U' ') placeWord();
        word.push_back({Rasterise(m_gl, face, c, beforeGrow), c});
        wordWidth += advanceOf(word.back());
    }
    // The last word has no space or line break after it to place it.
    placeWord();

    const int a = int(alignment);
    // Relies on TextAnchor's values running row by row from the upper left: 5 gives column 2 and
    // row 1, the middle right.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float lineHeight = (face.ascent - face.descent + face.lineGap) * s;
    // The line gap counts only between lines, not below the last, so middle and lower alignment
    // fit the block itself.
    const float blockHeight = float(lines.size() - 1) * lineHeight + (face.ascent - face.descent) * s;
    const float top = row == 0   ? box.y + box.height
                      : row == 1 ? box.y + box.height * 0.5f + blockHeight * 0.5f
                                 : box.y + blockHeight;
    // Quads are made only after the whole text is rasterised: the texture may have grown on the
    // way, and the glyph entries now hold the final coordinates.
    std::vector<GlyphQuad> quads;
    float baseline = top - face.ascent * s;
    for (const Line& line : lines) {
        float x = column == 0   ? box.x
                  : column == 1 ? box.x + (box.width - line.width) * 0.5f
                                : box.x + box.width - line.width;
        for (const Placed& p : line.glyphs) {
            if (!p.glyph) continue;
            const Face::Glyph& g = *p.glyph;
            if (g.visible)
                quads.push_back({{x + g.min.x * s, baseline + g.min.y * s},
                                 {x + g.max.x * s, baseline + g.max.y * s},
                                 g.uvMin,
                                 g.uvMax});
            // The pen moves for invisible glyphs too, which is how spaces get their width. Only
            // advances count; no kerning is applied.
            x += g.advance * s;
        }
        baseline -= lineHeight;
    }
    return quads;
}

}  // namespace engine
