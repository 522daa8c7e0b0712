/*
 * Reads and writes image files through stb and looks up single pixels, all at 4 bytes per pixel.
 */
#include "engine/render/RgbaImage.h"

#include <cstring>

// The one place the image codecs are compiled; static so they clash with no other copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

glm::u8vec4 RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows are stored from the top, so y is turned round: in a 4 x 3 image At(1, 0) is in row 2,
    // pixel 9, byte 36.
    const std::size_t i = (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

Result<RgbaImage> LoadImageFile(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file has, so the size computed below
    // holds.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) return Fail("can't read the image " + file + ": " + stbi_failure_reason());
    RgbaImage image{w, h, {}};
    image.pixels.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return image;
}

Result<void> SavePng(const RgbaImage& image, const std::string& file) {
    // The PNG writer isn't told the buffer's length and would read past a short one, so the size
    // is checked first.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return Fail("can't write " + file + ": the image is empty or malformed");
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
        return Fail("can't write the PNG file " + file);
    return {};
}

}  // namespace engine
