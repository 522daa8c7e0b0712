/*
 * Packs a program binary behind a header with its key, format, length and checksum, and takes such
 * a block apart again, refusing one that does not add up. Numbers are copied in the machine's own
 * byte order, so a file is meant for the kind of machine that wrote it. The order of the Put
 * calls, the offsets in DecodeKeptProgram and kHeaderBytes describe one layout and have to change
 * together.
 */
#include "engine/render/ProgramCacheFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic{'Q', 'M', 'P', 'R', 'O', 'G', '1', '\0'};
// magic, key, format, length, checksum
constexpr std::size_t kHeaderBytes = 8 + 8 + 4 + 4 + 8;

template <class T>
void Put(std::vector<std::uint8_t>& out, T value) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <class T>
T Get(std::span<const std::uint8_t> bytes, std::size_t at) {
    T value;
    // Copied, since the offset need not be aligned for T; the caller makes sure that the bytes are
    // there.
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (const char c : bytes) {
        // The cast stops bytes from 0x80 up being sign-extended where char is signed, which would
        // change the hash.
        h ^= std::uint8_t(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::vector<std::uint8_t> EncodeKeptProgram(const KeptProgram& program) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    out.reserve(kHeaderBytes + program.binary.size());
    Put(out, program.key);
    Put(out, program.format);
    Put(out, std::uint32_t(program.binary.size()));
    Put(out, HashBytes(AsText(program.binary)));
    out.insert(out.end(), program.binary.begin(), program.binary.end());
    return out;
}

Result<KeptProgram> DecodeKeptProgram(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes) return Fail("too short for its header");
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return Fail("not a kept program");
    KeptProgram program;
    program.key = Get<std::uint64_t>(bytes, 8);
    program.format = Get<std::uint32_t>(bytes, 16);
    const std::uint32_t length = Get<std::uint32_t>(bytes, 20);
    const std::uint64_t checksum = Get<std::uint64_t>(bytes, 24);
    // The header check above keeps the subtraction from wrapping. Asking for equality refuses both
    // a cut-off file and trailing bytes: 132 bytes must declare a length of 100.
    if (length == 0 || length > kMaxKeptProgramBytes || bytes.size() - kHeaderBytes != length)
        return Fail("its length says " + std::to_string(length) + " bytes, it holds " +
                    std::to_string(bytes.size() - kHeaderBytes));
    const std::span<const std::uint8_t> binary = bytes.subspan(kHeaderBytes);
    if (HashBytes(AsText(binary)) != checksum) return Fail("its checksum does not match");
    program.binary.assign(binary.begin(), binary.end());
    return program;
}

}  // namespace engine
