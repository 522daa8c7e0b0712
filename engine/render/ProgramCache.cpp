/*
 * Turns a linked program into a file and back, answering a failure with false or a log line so
 * that the caller can go on by compiling. Usable has to come first, since Load and Save call the
 * optional entry points without testing them. The name only picks the file, while the key stored
 * inside decides whether it still fits, so a changed shader overwrites its old file instead of
 * adding another.
 */
#include "engine/render/ProgramCache.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/base/FileBytes.h"
#include "engine/log/Log.h"
#include "engine/render/ProgramCacheFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Text(const GlApi& gl, GLenum what) {
    const GLubyte* s = gl.GetString(what);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// A refused call leaves an error behind; the frame's own checks should not meet it.
void DrainErrors(const GlApi& gl) {
    // Bounded, so that a driver which keeps reporting an error can't hold the loop for ever.
    for (int i = 0; i < 16 && gl.GetError() != GL_NO_ERROR; ++i) {
    }
}

// Written aside and renamed over, so that a reader (another instance starting) sees the old file
// or the new one, never half of one. Empty, or why not.
std::string WriteWhole(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return ec.message();
    // The process id keeps two instances that save at once out of each other's file. It lies in
    // the target's directory because a rename can't cross file systems.
    const fs::path aside = file.string() + ".tmp-" + std::to_string(::getpid());
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // A failed open, write or close all leave out in a failed state, so this one test covers the
    // three and the old file stays.
    if (out) fs::rename(aside, file, ec);
    if (out && !ec) return "";
    std::error_code ignored;
    fs::remove(aside, ignored);
    return out ? ec.message() : "can't write " + aside.string();
}

}  // namespace

bool ProgramCache::Usable(const GlApi& gl) const {
    if (m_directory.empty() || !gl.ProgramBinary || !gl.GetProgramBinary || !gl.ProgramParameteri) return false;
    GLint formats = 0;
    // A driver may have the functions and still offer no format; a refused query leaves the 0.
    gl.GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    DrainErrors(gl);
    return formats > 0;
}

std::uint64_t ProgramCache::Key(const GlApi& gl, std::string_view vertex, std::string_view fragment) {
    std::string identity;
    for (const GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION})
        identity += Text(gl, what) + '\n';
    // Each hash seeds the next. The separator marks where the vertex source ends: without it, "ab"
    // with "c" and "a" with "bc" would share a key.
    return HashBytes(fragment, HashBytes(std::string_view("\n--\n"), HashBytes(vertex, HashBytes(identity))));
}

fs::path ProgramCache::FileFor(std::string_view name) const { return m_directory / (std::string(name) + ".glprog"); }

bool ProgramCache::Load(const GlApi& gl, GLuint program, std::string_view name, std::uint64_t key) const {
    const fs::path file = FileFor(name);
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return false;  // not kept yet
    // Checked before reading, so that an oversized file is never pulled into memory; the 64 leaves
    // room for the 32-byte header.
    if (size > kMaxKeptProgramBytes + 64) {
        Log::Info("Render: " + file.string() + " is damaged (" + std::to_string(size) + " bytes); compiling the shader");
        return false;
    }
    const auto bytes = ReadFileBytes(file.string());
    if (!bytes) return false;
    auto kept = DecodeKeptProgram(*bytes);
    if (!kept) {
        Log::Info("Render: " + file.string() + " is damaged (" + kept.error() + "); compiling the shader");
        return false;
    }
    if (kept.value().key != key) return false;  // another driver or other sources: replaced below
    gl.ProgramBinary(program, kept.value().format, kept.value().binary.data(), GLsizei(kept.value().binary.size()));
    // ProgramBinary returns nothing: a refusal shows only in the link status.
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    DrainErrors(gl);
    if (linked != GL_TRUE) {
        Log::Info("Render: the driver refused " + file.string() + "; compiling the shader");
        return false;
    }
    return true;
}

void ProgramCache::Save(const GlApi& gl, GLuint program, std::string_view name, std::uint64_t key) const {
    GLint length = 0;
    gl.GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    KeptProgram kept;
    kept.key = key;
    if (length > 0 && std::size_t(length) <= kMaxKeptProgramBytes) {
        kept.binary.resize(std::size_t(length));
        GLsizei written = 0;
        GLenum format = 0;
        gl.GetProgramBinary(program, length, &written, &format, kept.binary.data());
        // Trimmed to what the driver wrote; a failed call leaves written at 0, which ends in the
        // empty case below.
        kept.binary.resize(std::size_t(std::max(written, 0)));
        kept.format = format;
    }
    DrainErrors(gl);
    const fs::path file = FileFor(name);
    if (kept.binary.empty()) {
        Log::Info("Render: the driver gave no binary of the shader to keep in " + file.string());
        return;
    }
    if (const std::string why = WriteWhole(file, EncodeKeptProgram(kept)); !why.empty())
        Log::Info("Render: can't keep the compiled shader in " + file.string() + ": " + why);
}

}  // namespace engine
