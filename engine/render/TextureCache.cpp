/*
 * Uploads sprites as GL textures on first use and hands out a shared white texture when there is
 * none to show. Sprite looks a path up in the cache, and otherwise finds, loads and uploads its
 * file; Upload flips the rows and premultiplies the colours, as the shader expects. The GL context
 * must be current for construction, new sprites and destruction.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace engine {

TextureCache::TextureCache(const GlApi& gl) : m_gl(gl) {
    m_white.id = Upload(RgbaImage{1, 1, {255, 255, 255, 255}}, false);
}

TextureCache::~TextureCache() {
    // A sprite that failed has an entry but no GL texture.
    for (auto& [path, texture] : m_sprites)
        if (texture.loaded) m_gl.DeleteTextures(1, &texture.id);
    m_gl.DeleteTextures(1, &m_white.id);
}

GLuint TextureCache::Upload(const RgbaImage& image, bool mipmaps) {
    // GL's rows run bottom to top; the image's top to bottom. Flip while uploading, so that texture
    // coordinate (0, 0) is the image's lower-left corner as everywhere else.
    std::vector<std::uint8_t> rows(image.pixels.size());
    const std::size_t stride = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + std::ptrdiff_t(std::size_t(image.height - 1 - y) * stride), stride,
                    rows.begin() + std::ptrdiff_t(std::size_t(y) * stride));
    // Colours are multiplied by alpha, adding 127 to round to nearest: 200 at alpha 128 becomes
    // (25600 + 127) / 255 = 100. Alpha stays as it is.
    for (std::size_t i = 0; i + 3 < rows.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c) rows[i + c] = std::uint8_t((rows[i + c] * rows[i + 3] + 127) / 255);
    GLuint id = 0;
    m_gl.GenTextures(1, &id);
    m_gl.BindTexture(GL_TEXTURE_2D, id);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) m_gl.GenerateMipmap(GL_TEXTURE_2D);
    return id;
}

const TextureCache::Texture& TextureCache::Sprite(Assets* assets, std::string_view path) {
    if (path.empty() || !assets) return m_white;
    if (const auto it = m_sprites.find(path); it != m_sprites.end()) return it->second.loaded ? it->second : m_white;
    // The entry is made before the file is tried, so a failing path is remembered as not loaded:
    // later calls return white without reading or logging again.
    Texture& texture = m_sprites[std::string(path)];
    const auto file = assets->FilePath(path, AssetKind::Sprite);
    if (!file) {
        Log::Error("Render: no sprite \"" + std::string(path) + "\" in " + assets->contentDir());
        return m_white;
    }
    auto image = LoadImageFile(*file);
    if (!image) {
        Log::Error("Render: sprite \"" + std::string(path) + "\": " + image.error());
        return m_white;
    }
    texture.id = Upload(image.value(), false);
    texture.size = {image.value().width, image.value().height};
    texture.loaded = true;
    return texture;
}

}  // namespace engine
