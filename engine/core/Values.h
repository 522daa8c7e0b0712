#pragma once
// Plain value types that designer-set fields use besides numbers, text and GLM vectors.
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A curve through linear keyframes (time, value), kept sorted by time. Outside the keys it holds
// the end values; an empty curve is 0 everywhere. A time that is not a number reads the first
// key, and the search never leaves the keys, whatever their times hold (NaN included).
struct Curve {
    std::vector<std::pair<float, float>> keys;

    float Evaluate(float t) const {
        if (keys.empty()) return 0.0f;
        if (!(t > keys.front().first)) return keys.front().second;
        if (!(t < keys.back().first)) return keys.back().second;
        // Here there are at least two keys; searching only the inner ones keeps lo and hi inside.
        const auto hi = std::upper_bound(keys.begin() + 1, keys.end() - 1, t,
                                         [](float x, const auto& k) { return x < k.first; });
        const auto lo = hi - 1;
        const float span = hi->first - lo->first;
        const float f = span > 0 ? (t - lo->first) / span : 0.0f;
        return lo->second + (hi->second - lo->second) * f;
    }
};

}  // namespace engine
