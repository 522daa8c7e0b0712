#pragma once
// The file a kept GLSL program lives in between runs: a fixed header (magic, key, the driver's
// binary format, length, checksum) and the driver's binary. Decoding refuses anything that is not
// a whole, undamaged file, so the driver is only ever handed bytes it wrote itself.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

struct KeptProgram {
    std::uint64_t key = 0;      // the driver's identity and the program's sources, hashed
    std::uint32_t format = 0;   // the driver's binary format
    std::vector<std::uint8_t> binary;
};

// Far above any real program; a length field past it is damage, not a program.
inline constexpr std::size_t kMaxKeptProgramBytes = 64u << 20;

std::vector<std::uint8_t> EncodeKeptProgram(const KeptProgram& program);
// The reason says what is wrong with the bytes (too short, not ours, length, checksum).
Result<KeptProgram> DecodeKeptProgram(std::span<const std::uint8_t> bytes);

// 64-bit FNV-1a, continued from seed; keys and checksums both.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed = 0xcbf29ce484222325ull);

}  // namespace engine
