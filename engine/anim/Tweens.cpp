/*
 * Owns the tweens of a world and moves them forward once per pass. The creation calls wrap a
 * getter, a setter and a goal in a core that is stored here and found again by id; Animate then
 * advances each running core, which waits out its delay, reads its start value, sets the new value
 * and runs callbacks. Those callbacks may create, kill or rewind tweens, so a kill only marks the
 * core, and Compact frees marked cores when the pass is over. Life tokens are checked before a
 * core touches its target, as the accessors hold plain references.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/anim/TweenCore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Frames of 1/60 s add up to a hair under a whole second; a 1 s loop must still end on frame 60.
constexpr double kLoopTolerance = 1e-9;
constexpr float kPi = 3.14159265358979f;

// The shape of a punch: 0 at both ends, vibrato half-swings in between, dying out linearly.
float PunchShape(float t, int vibrato, float elasticity) {
    // With vibrato 2 and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -1 *
    // 0.5 * 0.25 = -0.125. An elasticity of 0 removes the swing backwards. The factor (1 - t)
    // makes the end exactly 0, where the sine alone would leave a rounding rest.
    const float swing = std::sin(t * kPi * static_cast<float>(std::max(1, vibrato)));
    const float back = swing < 0 ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    return swing * back * (1 - t);
}

// Euler angles read back from a rotation come in [0, 360), so a hair below zero reads 359.99; each
// turn of a FastBeyond360 tween starts from the nearer equivalent in (-180, 180] to spin no extra turn.
glm::vec3 NearEuler(const glm::vec3& degrees) {
    glm::vec3 out = degrees;
    for (int i = 0; i < 3; ++i)
        if (out[i] > 180) out[i] -= 360;
    return out;
}

}  // namespace

namespace tween_math {

// Takes the turn from a to b in a's own frame as axis and angle, and applies the fraction f of
// that angle. From no turn to 90 degrees about z, f = 0.5 gives 45 degrees and f = 1.1 gives 99.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float f) {
    glm::quat rel = glm::inverse(a) * b;
    // q and -q are the same rotation, but a negative w describes the long way round: w = -0.7071
    // would turn 270 degrees, its negation turns 90.
    if (rel.w < 0) rel = -rel;
    // Rounding can push w slightly past 1, where acos gives NaN.
    const float w = std::clamp(rel.w, -1.0f, 1.0f);
    const float angle = 2 * std::acos(w);
    const float s = std::sqrt(std::max(0.0f, 1 - w * w));
    // s is the sine of half the angle. Near zero there is no turn and no usable axis, and the
    // division below would blow up.
    if (s < 1e-6f) return a;
    const glm::vec3 axis(rel.x / s, rel.y / s, rel.z / s);
    return glm::normalize(a * glm::angleAxis(angle * f, axis));
}

// Repeats the turn from start to end k times, applied from the left, so that start shifted by 1
// lands on end. For a loop from 0 to 90 degrees about one axis, k = 2 gives a loop from 180 to
// 270.
glm::quat Shift(const glm::quat& v, const glm::quat& start, const glm::quat& end, int k) {
    const glm::quat step = glm::normalize(end * glm::inverse(start));
    // glm takes w first here, so this is the identity, and k = 0 leaves v as it was.
    glm::quat turn(1, 0, 0, 0);
    for (int i = 0; i < k; ++i) turn = step * turn;
    return glm::normalize(turn * v);
}

}  // namespace tween_math

Tweens::Tweens(World& world) : m_world(world) {}
// Defined here because destroying the cores needs the full TweenCore type. No OnKill runs for
// tweens still present.
Tweens::~Tweens() = default;

Tween Tweens::Handle(const TweenCore& core) { return Tween(this, core.id); }

TweenCore* Tweens::Find(std::uint64_t id) const {
    const auto it = m_byId.find(id);
    if (it == m_byId.end() || it->second->killed) return nullptr;
    // A tween whose target is gone reads as ended at once, not only from the next pass.
    return it->second->TargetAlive() ? it->second : nullptr;
}

// Nothing is read from the target yet; that waits for Capture, so options can still change after
// this returns.
Tween Tweens::Add(std::unique_ptr<TweenCore> core, std::shared_ptr<const LiveToken> target, double duration) {
    core->id = ++m_nextId;
    core->target = std::move(target);
    // A negative duration becomes 0, which Advance finishes in a single step unless the tween is
    // endless.
    core->duration = std::max(0.0, duration);
    TweenCore* raw = core.get();
    // The map holds plain pointers to cores owned by m_tweens. They stay good when the vector
    // grows, since only the owning pointers move, and Compact erases the map entry before a core
    // is freed.
    m_byId[raw->id] = raw;
    m_tweens.push_back(std::move(core));
    return Handle(*raw);
}

template <class V>
Tween Tweens::Make(std::shared_ptr<const LiveToken> target, std::function<V()> get, std::function<void(const V&)> set,
                   const V& to, double duration) {
    auto core = std::make_unique<ValueTweenCore<V>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->to = to;
    return Add(std::move(core), std::move(target), duration);
}

// The target gives only its life token; what is tweened is decided by get and set alone.
Tween Tweens::To(const Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                 double duration) {
    return Make<float>(target.token(), std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration);
}
Tween Tweens::To(const Object& target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                 const glm::vec3& to, double duration) {
    return Make<glm::vec3>(target.token(), std::move(get), std::move(set), to, duration);
}
Tween Tweens::To(const Object& target, std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                 const glm::quat& to, double duration) {
    return Make<glm::quat>(target.token(), std::move(get), std::move(set), to, duration);
}
Tween Tweens::To(const Object& target, std::function<Color()> get, std::function<void(const Color&)> set,
                 const Color& to, double duration) {
    return Make<Color>(target.token(), std::move(get), std::move(set), to, duration);
}
// The component's own token is the target here, so the tween ends with that component even if its
// object lives on, and Kill for the object does not find it.
Tween Tweens::To(const Component& target, std::function<float()> get, std::function<void(float)> set, float to,
                 double duration) {
    return Make<float>(target.token(), std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration);
}
Tween Tweens::To(const Component& target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                 const glm::vec3& to, double duration) {
    return Make<glm::vec3>(target.token(), std::move(get), std::move(set), to, duration);
}
Tween Tweens::To(const Component& target, std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                 const glm::quat& to, double duration) {
    return Make<glm::quat>(target.token(), std::move(get), std::move(set), to, duration);
}
Tween Tweens::To(const Component& target, std::function<Color()> get, std::function<void(const Color&)> set,
                 const Color& to, double duration) {
    return Make<Color>(target.token(), std::move(get), std::move(set), to, duration);
}

// The lambdas hold the transform by reference. That works because the object's token is the target
// and is checked before they are called.
Tween Tweens::Move(Transform& t, const glm::vec3& to, double duration) {
    return Make<glm::vec3>(t.gameObject().token(), [&t] { return t.position(); },
                           [&t](const glm::vec3& v) { t.SetPosition(v); }, to, duration);
}

// Each step reads the whole position again and replaces one coordinate, so tweens on the other
// axes, or code moving them, can run at the same time.
Tween Tweens::MoveX(Transform& t, float to, double duration) {
    return Make<float>(t.gameObject().token(), [&t] { return t.position().x; },
                       [&t](const float& v) {
                           glm::vec3 p = t.position();
                           p.x = v;
                           t.SetPosition(p);
                       },
                       to, duration);
}

Tween Tweens::MoveY(Transform& t, float to, double duration) {
    return Make<float>(t.gameObject().token(), [&t] { return t.position().y; },
                       [&t](const float& v) {
                           glm::vec3 p = t.position();
                           p.y = v;
                           t.SetPosition(p);
                       },
                       to, duration);
}

Tween Tweens::MoveZ(Transform& t, float to, double duration) {
    return Make<float>(t.gameObject().token(), [&t] { return t.position().z; },
                       [&t](const float& v) {
                           glm::vec3 p = t.position();
                           p.z = v;
                           t.SetPosition(p);
                       },
                       to, duration);
}

Tween Tweens::LocalMove(Transform& t, const glm::vec3& to, double duration) {
    return Make<glm::vec3>(t.gameObject().token(), [&t] { return t.localPosition(); },
                           [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, to, duration);
}

// Beyond 360 the angles are tweened as plain numbers, which keeps full turns: from 335 degrees,
// read as -25, a goal of 360 turns 385 degrees.
Tween Tweens::Rotate(Transform& t, const glm::vec3& eulerTo, double duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Make<glm::vec3>(t.gameObject().token(), [&t] { return NearEuler(t.eulerAngles()); },
                               [&t](const glm::vec3& v) { t.SetEulerAngles(v); }, eulerTo, duration);
    // As a quaternion the goal loses its full turns, so 370 degrees is the same goal as 10.
    return Make<glm::quat>(t.gameObject().token(), [&t] { return t.rotation(); },
                           [&t](const glm::quat& q) { t.SetRotation(q); }, QuatFromEuler(eulerTo), duration);
}

Tween Tweens::LocalRotate(Transform& t, const glm::vec3& eulerTo, double duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Make<glm::vec3>(t.gameObject().token(), [&t] { return NearEuler(t.localEulerAngles()); },
                               [&t](const glm::vec3& v) { t.SetLocalEulerAngles(v); }, eulerTo, duration);
    return Make<glm::quat>(t.gameObject().token(), [&t] { return t.localRotation(); },
                           [&t](const glm::quat& q) { t.SetLocalRotation(q); }, QuatFromEuler(eulerTo), duration);
}

Tween Tweens::Scale(Transform& t, const glm::vec3& to, double duration) {
    return Make<glm::vec3>(t.gameObject().token(), [&t] { return t.localScale(); },
                           [&t](const glm::vec3& v) { t.SetLocalScale(v); }, to, duration);
}

Tween Tweens::Scale(Transform& t, float to, double duration) { return Scale(t, glm::vec3(to), duration); }

Tween Tweens::Punch(Transform& t, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                    const glm::vec3& punch, double duration, int vibrato, float elasticity) {
    // The goal is the punch itself. Being relative, the end value is start + punch, and the ease
    // returns the punch shape in place of a rising fraction, so the value set is start + punch *
    // shape and falls back to start at the end.
    Tween tween = Make<glm::vec3>(t.gameObject().token(), std::move(get), std::move(set), punch, duration);
    return tween.SetRelative().SetEase([vibrato, elasticity](float x) { return PunchShape(x, vibrato, elasticity); });
}

Tween Tweens::PunchPosition(Transform& t, const glm::vec3& punch, double duration, int vibrato, float elasticity) {
    return Punch(t, [&t] { return t.localPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, punch,
                 duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(Transform& t, const glm::vec3& punch, double duration, int vibrato, float elasticity) {
    return Punch(t, [&t] { return t.localScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); }, punch,
                 duration, vibrato, elasticity);
}

Tween Tweens::PunchRotation(Transform& t, const glm::vec3& punchDegrees, double duration, int vibrato,
                            float elasticity) {
    // Euler offsets from the rotation at the start, so that the shake ends exactly where it began.
    auto base = std::make_shared<glm::quat>(t.localRotation());
    // The getter and the setter share base through the pointer, as each is copied into its own
    // function object.
    return Punch(
        t,
        [base, &t] {
            *base = t.localRotation();
            // The getter runs at capture, after any delay, so base is refreshed to the rotation at
            // that moment. Reporting zero makes the tweened value a pure offset from base.
            return glm::vec3(0.0f);
        },
        [base, &t](const glm::vec3& v) { t.SetLocalRotation(*base * QuatFromEuler(v)); }, punchDegrees, duration,
        vibrato, elasticity);
}

Tween Tweens::FloatProperty(Object& object, std::string_view property, float to, double duration,
                            std::string_view componentType) {
    auto access = m_properties.FindFloat(object, property, componentType);
    if (!access) {
        Log::Error(object.Describe() + ": no float property \"" + std::string(property) + "\" to tween" +
                   (componentType.empty() ? std::string() : " on " + std::string(componentType)));
        return {};
    }
    Tween tween = Make<float>(object.token(), std::move(access->get), std::move(access->set), to, duration);
    // The target is the object, so that Kill for the object finds the tween; the guard adds the
    // component, whose memory the accessors point into. Either one dying ends the tween.
    if (TweenCore* core = Find(tween.handleId())) core->guard = access->owner;
    return tween;
}

Tween Tweens::ColorProperty(Object& object, std::string_view property, const Color& to, double duration,
                            std::string_view componentType) {
    auto access = m_properties.FindColor(object, property, componentType);
    if (!access) {
        Log::Error(object.Describe() + ": no colour property \"" + std::string(property) + "\" to tween" +
                   (componentType.empty() ? std::string() : " on " + std::string(componentType)));
        return {};
    }
    Tween tween = Make<Color>(object.token(), std::move(access->get), std::move(access->set), to, duration);
    if (TweenCore* core = Find(tween.handleId())) core->guard = access->owner;
    return tween;
}

Tween Tweens::FadeProperty(Object& object, std::string_view property, float alpha, double duration,
                           std::string_view componentType) {
    auto access = m_properties.FindColor(object, property, componentType);
    if (!access) {
        Log::Error(object.Describe() + ": no colour property \"" + std::string(property) + "\" to fade" +
                   (componentType.empty() ? std::string() : " on " + std::string(componentType)));
        return {};
    }
    // Only alpha is tweened. The setter reads the current colour each time, so changes to red,
    // green or blue during the fade are kept.
    auto get = [g = access->get] { return g().a; };
    auto set = [g = access->get, s = access->set](const float& a) {
        Color c = g();
        c.a = a;
        s(c);
    };
    Tween tween = Make<float>(object.token(), std::move(get), std::move(set), alpha, duration);
    if (TweenCore* core = Find(tween.handleId())) core->guard = access->owner;
    return tween;
}

template <class Pred>
int Tweens::KillWhere(Pred match, bool complete) {
    // By index over the tweens there now: completing one may run callbacks that add more.
    int n = 0;
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& t = *m_tweens[i];
        // An earlier callback in this same loop may have killed a tween or destroyed its target,
        // so both are checked again for each one.
        if (t.killed || !t.TargetAlive() || !match(t)) continue;
        Kill(t, complete);
        ++n;
    }
    return n;
}

// Compares tokens by address, so tweens made on one of the object's components are not matched.
int Tweens::Kill(const Object& target, bool complete) {
    return KillWhere([key = target.token().get()](const TweenCore& t) { return t.target.get() == key; }, complete);
}

int Tweens::Kill(const Component& target, bool complete) {
    return KillWhere([key = target.token().get()](const TweenCore& t) { return t.target.get() == key; }, complete);
}

// An empty id matches the tweens that have none.
int Tweens::KillById(std::string_view id, bool complete) {
    return KillWhere([id](const TweenCore& t) { return t.tag == id; }, complete);
}

void Tweens::KillAll() {
    KillWhere([](const TweenCore&) { return true; }, false);
}

// A tween still waiting out its delay counts; paused and completed ones do not.
bool Tweens::IsTweening(const Object& target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const auto& t) {
        return !t->killed && t->TargetAlive() && !t->paused && !t->complete && t->target.get() == target.token().get();
    });
}

int Tweens::ActiveCount() const {
    return static_cast<int>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) { return !t->killed && t->TargetAlive(); }));
}

void Tweens::Animate(double dt) {
    const double realDt = m_world.time().unscaledDeltaTime();
    // Tweens made by callbacks during the pass are appended past n: they wait for the next pass.
    const std::size_t n = m_tweens.size();
    // Indexed, because a callback can add tweens and make the vector reallocate. The reference t
    // survives that, as it names the core and not the slot.
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore& t = *m_tweens[i];
        if (t.killed) continue;
        if (!t.TargetAlive()) {
            t.killed = true;  // silently: nothing of a destroyed target may run
            m_anyKilled = true;
            continue;
        }
        if (t.paused || t.complete) continue;
        Advance(t, t.realTime ? realDt : dt);
    }
    Compact();
}

// Carries one tween forward by dt: delay first, then the value for the new time, then the
// callbacks in their order. The caller has already checked that it is alive, unpaused and not
// complete.
void Tweens::Advance(TweenCore& t, double dt) {
    if (!t.delayDone) {
        t.delayLeft -= dt;
        if (t.delayLeft > kLoopTolerance) return;
        // With 0.010 s of delay left and a frame of 0.016 s, delayLeft is now -0.006, so 0.006 s
        // are played.
        dt = -t.delayLeft;  // the rest of the frame plays
        t.delayLeft = 0;
        t.delayDone = true;
        // A tween that was rewound keeps its first start value, and started likewise keeps OnStart
        // from running a second time.
        if (!t.captured) t.Capture();
        if (!t.started) {
            t.started = true;
            if (t.onStart) {
                // Called through a copy, here and below, because the callback may replace the
                // stored function while it is running.
                const auto fn = t.onStart;
                fn();
                // Paused by its own OnStart, the tween drops the rest of this frame and plays from
                // 0 once released.
                if (t.killed || !t.TargetAlive() || t.paused || t.complete) return;
            }
        }
    }
    t.elapsed += dt;

    const int before = t.completedLoops;
    int loopsNow;
    if (t.duration <= 0) {
        // Without a length there is nothing to divide by: an endless tween counts one loop per
        // pass, a finite one is done at once.
        loopsNow = t.loops < 0 ? before + 1 : t.loops;
    } else {
        const double q = std::floor((t.elapsed + kLoopTolerance) / t.duration);
        // Capped while still a double, since converting a value too large for int is undefined.
        // The -1 leaves room for the loop that Complete adds.
        const double cap = t.loops < 0 ? static_cast<double>(INT_MAX - 1) : static_cast<double>(t.loops);
        loopsNow = static_cast<int>(std::min(q, cap));
    }
    const bool done = t.loops > 0 && loopsNow >= t.loops;
    // A finished tween is set to the exact end of its last loop, however far the frame overshot.
    // Otherwise, at 2.5 s with loops of 1 s, loop 2 is applied at 0.5, and a frame landing on a
    // loop's end shows the start of the next.
    if (done) ApplyAt(t, t.loops - 1, 1.0);
    else ApplyAt(t, loopsNow, t.duration <= 0 ? 0.0 : (t.elapsed - loopsNow * t.duration) / t.duration);
    // Stored before the callbacks run, so they already read the new count.
    t.completedLoops = loopsNow;

    // Callbacks may kill or pause this tween, or destroy its target: each checks before it runs.
    const auto gone = [&t] { return t.killed || !t.TargetAlive(); };
    if (t.onUpdate) {
        const auto fn = t.onUpdate;
        fn();
    }
    // A long frame can pass several loops: from 1 to 3 completed, OnStepComplete runs twice.
    for (int i = before; i < loopsNow && !gone(); ++i)
        if (t.onStepComplete) {
            const auto fn = t.onStepComplete;
            fn();
        }
    if (!done || gone()) return;
    t.complete = true;
    if (t.onComplete) {
        const auto fn = t.onComplete;
        fn();
    }
    // OnComplete may have rewound the tween, which clears complete; it then has to survive to be
    // played again.
    if (t.autoKill && !gone() && t.complete) Kill(t, false);
}

// Turns a place within a loop into the fraction for Apply. The clamp catches the slightly negative
// time that the loop tolerance can leave just after a loop's end.
void Tweens::ApplyAt(TweenCore& t, int loopIndex, double local) {
    float pos = static_cast<float>(std::clamp(local, 0.0, 1.0));
    int k = 0;
    // Mirrored before the ease, so odd loops run the same curve backwards: 0.25 in loop 1 is eased
    // as 0.75. After an even number of loops the value is therefore back at the start.
    if (t.loopType == LoopType::Yoyo && loopIndex % 2 == 1) pos = 1 - pos;
    // In a tween from 0 to 10, loop 2 then runs from 20 to 30. The other loop types keep k at 0
    // and reuse the same range.
    if (t.loopType == LoopType::Incremental) k = loopIndex;
    const float f = t.curve ? t.curve(pos) : EaseValue(t.ease, pos);
    t.Apply(f, k);
}

void Tweens::Rewind(TweenCore& t) {
    // Before capture there is no start value to go back to, and applying would write default
    // values to the target.
    if (t.captured && t.TargetAlive()) ApplyAt(t, 0, 0.0);
    t.elapsed = 0;
    t.completedLoops = 0;
    t.delayLeft = t.delay;
    t.delayDone = false;
    t.complete = false;
    // Left paused on purpose of the contract: a caller that wants it to run again must release it
    // afterwards.
    t.paused = true;
}

// Jumps over whatever is left, so OnUpdate and OnStepComplete run once here, however many loops
// are skipped. A tween already complete returns at once and does not run its callbacks again.
void Tweens::Complete(TweenCore& t) {
    if (t.complete || !t.TargetAlive()) return;
    if (!t.captured) t.Capture();
    t.delayDone = true;
    t.delayLeft = 0;
    const int before = t.completedLoops;
    // An endless tween with 3 loops done completes as loop index 3 and then counts 4.
    const int last = t.loops > 0 ? t.loops : before + 1;
    ApplyAt(t, last - 1, 1.0);
    t.completedLoops = last;
    t.elapsed = last * t.duration;
    t.complete = true;
    const auto gone = [&t] { return t.killed || !t.TargetAlive(); };
    if (t.onUpdate) {
        const auto fn = t.onUpdate;
        fn();
    }
    if (t.onStepComplete && !gone()) {
        const auto fn = t.onStepComplete;
        fn();
    }
    if (t.onComplete && !gone()) {
        const auto fn = t.onComplete;
        fn();
    }
    if (t.autoKill && !gone() && t.complete) Kill(t, false);
}

void Tweens::Kill(TweenCore& t, bool complete) {
    if (t.killed) return;
    if (complete) {
        const bool autoKill = t.autoKill;
        t.autoKill = false;  // Complete must not kill it before OnKill below
        Complete(t);
        t.autoKill = autoKill;
        // A callback run by Complete may itself have killed the tween, and OnKill must not run
        // twice.
        if (t.killed) return;
    }
    // Marked before OnKill runs, so a Kill from inside the callback returns at once. The core
    // stays in memory until Compact, which keeps references held by callers good.
    t.killed = true;
    m_anyKilled = true;
    if (t.onKill && t.TargetAlive()) {
        const auto fn = t.onKill;
        fn();
    }
}

// Only at the end of a pass: anywhere else a caller up the stack may still hold a core.
void Tweens::Compact() {
    if (!m_anyKilled) return;
    // Cleared before anything is freed, so a kill made while captures are destroyed is kept for
    // the next pass.
    m_anyKilled = false;
    // Moved out before the cores die: a callback's captures may call back in while destroyed.
    std::vector<std::unique_ptr<TweenCore>> dead;
    auto keep = m_tweens.begin();
    for (auto it = m_tweens.begin(); it != m_tweens.end(); ++it) {
        if ((*it)->killed) {
            // The id is read through the pointer, so this has to come before the core is moved
            // out.
            m_byId.erase((*it)->id);
            dead.push_back(std::move(*it));
        } else {
            // Survivors close up in their old order: with A, B and C and only B killed, C moves
            // into B's slot, and the erase below drops the empty tail.
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    m_tweens.erase(keep, m_tweens.end());
}

}  // namespace engine
