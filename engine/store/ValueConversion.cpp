/*
 * Converts between numbers and text, giving an empty optional when a value does not fit. Numbers
 * are tested before they are narrowed, and text must parse to its last character.
 */
#include "engine/store/ValueConversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

std::optional<int> IntFrom(std::int64_t v) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return {};
    return static_cast<int>(v);
}

std::optional<int> IntFrom(double v) {
    // Written so that NaN fails the range test.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) return {};
    // Runs after the range test, which also keeps the cast below defined; -0.5 truncates to 0 and
    // is refused.
    if (v != std::trunc(v)) return {};
    return static_cast<int>(v);
}

std::optional<int> IntFrom(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "12abc" parses as 12 but stops at the a, so it is refused; so are empty text and a leading
    // space.
    if (ec != std::errc() || end != text.data() + text.size()) return {};
    return v;
}

std::optional<float> FloatFrom(std::int64_t v) {
    const double f = static_cast<float>(v);
    // 2^63 itself is out of range, so the bound is exclusive.
    constexpr double kLimit = 9223372036854775808.0;
    // 16777217 rounds to 16777216 as a float and fails the comparison.
    if (!(f >= -kLimit && f < kLimit) || static_cast<std::int64_t>(f) != v) return {};
    return static_cast<float>(f);
}

std::optional<float> FloatFrom(std::string_view text) {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return {};
    return v;
}

std::string TextFrom(std::int64_t v) { return std::to_string(v); }

namespace {

// Keeps the argument's own type: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
template <class T>
std::string Shortest(T v) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string TextFrom(float v) { return Shortest(v); }
std::string TextFrom(double v) { return Shortest(v); }

}  // namespace engine
