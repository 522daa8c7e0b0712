#pragma once
// Internal to engine/render: text drawn from a TrueType font. Each style and size step has a
// texture of its own that glyphs are rasterised into the first time they are drawn (so start-up
// and a frame pay only for the characters they show); a text of any size uses the nearest step at
// or above its size on screen and is scaled from it. The texture is RGBA like every other, white
// with the glyph's coverage as (premultiplied) alpha. Characters the font lacks show as '?'.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/GlApi.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

struct GlyphQuad {
    glm::vec2 min, max;      // in the layout's units, y up
    glm::vec2 uvMin, uvMax;  // in the face's texture (uvMin at the glyph's lower-left corner)
};

class FontAtlas {
public:
    // The font files are read on first use; one that can't be read is reported once and its texts
    // are not drawn.
    FontAtlas(const GlApi& gl, std::string regularFile, std::string boldFile);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    struct Face;
    // The face for text that shows pixelSize pixels per em; nullptr when the font is unavailable.
    Face* Get(bool bold, float pixelSize);
    GLuint Texture(const Face& face) const;

    // Lays text (UTF-8, '\n' breaks lines) of fontSize units per em into box: wrapped at spaces to
    // the box's width, placed by alignment; lines that overflow the box still show. Rasterises
    // the glyphs it meets for the first time. When they don't fit, the face's texture is made
    // taller, which changes the v of every glyph in it: beforeGrow is called just before, for the
    // caller to draw what it has gathered with the old coordinates.
    std::vector<GlyphQuad> Layout(Face& face, std::string_view text, float fontSize, const Rect& box,
                                  TextAnchor alignment, const std::function<void()>& beforeGrow);

private:
    struct FontFile;
    FontFile* File(bool bold);

    const GlApi& m_gl;
    std::string m_files[2];
    std::unique_ptr<FontFile> m_loaded[2];
    bool m_failed[2] = {false, false};
    std::map<std::pair<bool, int>, std::unique_ptr<Face>> m_faces;
};

}  // namespace engine
