/*
 * Writes small mono 16-bit WAV files byte by byte into a directory that lives as long as its
 * TempContent object. Tests pass dir() to the asset loader and ask for clips relative to it, so
 * the object must outlive whatever still reads from there.
 */
#pragma once
// A throwaway content directory with a few PCM WAV clips of known length, for the audio tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace audio_test {

inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    // The fraction is cut off: 0.25 s at 22050 gives 5512 samples, not 5512.5, so the real length
    // is about 0.24998 s and tests compare with a tolerance.
    const auto samples = std::uint32_t(seconds * rate);
    const std::uint32_t data = samples * 2;
    std::vector<unsigned char> b;
    // WAV numbers are little-endian, so the low byte goes first on any host.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { b.push_back(static_cast<unsigned char>(v)); b.push_back(static_cast<unsigned char>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i])); };
    // The size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data header, 10 for the extra chunk, then the samples.
    tag("RIFF"); u32(36 + 10 + data); tag("WAVE");
    tag("LIST"); u32(2); b.push_back('x'); b.push_back('y');  // an extra chunk before fmt, as some tools write
    tag("fmt "); u32(16); u16(1); u16(1); u32(std::uint32_t(rate)); u32(std::uint32_t(rate) * 2); u16(2); u16(16);
    tag("data"); u32(data);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 300));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

class TempContent {
public:
    TempContent() {
        // This is null outside a running test, so a TempContent can't be a global. Test name and
        // object address keep directories apart.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("qm_audio_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(m_dir);
        WriteWav(m_dir / "SFX/Short.wav", 0.25);
        WriteWav(m_dir / "SFX/Long.wav", 2.0);
    }
    ~TempContent() { std::filesystem::remove_all(m_dir); }
    std::string dir() const { return m_dir.string(); }

private:
    std::filesystem::path m_dir;
};

}  // namespace audio_test
