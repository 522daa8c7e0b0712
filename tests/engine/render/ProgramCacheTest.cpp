// The compiled shader kept between runs: a second renderer takes it instead of compiling and draws
// the same frame; a damaged, foreign or refused file is compiled over and replaced; a cache that
// can't be written costs only the compile.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/log/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ProgramCacheFile.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 270, kHeight = 480;

// A file that can't be opened reads as no bytes, so a missing file reaches the decoder as an empty
// one and fails there.
Bytes ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const Bytes& bytes) {
    // The old contents are dropped first, so a file cut to 40 bytes really is 40 bytes long. The
    // stream closes on return, so the bytes are written out before the next renderer opens the
    // file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Drawn {
    bool fromCache = false;
    engine::RgbaImage frame;
};

// A renderer keeping its shader in dir draws the render test scene once.
Drawn DrawWith(const fs::path& dir) {
    engine::RendererConfig config;
    config.programCacheDir = dir.string();
    auto offscreen = engine::OffscreenRenderer::Create(config);
    EXPECT_TRUE(offscreen.ok()) << offscreen.error();
    // ASSERT_ macros can't be used in a function that returns a value, so the failure is recorded
    // above and an empty Drawn goes back: no frame, fromCache false.
    if (!offscreen) return {};
    auto scene = render_test::BuildRenderTestScene();
    Drawn d;
    d.fromCache = offscreen.value()->renderer().programFromCache();
    d.frame = offscreen.value()->Render(*scene->world, kWidth, kHeight);
    return d;
}

class ProgramCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep apart tests that run at the same time in
        // separate processes.
        m_dir = fs::temp_directory_path() / ("qm-program-cache-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // Prime expects a compile, so nothing may be left from an earlier run. The directory isn't
        // made again here: the renderer has to create it before it can keep a file in it. Removing
        // a path that doesn't exist is not an error.
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path File() const { return m_dir / "scene.glprog"; }
    // Compiles once, leaving a good file; returns what it drew.
    Drawn Prime() {
        Drawn first = DrawWith(m_dir);
        EXPECT_FALSE(first.fromCache);
        EXPECT_TRUE(fs::exists(File()));
        return first;
    }

    fs::path m_dir;
};

TEST_F(ProgramCacheTest, ASecondRendererTakesTheKeptShaderAndDrawsTheSameFrame) {
    const Drawn first = Prime();
    const Drawn second = DrawWith(m_dir);
    EXPECT_TRUE(second.fromCache);
    // Sizes go first, because a mismatch there is reported with its numbers, while the comparison
    // of the pixels only says yes or no.
    ASSERT_EQ(first.frame.pixels.size(), second.frame.pixels.size());
    EXPECT_TRUE(first.frame.pixels == second.frame.pixels);
    EXPECT_FALSE(DrawWith("").fromCache);  // no directory: compiled every time
}

TEST_F(ProgramCacheTest, ADamagedOrForeignFileIsCompiledOverAndReplaced) {
    const Drawn reference = Prime();
    const Bytes good = ReadAll(File());
    auto kept = engine::DecodeKeptProgram(good);
    ASSERT_TRUE(kept.ok()) << kept.error();

    engine::KeptProgram garbage = kept.value();
    // Each byte changes, since the XOR value isn't zero. The result is encoded again below, which
    // gives it a matching checksum, so the decoder accepts the file and it is the driver that has
    // to refuse it.
    for (auto& b : garbage.binary) b = std::uint8_t(b ^ 0x5a);
    engine::KeptProgram otherKey = kept.value();
    // One flipped bit is enough for the key to differ from the one the renderer looks for, while
    // the file itself stays valid.
    otherKey.key ^= 1;
    Bytes flipped = good;
    flipped.back() ^= 0xff;
    const struct {
        const char* what;
        Bytes bytes;
        const char* line;  // what the log says, or null for a silent recompile
    } cases[] = {
        {"a byte of the binary changed", flipped, "is damaged (its checksum does not match)"},
        {"cut short", Bytes(good.begin(), good.begin() + 40), "is damaged (its length says"},
        {"empty", {}, "is damaged (too short for its header)"},
        {"the driver's own bytes, scrambled", engine::EncodeKeptProgram(garbage), "the driver refused"},
        {"kept by another driver or for other sources", engine::EncodeKeptProgram(otherKey), nullptr},
    };
    // The cases share one file. Each overwrites what the case before it had repaired, and the
    // checks at the end of the loop show that the file is good again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(File(), c.bytes);
        // The capture has to start before the renderer is created, as the kept file is read by
        // then.
        engine::LogCapture log;
        const Drawn d = DrawWith(m_dir);
        EXPECT_FALSE(d.fromCache);
        EXPECT_TRUE(d.frame.pixels == reference.frame.pixels);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << (log.Lines().empty() ? "" : log.Lines().back().text);
            EXPECT_TRUE(log.Contains(File().string()));
        } else {
            EXPECT_FALSE(log.Contains(File().string()));
        }
        EXPECT_FALSE(log.ContainsError(""));
        auto replaced = engine::DecodeKeptProgram(ReadAll(File()));
        ASSERT_TRUE(replaced.ok()) << replaced.error();
        // The case with the other key wrote a file that decodes well, so decoding alone wouldn't
        // show that it was replaced; the key must be back to the first one.
        EXPECT_EQ(replaced.value().key, kept.value().key);
        EXPECT_TRUE(DrawWith(m_dir).fromCache);
    }
}

