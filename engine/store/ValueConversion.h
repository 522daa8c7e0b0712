#pragma once
// Lossless conversions between the store's value types. Each gives a value only when converting
// back would give the same stored value again (9000.0 is the int 9000, 9000.5 is no int, "9000"
// is the int 9000, "9 000" is none); otherwise nullopt, and the caller keeps its default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<int> IntFrom(std::int64_t v);
std::optional<int> IntFrom(double v);
std::optional<int> IntFrom(std::string_view text);

std::optional<float> FloatFrom(std::int64_t v);
std::optional<float> FloatFrom(std::string_view text);

std::string TextFrom(std::int64_t v);
// The shortest text that reads back as the same number.
std::string TextFrom(float v);
std::string TextFrom(double v);

}  // namespace engine
