#include "engine/assets/JsonChecks.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
using nlohmann::json;

template <class Node>
std::optional<std::string> TooDeep(const Node& root) {
    struct Step {
        const Node* node;
        std::string path;
        int depth;
    };
    std::vector<Step> todo{{&root, "", 1}};
    while (!todo.empty()) {
        Step step = std::move(todo.back());
        todo.pop_back();
        if (!step.node->is_structured()) continue;
        if (step.depth > kMaxJsonDepth) return step.path.empty() ? std::string("(root)") : step.path;
        if (step.node->is_array()) {
            for (std::size_t i = 0; i < step.node->size(); ++i)
                todo.push_back({&(*step.node)[i], step.path + "[" + std::to_string(i) + "]", step.depth + 1});
        } else {
            for (const auto& [key, value] : step.node->items())
                todo.push_back({&value, step.path.empty() ? key : step.path + "." + key, step.depth + 1});
        }
    }
    return std::nullopt;
}

template <class Node>
std::optional<float> AsFloat(const Node& j) {
    const double d = j.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
    return static_cast<float>(d);
}

template <class Node>
std::optional<int> AsInt(const Node& j) {
    if (j.is_number_unsigned()) {
        const auto u = j.template get<unsigned long long>();
        if (u > static_cast<unsigned long long>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    const auto v = j.template get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

template std::optional<std::string> TooDeep<json>(const json&);
template std::optional<float> AsFloat<json>(const json&);
template std::optional<int> AsInt<json>(const json&);

}  // namespace engine
