#pragma once
// ReadFileBytes: a whole file in one read, sized up front (a character-at-a-time stream copy of a
// large font costs milliseconds at start-up). Empty when it can't be opened or read.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

}  // namespace engine
