#pragma once
// TweenCore: the state of one tween inside the Tweens service. Internal to engine/anim: game code
// holds Tween handles, never these.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/base/Lifetime.h"
#include "engine/core/Values.h"

namespace engine {

struct TweenCore {
    virtual ~TweenCore() = default;

    // Reads the start value and works out the end value (relative tweens add to the start).
    virtual void Capture() = 0;
    // Sets the value at value fraction f of loop k (k counts only for Incremental loops).
    virtual void Apply(float f, int k) = 0;

    bool TargetAlive() const { return IsAlive(target) && (!guard || IsAlive(guard)); }

    std::uint64_t id = 0;
    std::shared_ptr<const LiveToken> target;  // the tween dies with it; Kill(target) finds it
    std::shared_ptr<const LiveToken> guard;   // something else the accessors need alive, or null
    std::string tag;

    double duration = 0;
    double delay = 0;
    double delayLeft = 0;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> curve;  // replaces ease when set
    int loops = 1;                      // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool realTime = false;
    bool autoKill = true;

    bool paused = false;
    bool delayDone = false;
    bool started = false;   // OnStart has run
    bool captured = false;
    bool complete = false;
    bool killed = false;
    double elapsed = 0;     // since the delay ended
    int completedLoops = 0;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};

// Arithmetic per value type, so one template serves floats, vectors, colours and rotations.
namespace tween_math {

inline float Lerp(float a, float b, float f) { return a + (b - a) * f; }
inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float f) { return a + (b - a) * f; }
inline Color Lerp(const Color& a, const Color& b, float f) {
    return {Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
}
// Along the shorter arc, and past either end for fractions outside [0, 1] (overshooting eases).
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float f);

inline float Add(float a, float b) { return a + b; }
inline glm::vec3 Add(const glm::vec3& a, const glm::vec3& b) { return a + b; }
inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline glm::quat Add(const glm::quat& a, const glm::quat& b) { return glm::normalize(a * b); }

// The value k whole loops on from v, for Incremental loops going from start to end.
inline float Shift(float v, float start, float end, int k) { return v + (end - start) * k; }
inline glm::vec3 Shift(const glm::vec3& v, const glm::vec3& start, const glm::vec3& end, int k) {
    return v + (end - start) * static_cast<float>(k);
}
inline Color Shift(const Color& v, const Color& start, const Color& end, int k) {
    const float n = static_cast<float>(k);
    return {v.r + (end.r - start.r) * n, v.g + (end.g - start.g) * n, v.b + (end.b - start.b) * n,
            v.a + (end.a - start.a) * n};
}
glm::quat Shift(const glm::quat& v, const glm::quat& start, const glm::quat& end, int k);

}  // namespace tween_math

template <class V>
struct ValueTweenCore final : TweenCore {
    std::function<V()> get;
    std::function<void(const V&)> set;
    V to{};  // as given: the end value, or the change for a relative tween
    V start{};
    V end{};

    void Capture() override {
        start = get();
        end = relative ? tween_math::Add(start, to) : to;
        captured = true;
    }
    void Apply(float f, int k) override {
        if (k == 0) {
            set(tween_math::Lerp(start, end, f));
            return;
        }
        set(tween_math::Lerp(tween_math::Shift(start, start, end, k), tween_math::Shift(end, start, end, k), f));
    }
};

}  // namespace engine
