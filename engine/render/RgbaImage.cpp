#include "engine/render/RgbaImage.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

// The one place the image codecs are compiled; static so they clash with no other copy. Only the
// PNG decoder is built: it is the one format the game ships, and every other decoder is code a
// damaged or foreign file could reach. Files are read here, not by the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/base/FileBytes.h"

namespace engine {

glm::u8vec4 RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows are stored from the top, so y is turned round: in a 4 x 3 image At(1, 0) is in row 2,
    // pixel 9, byte 36.
    const std::size_t i = (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature, then the header chunk: its length (13), "IHDR", width and height, big-endian.
constexpr std::size_t kPngHeaderBytes = 8 + 4 + 4 + 4 + 4;

std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Why the bytes are no PNG this loader takes, or empty when their header is fine.
std::string PngHeaderFault(const std::vector<unsigned char>& bytes) {
    const std::size_t signatureBytes = std::min(bytes.size(), sizeof kPngSignature);
    if (signatureBytes > 0 && std::memcmp(bytes.data(), kPngSignature, signatureBytes) != 0)
        return "not a PNG file (it lacks the PNG signature; PNG is the one image format read)";
    if (bytes.size() < kPngHeaderBytes)
        return "the file is " + std::to_string(bytes.size()) + " bytes, too short for a PNG header";
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) return "the file is larger than 2 GiB";
    if (BigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return "the PNG file does not start with its IHDR header chunk";
    const std::uint32_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > std::uint32_t(kMaxImageSide) || h > std::uint32_t(kMaxImageSide))
        return "the PNG header declares " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels; each side must be 1 to " + std::to_string(kMaxImageSide);
    return {};
}

// A chunk's four-letter type as text; bytes that are no letter show as \xNN.
std::string ChunkType(const unsigned char* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = p[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            s += char(c);
        } else {
            static const char kHex[] = "0123456789abcdef";
            s += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        }
    }
    return s;
}

// Walks the chunks up to IEND, each of which must lie inside the file, and drops the empty IDAT
// chunks: they add nothing to the image data, and the decoder copies a leading one into a buffer
// it has not allocated yet. Why the file is refused, or empty when it can be decoded.
std::string WalkChunks(std::vector<unsigned char>& bytes) {
    constexpr std::size_t kFraming = 4 + 4 + 4;  // length, type, CRC
    std::size_t at = sizeof kPngSignature;
    for (int index = 0;; ++index) {
        const std::string where = "chunk " + std::to_string(index) + " (at byte " + std::to_string(at) + ")";
        if (bytes.size() - at < kFraming) return "the file ends inside " + where + ", before its IEND chunk";
        const std::uint32_t length = BigEndian32(bytes.data() + at);
        const std::string type = ChunkType(bytes.data() + at + 4);
        if (length > bytes.size() - at - kFraming)
            return where + ", \"" + type + "\", declares " + std::to_string(length) + " bytes, past the end of the file";
        if (type == "IEND") return {};
        if (type == "IDAT" && length == 0) {
            bytes.erase(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + kFraming));
            continue;
        }
        at += kFraming + length;
    }
}

}  // namespace

Result<RgbaImage> LoadImageFile(const std::string& file) {
    auto read = ReadFileBytes(file);
    if (!read) return Fail((std::ifstream(file, std::ios::binary) ? "can't read the image " : "can't open the image ") + file);
    std::vector<unsigned char>& bytes = *read;
    std::string fault = PngHeaderFault(bytes);
    if (fault.empty()) fault = WalkChunks(bytes);
    if (!fault.empty()) return Fail("can't read the image " + file + ": " + fault);
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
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
