#pragma once
// JsonChecks: what every content file's JSON must pass, whichever loader reads it. A document
// nests no deeper than a loader can walk without exhausting the stack, and a number is finite in
// the game's single precision, an integer within 32 bits. Node is the JSON library's value type,
// a parameter so that this header doesn't bring the library to whoever includes it.
#include <optional>
#include <string>

namespace engine {

inline constexpr int kMaxJsonDepth = 256;  // arrays and objects within each other in one document

// The path of the first value nested deeper than kMaxJsonDepth ("(root)" for the document
// itself), or nothing. Walks without recursing, since the document may be deep enough to
// overflow any recursive walk.
template <class Node>
std::optional<std::string> TooDeep(const Node& root);

// A JSON number as a float, or nothing when it is not finite there (1e308 would become infinity).
template <class Node>
std::optional<float> AsFloat(const Node& number);

// A JSON integer that fits in 32 bits, or nothing (an unsigned one above the largest long long
// must not wrap either).
template <class Node>
std::optional<int> AsInt(const Node& integer);

}  // namespace engine
