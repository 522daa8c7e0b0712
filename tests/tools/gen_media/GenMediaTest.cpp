// The generated sounds and sprites in content/ are exactly what gen_media writes today, and they
// cover every name the game asks for.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as it is on disk. A file that can't be opened gives an empty vector
// and no error.
std::vector<char> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the real gen_media program into a scratch directory named after the fixture's address. The
// directory is cleared before and after, so files left by an earlier run can't be counted.
class GenMediaRun : public ::testing::Test {
protected:
    GenMediaRun() {
        out = fs::temp_directory_path() / ("qm_gen_media_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(out);
    }
    ~GenMediaRun() override { fs::remove_all(out); }
    // Returns 0 only if the program ran and succeeded. The quotes keep paths with spaces in one
    // piece, and only standard output is discarded, so error messages still show.
    int Run() const { return std::system((std::string("\"") + GEN_MEDIA_BINARY + "\" \"" + out.string() + "\" > /dev/null").c_str()); }

    fs::path out;
};

}  // namespace

TEST_F(GenMediaRun, ReproducesTheCommittedContentByteForByte) {
    ASSERT_EQ(Run(), 0);
    const fs::path content = QUAGMORA_CONTENT_DIR;
    int files = 0;
    std::uintmax_t total = 0;
    // Walks the generated files and looks each one up in content/. Content files without a
    // generated counterpart are not visited.
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), out);
        SCOPED_TRACE(rel.string());
        ++files;
        total += entry.file_size();
        ASSERT_TRUE(fs::exists(content / rel)) << "not in content/: run gen_media on the content directory";
        EXPECT_TRUE(Read(entry.path()) == Read(content / rel)) << "differs from content/: run gen_media again";
    }
    // 132 files: 29 sounds, 18 skins in two folders, 30 bosses, 10 weapons with 3 variants each
    // and 7 UI sprites. A new generated file has to be added to this sum.
    EXPECT_EQ(files, 29 + 18 * 2 + 30 + 10 * 3 + 7);
    EXPECT_LT(total, 2u * 1024 * 1024);  // small enough to commit
}

TEST_F(GenMediaRun, TwoRunsWriteTheSameBytes) {
    ASSERT_EQ(Run(), 0);
    const fs::path first = out / "Sprites/Bosses/Boss_7.png", sound = out / "SFX/game_win.wav";
    const auto boss = Read(first), win = Read(sound);
    // Deleted so that the second run has to write both files again. Otherwise the leftovers of the
    // first run would match themselves.
    fs::remove(first);
    fs::remove(sound);
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(Read(first) == boss);
    EXPECT_TRUE(Read(sound) == win);
}

TEST(GenMediaContent, EveryNamedSpriteAndClipIsThereInItsFormat) {
    engine::World world;
    engine::Assets assets(world, QUAGMORA_CONTENT_DIR);
    std::vector<std::string> sprites;
    // The names are spelled out here and not read from the generator, so a sprite it stops writing
    // or renames is caught.
    for (int i = 0; i < 18; ++i) {
        sprites.push_back("Sprites/Skins/Skin_" + std::to_string(i));
        sprites.push_back("Sprites/SkinsBlack/Skin_" + std::to_string(i));
    }
    for (int b = 1; b <= 30; ++b) sprites.push_back("Sprites/Bosses/Boss_" + std::to_string(b));
    for (const char* type : {"Gun", "Shotgun", "Cutter", "Grenade", "Bomb", "Pistol", "WidgetSpinner", "shockGun",
                             "Rocket", "TimeBomb"})
        for (int v = 0; v < 3; ++v) sprites.push_back("Sprites/Weapons/" + std::string(type) + "_" + std::to_string(v));
    for (const char* ui : {"WhiteSquare", "Circle", "RoundedRect", "JoystickRing", "JoystickKnob", "Coin", "Gem"})
        sprites.push_back(std::string("Sprites/UI/") + ui);
    for (const auto& s : sprites) EXPECT_TRUE(assets.Exists(s, engine::AssetKind::Sprite)) << s;

    // Every clip is 22050 Hz mono 16-bit PCM; effects are short, music runs a few seconds.
    for (const auto& entry : fs::directory_iterator(fs::path(QUAGMORA_CONTENT_DIR) / "SFX")) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = Read(entry.path());
        // 44 bytes is the size of a plain PCM WAV header, and the fixed offsets read below lie
        // inside it.
        ASSERT_GE(bytes.size(), 44u);
        // Joins two bytes, low byte first. The cast to uint8_t stops a byte of 128 or more from
        // turning negative and spoiling the upper bits.
        auto u16 = [&](std::size_t at) { return unsigned(std::uint8_t(bytes[at])) | unsigned(std::uint8_t(bytes[at + 1])) << 8; };
        EXPECT_EQ(u16(20), 1u);   // PCM
        EXPECT_EQ(u16(22), 1u);   // mono
        // The sample rate is a 32-bit field read as two halves. Bytes 34, 86, 0, 0 give 34 + 86 *
        // 256 = 22050.
        EXPECT_EQ(u16(24) | u16(26) << 16, 22050u);
        EXPECT_EQ(u16(34), 16u);  // bits per sample
        const double seconds = engine::WavLength(entry.path().string());
        const bool music = entry.path().stem() == "finalbgforgameplay" || entry.path().stem() == "MonsterFight_BG";
        if (music) EXPECT_GE(seconds, 3.0);
        else EXPECT_LE(seconds, 1.0);
        EXPECT_GT(seconds, 0.0);
    }
}
