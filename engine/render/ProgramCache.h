#pragma once
// Internal to engine/render: linked GLSL programs kept on disk between runs, so that a start-up
// hands the driver its own binary instead of running the GLSL compiler again. One file per program
// name; it holds a key (the driver's identity and the sources) and a checksum, and whatever does
// not match, is damaged or is refused by the driver is compiled again and the file replaced.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/render/GlApi.h"

namespace engine {

class ProgramCache {
public:
    // No directory: nothing is kept, every program is compiled.
    explicit ProgramCache(std::filesystem::path directory) : m_directory(std::move(directory)) {}

    // Whether the driver can hand out and take back program binaries at all.
    bool Usable(const GlApi& gl) const;
    // The key a program of these sources has under this context's driver.
    static std::uint64_t Key(const GlApi& gl, std::string_view vertex, std::string_view fragment);

    // Gives program the kept binary of name; true when the driver took it and it linked.
    bool Load(const GlApi& gl, GLuint program, std::string_view name, std::uint64_t key) const;
    // Keeps program's binary (linked with the retrievable hint) as name; a failure is logged, and
    // costs only the next start-up's compile.
    void Save(const GlApi& gl, GLuint program, std::string_view name, std::uint64_t key) const;

private:
    std::filesystem::path FileFor(std::string_view name) const;

    std::filesystem::path m_directory;
};

}  // namespace engine
