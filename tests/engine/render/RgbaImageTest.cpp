/*
 * Checks PNG loading and saving through real files in a temporary directory. Valid images must
 * come back pixel for pixel, while malformed ones must fail with an error naming both the file and
 * the reason. The bad inputs are either headers assembled by hand or a small PNG that is saved,
 * read back as bytes and then damaged at a known chunk offset.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/RgbaImage.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own directory, named from the process id and the test name, so tests running
// in parallel processes don't overwrite each other's files.
struct ImageFiles : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qm-image-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A reused process id could leave files from an earlier run under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path file = dir / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller loads it.
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    fs::path dir;
};

// The PNG signature and the start of a header chunk declaring w x h pixels, nothing after it.
std::string PngHeader(std::uint32_t w, std::uint32_t h, const std::string& chunk = "IHDR") {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The chunk length 13 in big-endian form. The explicit count of 4 is needed because a plain
    // literal would stop at its first zero byte.
    s += std::string("\0\0\0\x0d", 4) + chunk;
    // PNG stores integers with the high byte first, so 8193 becomes 00 00 20 01.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
    // The last five header fields are bit depth 8, colour type 6 (RGBA), then compression, filter
    // and interlace 0. No checksum follows.
    return s + std::string("\x08\x06\0\0\0", 5);
}

TEST_F(ImageFiles, OnlyAPngWithAPlausibleHeaderIsDecoded) {
    // The signature takes 8 bytes, so the 9-byte JPEG is already judged by its content, while 0
    // and 4 bytes are reported as too short. The size cases have a good signature and fail on the
    // declared width or height.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a 9-byte JPEG", std::string("\xff\xd8\xff\xc0\x00\x11\x08\x00\x01", 9), "not a PNG file"},
        {"a whole JPEG header", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20) +
                                    std::string(20, '\0'), "not a PNG file"},
        {"an empty file", "", "is 0 bytes, too short"},
        {"a cut signature", "\x89PNG", "too short"},
        {"another first chunk", PngHeader(4, 4, "IDAT"), "IHDR"},
        {"a width of 0", PngHeader(0, 4), "declares 0 x 4 pixels"},
        {"a side past the limit", PngHeader(4, std::uint32_t(engine::kMaxImageSide) + 1), "each side must be 1 to 8192"},
        {"a width of 2^32-1", PngHeader(0xffffffffu, 1), "declares 4294967295 x 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write("sprite.png", c.bytes);
        const auto image = engine::LoadImageFile(file);
        // Stops the test here if the load succeeded, since the lines below read the error.
        ASSERT_FALSE(image);
        EXPECT_NE(image.error().find(file), std::string::npos) << image.error();
        EXPECT_NE(image.error().find(c.reason), std::string::npos) << image.error();
    }
}

TEST_F(ImageFiles, APngWrittenHereReadsBackTheSame) {
    engine::RgbaImage image{3, 2, {}};
    // The 24 bytes run 0, 10, up to 230, all different, so swapped channels, pixels or rows would
    // show in the comparison.
    for (int i = 0; i < 3 * 2 * 4; ++i) image.pixels.push_back(std::uint8_t(i * 10));
    const std::string file = (dir / "round.png").string();
    ASSERT_TRUE(engine::SavePng(image, file));
    const auto read = engine::LoadImageFile(file);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), image);
}

// A 3 x 2 PNG written here, and its bytes with the first IDAT chunk's framing at idat.
struct SmallPng {
    engine::RgbaImage image{3, 2, {}};
    std::string bytes;
    std::size_t idat = 0;
};
SmallPng MakeSmallPng(const std::string& file) {
    SmallPng png;
    for (int i = 0; i < 3 * 2 * 4; ++i) png.image.pixels.push_back(std::uint8_t(255 - i * 10));
    EXPECT_TRUE(engine::SavePng(png.image, file));
    std::ifstream in(file, std::ios::binary);
    png.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A chunk starts with its 4-byte length, and the type name comes after it, so stepping back 4
    // gives the start of the framing.
    png.idat = png.bytes.find("IDAT") - 4;
    return png;
}

TEST_F(ImageFiles, EmptyImageDataChunksAddNothing) {
    // The decoder used to copy a leading empty IDAT into a buffer it had not allocated (UBSan).
    const SmallPng png = MakeSmallPng((dir / "written.png").string());
    // A complete chunk of 12 bytes: length 0, the type, and the CRC, which covers the type alone
    // when there is no data.
    const std::string empty = std::string("\0\0\0\0IDAT", 8) + "\x35\xaf\x06\x1e";
    std::string bytes = png.bytes;
    bytes.insert(png.idat, empty + empty);
    const auto read = engine::LoadImageFile(Write("sprite.png", bytes));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), png.image);
}

TEST_F(ImageFiles, AChunkMustLieInsideTheFile) {
    const SmallPng png = MakeSmallPng((dir / "written.png").string());
    std::string longChunk = png.bytes;
    // The bytes 7f ff ff ff are the big-endian length 2147483647, the number the error must quote.
    longChunk.replace(png.idat, 4, "\x7f\xff\xff\xff");  // the decoder would reserve 2 GiB for it
    // IEND is 12 bytes (length, type, CRC, no data), so dropping 12 removes exactly that chunk.
    // Cutting at idat + 6 leaves the length and two letters of the type. Chunk 1 starts at byte 33
    // because the signature takes 8 and the header chunk 4 + 4 + 13 + 4 = 25.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a length past the end", longChunk, "\"IDAT\", declares 2147483647 bytes, past the end of the file"},
        {"cut before IEND", png.bytes.substr(0, png.bytes.size() - 12), "before its IEND chunk"},
        {"cut inside a chunk's framing", png.bytes.substr(0, png.idat + 6), "the file ends inside chunk 1 (at byte 33)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write("sprite.png", c.bytes);
        const auto image = engine::LoadImageFile(file);
        ASSERT_FALSE(image);
        EXPECT_NE(image.error().find(file), std::string::npos) << image.error();
        EXPECT_NE(image.error().find(c.reason), std::string::npos) << image.error();
    }
}

}  // namespace