TEST_F(ProgramCacheTest, ACacheThatCannotBeWrittenCostsOnlyTheCompile) {
    fs::create_directories(m_dir);
    const fs::path notADirectory = m_dir / "taken";
    // A plain file stands where the directory should be, so nothing can be created beneath it,
    // whatever rights the user has.
    WriteAll(notADirectory, {'x'});
    // The second run shows that the first, failed attempt left nothing behind that a renderer
    // would take.
    for (int run = 0; run < 2; ++run) {
        engine::LogCapture log;
        const Drawn d = DrawWith(notADirectory);
        EXPECT_FALSE(d.fromCache);
        EXPECT_EQ(d.frame.width, kWidth);
        EXPECT_TRUE(log.Contains("can't keep the compiled shader in " + (notADirectory / "scene.glprog").string()));
        EXPECT_FALSE(log.ContainsError(""));
    }
    EXPECT_EQ(ReadAll(notADirectory), Bytes{'x'});
}

TEST(KeptProgramFile, OnlyAWholeUndamagedFileDecodes) {
    const engine::KeptProgram program{0x1234567890abcdefull, 7, {1, 2, 3, 4, 5}};
    const Bytes good = engine::EncodeKeptProgram(program);
    auto back = engine::DecodeKeptProgram(good);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().key, program.key);
    EXPECT_EQ(back.value().format, program.format);
    EXPECT_EQ(back.value().binary, program.binary);

    // Works on a fresh copy of the good bytes each time, so the changes of the cases don't pile
    // up.
    const auto with = [&](const std::function<void(Bytes&)>& change) {
        Bytes b = good;
        change(b);
        return b;
    };
    // The reasons also pin the order of the checks: a file with a byte missing is refused for its
    // length before its checksum is looked at. Here 31 bytes are too few for the header, while the
    // 40 bytes of the renderer's test above are enough and fail on the length.
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"shorter than the header", Bytes(good.begin(), good.begin() + 31), "too short"},
        {"another file's magic", with([](Bytes& b) { b[0] = 'X'; }), "not a kept program"},
        {"a byte missing from the end", with([](Bytes& b) { b.pop_back(); }), "its length says 5 bytes, it holds 4"},
        {"a byte too many", with([](Bytes& b) { b.push_back(0); }), "its length says 5 bytes, it holds 6"},
        {"a length far past any program", with([](Bytes& b) { b[23] = 0x7f; }), "its length says"},
        {"no binary at all", engine::EncodeKeptProgram({1, 2, {}}), "its length says 0 bytes"},
        {"a changed byte of the binary", with([](Bytes& b) { b.back() ^= 1; }), "checksum"},
        {"a changed checksum", with([](Bytes& b) { b[24] ^= 1; }), "checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto decoded = engine::DecodeKeptProgram(c.bytes);
        // An error may be read only from a failed result, so a case that decodes ends the test
        // here and the cases after it don't run.
        ASSERT_FALSE(decoded.ok());
        EXPECT_NE(decoded.error().find(c.reason), std::string::npos) << decoded.error();
    }
}

}  // namespace
