#pragma once
// Ease: the easing curves of tweens. EaseValue maps a tween's time fraction t in [0, 1] to its
// value fraction: 0 at t = 0 and 1 at t = 1 for every curve; the Back and Elastic curves leave
// [0, 1] in between. Designer fields name the curves by their value names ("OutQuad").
#include "engine/core/Enum.h"

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

template <>
struct EnumTraits<Ease> {
    static constexpr EnumName names[] = {
        {"Linear", 0},
        {"InSine", 1}, {"OutSine", 2}, {"InOutSine", 3},
        {"InQuad", 4}, {"OutQuad", 5}, {"InOutQuad", 6},
        {"InCubic", 7}, {"OutCubic", 8}, {"InOutCubic", 9},
        {"InQuart", 10}, {"OutQuart", 11}, {"InOutQuart", 12},
        {"InQuint", 13}, {"OutQuint", 14}, {"InOutQuint", 15},
        {"InExpo", 16}, {"OutExpo", 17}, {"InOutExpo", 18},
        {"InCirc", 19}, {"OutCirc", 20}, {"InOutCirc", 21},
        {"InBack", 22}, {"OutBack", 23}, {"InOutBack", 24},
        {"InElastic", 25}, {"OutElastic", 26}, {"InOutElastic", 27},
        {"InBounce", 28}, {"OutBounce", 29}, {"InOutBounce", 30},
    };
};

}  // namespace engine
