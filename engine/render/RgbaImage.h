#pragma once
// RgbaImage: pixels in memory, 8-bit RGBA, rows stored top to bottom (as PNG files keep them).
// At() counts y from the bottom, like screen positions everywhere else in the engine. PNG files
// are read and written here.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/base/Result.h"

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at x from the left and y from the bottom; out of range: (0, 0, 0, 0).
    glm::u8vec4 At(int x, int y) const;
    friend bool operator==(const RgbaImage&, const RgbaImage&) = default;
};

// The largest width or height LoadImageFile takes, checked in the file's header before decoding.
inline constexpr int kMaxImageSide = 8192;

// A PNG file, converted to RGBA. Any other format, a header declaring a side of 0 or above
// kMaxImageSide, or a chunk running past the end of the file is refused, naming the file and the
// reason, before anything is decoded.
Result<RgbaImage> LoadImageFile(const std::string& file);
Result<void> SavePng(const RgbaImage& image, const std::string& file);

}  // namespace engine
