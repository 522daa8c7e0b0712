#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

// The one place the font rasteriser is compiled; static so it clashes with no other copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/log/Log.h"

namespace engine {
namespace {

// Pixel sizes (per em) that faces are packed at; larger texts scale the largest up.
constexpr int kSizeSteps[] = {12, 16, 20, 26, 34, 44, 56, 72, 96, 128};

struct CodeRange {
    char32_t first, last;
};
constexpr CodeRange kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022},
    {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2190, 0x2193}, {0x2605, 0x2606}, {0x2713, 0x2713},
};

// Decodes one code point; malformed bytes read as '?'.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + std::size_t(extra) >= s.size()) {
        ++i;
        return U'?';
    }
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

struct FontAtlas::FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

struct FontAtlas::Face {
    GLuint texture = 0;
    float pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // pixels at pixelSize; descent is negative
    glm::vec2 atlasSize{1.0f};
    struct Glyph {
        glm::vec2 min, max;      // pixels from the pen on the baseline, y up
        glm::vec2 uvMin, uvMax;
        float advance = 0;
    };
    std::map<char32_t, Glyph> glyphs;

    const Glyph* Find(char32_t c) const {
        if (const auto it = glyphs.find(c); it != glyphs.end()) return &it->second;
        const auto q = glyphs.find(U'?');
        return q == glyphs.end() ? nullptr : &q->second;
    }
};

FontAtlas::FontAtlas(const GlApi& gl, std::string regularFile, std::string boldFile)
    : m_gl(gl), m_files{std::move(regularFile), std::move(boldFile)} {}

FontAtlas::~FontAtlas() {
    for (auto& [key, face] : m_faces) m_gl.DeleteTextures(1, &face->texture);
}

FontAtlas::FontFile* FontAtlas::File(bool bold) {
    const int k = bold ? 1 : 0;
    if (m_loaded[k]) return m_loaded[k].get();
    if (m_failed[k]) return nullptr;
    auto file = std::make_unique<FontFile>();
    std::ifstream in(m_files[k], std::ios::binary);
    file->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file->data.empty() || !stbtt_InitFont(&file->info, file->data.data(), stbtt_GetFontOffsetForIndex(file->data.data(), 0))) {
        Log::Error("Render: can't read the font " + m_files[k] + "; texts in it are not drawn");
        m_failed[k] = true;
        return nullptr;
    }
    m_loaded[k] = std::move(file);
    return m_loaded[k].get();
}

const FontAtlas::Face* FontAtlas::Get(bool bold, float pixelSize) {
    int step = kSizeSteps[std::size(kSizeSteps) - 1];
    for (const int s : kSizeSteps)
        if (float(s) >= pixelSize) {
            step = s;
            break;
        }
    const auto key = std::make_pair(bold, step);
    if (const auto it = m_faces.find(key); it != m_faces.end()) return it->second.get();
    FontFile* file = File(bold);
    if (!file) return nullptr;

    std::vector<int> codes;
    for (const CodeRange& r : kRanges)
        for (char32_t c = r.first; c <= r.last; ++c) codes.push_back(int(c));
    std::vector<stbtt_packedchar> packed(codes.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(float(step));
    range.array_of_unicode_codepoints = codes.data();
    range.num_chars = int(codes.size());
    range.chardata_for_range = packed.data();

    // The smallest square-ish atlas the glyphs fit in.
    int width = 256, height = 256;
    std::vector<unsigned char> pixels;
    for (;;) {
        pixels.assign(std::size_t(width) * std::size_t(height), 0);
        stbtt_pack_context pack{};
        stbtt_PackBegin(&pack, pixels.data(), width, height, 0, 1, nullptr);
        const int ok = stbtt_PackFontRanges(&pack, file->data.data(), 0, &range, 1);
        stbtt_PackEnd(&pack);
        if (ok || width >= 4096) break;
        if (width == height) width *= 2;
        else height *= 2;
    }

    auto face = std::make_unique<Face>();
    face->pixelSize = float(step);
    face->atlasSize = {float(width), float(height)};
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&file->info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&file->info, float(step));
    face->ascent = float(ascent) * scale;
    face->descent = float(descent) * scale;
    face->lineGap = float(lineGap) * scale;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Face::Glyph g;
        g.min = {p.xoff, -p.yoff2};
        g.max = {p.xoff2, -p.yoff};
        // Atlas rows run top to bottom and are uploaded as they are: v grows downwards.
        g.uvMin = {float(p.x0) / float(width), float(p.y1) / float(height)};
        g.uvMax = {float(p.x1) / float(width), float(p.y0) / float(height)};
        g.advance = p.xadvance;
        face->glyphs.emplace(char32_t(codes[i]), g);
    }

    m_gl.GenTextures(1, &face->texture);
    m_gl.BindTexture(GL_TEXTURE_2D, face->texture);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return m_faces.emplace(key, std::move(face)).first->second.get();
}

GLuint FontAtlas::Texture(const Face& face) const { return face.texture; }

std::vector<GlyphQuad> FontAtlas::Layout(const Face& face, std::string_view text, float fontSize, const Rect& box,
                                         TextAnchor alignment) const {
    const float s = fontSize / face.pixelSize;  // layout units per face pixel
    struct Line {
        std::vector<char32_t> chars;
        float width = 0;
    };
    std::vector<Line> lines(1);
    const auto advanceOf = [&](char32_t c) {
        const Face::Glyph* g = face.Find(c);
        return g ? g->advance * s : 0.0f;
    };

    // Greedy wrapping at spaces: a word that doesn't fit on a line that has something goes down.
    std::vector<char32_t> word;
    float wordWidth = 0;
    const auto placeWord = [&] {
        Line& line = lines.back();
        if (!line.chars.empty() && line.width + wordWidth > box.width + 1e-3f) {
            while (!line.chars.empty() && line.chars.back() == U' ') {
                line.width -= advanceOf(U' ');
                line.chars.pop_back();
            }
            lines.emplace_back();
            while (!word.empty() && word.front() == U' ') {
                wordWidth -= advanceOf(U' ');
                word.erase(word.begin());
            }
        }
        lines.back().chars.insert(lines.back().chars.end(), word.begin(), word.end());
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
        if (c == U' ' && !word.empty() && word.back() != U' ') placeWord();
        word.push_back(c);
        wordWidth += advanceOf(c);
    }
    placeWord();

    const int a = int(alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float lineHeight = (face.ascent - face.descent + face.lineGap) * s;
    const float blockHeight = float(lines.size() - 1) * lineHeight + (face.ascent - face.descent) * s;
    const float top = row == 0 ? box.y + box.height
                      : row == 1 ? box.y + box.height * 0.5f + blockHeight * 0.5f
                                 : box.y + blockHeight;
    std::vector<GlyphQuad> quads;
    float baseline = top - face.ascent * s;
    for (const Line& line : lines) {
        float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - line.width) * 0.5f : box.x + box.width - line.width;
        for (const char32_t c : line.chars) {
            const Face::Glyph* g = face.Find(c);
            if (!g) continue;
            if (g->max.x > g->min.x && c != U' ')
                quads.push_back({{x + g->min.x * s, baseline + g->min.y * s},
                                 {x + g->max.x * s, baseline + g->max.y * s},
                                 g->uvMin,
                                 g->uvMax});
            x += g->advance * s;
        }
        baseline -= lineHeight;
    }
    return quads;
}

}  // namespace engine
