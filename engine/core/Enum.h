#pragma once
// EnumTraits<E>: the value names of an enumeration, for fields read by name and for asset names
// built from values. Specialise it next to the enumeration:
//   template <> struct engine::EnumTraits<game::Kind> {
//       static constexpr engine::EnumName names[] = {{"First", 0}, {"Second", 1}};
//   };
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct EnumName {
    std::string_view name;
    int value;
};

template <class E>
struct EnumTraits;  // no names: such an enum can't be a designer-set field

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::names; };

template <NamedEnum E>
std::span<const EnumName> EnumNames() {
    return std::span<const EnumName>(EnumTraits<E>::names);
}

// The value's name, or the number in decimal when it has none.
template <NamedEnum E>
std::string EnumToString(E value) {
    for (const EnumName& n : EnumNames<E>())
        if (n.value == static_cast<int>(value)) return std::string(n.name);
    return std::to_string(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view name) {
    for (const EnumName& n : EnumNames<E>())
        if (n.name == name) return static_cast<E>(n.value);
    return std::nullopt;
}

}  // namespace engine
