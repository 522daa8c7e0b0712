#pragma once
// Sums and products of stored ints that hold at the 32-bit limits instead of wrapping: a balance,
// level or count at the largest int stays there after a reward, and never turns negative.
#include <cstdint>
#include <limits>

namespace game {

constexpr int SaturatingInt(std::int64_t wide) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(wide < lo ? lo : wide > hi ? hi : wide);
}

constexpr int SaturatingAdd(int a, int b) { return SaturatingInt(std::int64_t{a} + b); }
constexpr int SaturatingSub(int a, int b) { return SaturatingInt(std::int64_t{a} - b); }
constexpr int SaturatingMul(int a, int b) { return SaturatingInt(std::int64_t{a} * b); }

}  // namespace game
