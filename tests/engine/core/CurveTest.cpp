/*
 * Checks curve evaluation on a table of curves and times: plain blending between keys, times
 * outside the keys, infinities, and NaN both as the time asked for and as a key's own time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Values.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Curve, EveryTimeReadsAValueOfTheCurveNotTheMemoryPastIt) {
    const engine::Curve rising{{{0, 0}, {1, 10}, {2, 30}}};
    const engine::Curve single{{{4, 7}}};
    // NaN compares false with everything, so no ordering test can place 0.5 before or after this
    // key. The table expects its value, 2, and not a blended NaN.
    const engine::Curve lastTimeNaN{{{0, 1}, {kNaN, 2}}};
    const engine::Curve firstTimeNaN{{{kNaN, 5}, {1, 6}}};
    const struct {
        const char* name;
        const engine::Curve& curve;
        float t;
        float value;
    } cases[] = {
        {"between the first keys", rising, 0.5f, 5},
        {"between the last keys", rising, 1.5f, 20},
        {"before the first key", rising, -1, 0},
        {"after the last key", rising, 3, 30},
        {"minus infinity", rising, -kInf, 0},
        {"plus infinity", rising, kInf, 30},
        {"NaN reads the first key", rising, kNaN, 0},
        {"NaN on a single key", single, kNaN, 7},
        {"a key time of NaN at the end", lastTimeNaN, 0.5f, 2},
        {"a key time of NaN at the start", firstTimeNaN, 0.5f, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison works because the blends are halfway: at 1.5, 10 + 0.5 * (30 - 10) =
        // 20.
        EXPECT_EQ(c.curve.Evaluate(c.t), c.value);
    }
    EXPECT_EQ(engine::Curve{}.Evaluate(kNaN), 0.0f) << "an empty curve is 0 everywhere";
}

}  // namespace
