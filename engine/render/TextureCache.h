#pragma once
// Internal to engine/render: sprite textures by asset path, loaded from the content's PNG files on
// first use and kept while the renderer lives. Textures hold premultiplied alpha (no dark fringes
// where filtering meets transparent pixels); everything the renderer blends is premultiplied. A
// sprite that can't be loaded is drawn as plain white (its tint alone), with one error line.
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/RgbaImage.h"

namespace engine {

class Assets;

class TextureCache {
public:
    struct Texture {
        GLuint id = 0;
        glm::ivec2 size{1, 1};
        bool loaded = false;  // false: the white stand-in
    };

    explicit TextureCache(const GlApi& gl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Texture& white() const { return m_white; }
    // The sprite's texture; white() for an empty path, or when there are no assets to load from.
    const Texture& Sprite(Assets* assets, std::string_view path);
    // An image made in memory (rows top to bottom, straight alpha). Sprites go without mipmaps:
    // they are drawn near their own size, and every texture sampled the same way keeps the
    // number of pipeline states (and so of shaders a software renderer compiles) down.
    GLuint Upload(const RgbaImage& image, bool mipmaps);

private:
    const GlApi& m_gl;
    Texture m_white;
    std::map<std::string, Texture, std::less<>> m_sprites;
};

}  // namespace engine
