/*
 * Finds clips by asset path, takes the length of .wav files from their headers, and caches the
 * outcome in the backend. LoadAudioClip joins the world's backend and its Assets service; the
 * cache then asks Assets for the file and WavLength for the length. Files that are not .wav get
 * length 0.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Little-endian whatever the machine's own order: bytes 10 B1 02 00 give 176400.
std::uint32_t ReadU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t ReadU16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// Length in seconds, or 0 when it cannot be told. The "fmt " chunk must come before "data": 352800
// data bytes at 176400 bytes per second make 2.0.
double WavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t byteRate = 0;
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::uint32_t size = ReadU32(header.data() + 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0;
            if (ReadU16(fmt.data()) != 1) return 0;  // not PCM
            byteRate = ReadU32(fmt.data() + 8);
            // Skips what the chunk holds beyond the 16 bytes read, plus the pad byte of an odd
            // size; a size of 18 skips 2.
            in.seekg(std::streamoff(size - fmt.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            return byteRate > 0 ? double(size) / byteRate : 0;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);  // chunks are word-aligned
        }
    }
    return 0;
}

AudioClipHandle AudioClipCache::Load(const Assets* assets, std::string_view path) {
    // The content directory is part of the key because worlds with different content can share one
    // backend.
    auto key = std::make_pair(assets ? assets->contentDir() : std::string(), std::string(path));
    if (const auto it = m_clips.find(key); it != m_clips.end()) return it->second;

    AudioClipHandle clip;
    if (!assets) {
        Log::Error("Audio clip \"" + std::string(path) + "\": no content to load it from");
    } else if (const auto file = assets->FilePath(path, AssetKind::AudioClip)) {
        auto loaded = std::make_shared<AudioClip>();
        loaded->path = std::string(path);
        loaded->file = *file;
        loaded->length = EndsWith(*file, ".wav") ? WavLength(*file) : 0;
        clip = std::move(loaded);
    } else {
        Log::Error("Audio clip \"" + std::string(path) + "\" not found under " + assets->contentDir() +
                   " (no .wav or .ogg file)");
    }
    // Failures are cached as null too, so a missing clip is logged once per cache and not looked
    // for again.
    m_clips.emplace(std::move(key), clip);
    return clip;
}

AudioClipHandle LoadAudioClip(World& world, std::string_view path) {
    return AudioBackendOf(world).clips().Load(world.Service<Assets>(), path);
}

}  // namespace engine
