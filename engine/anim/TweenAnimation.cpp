/*
 * Builds one tween from designer-set fields and steers it through a handle. The first control call
 * that needs the tween goes through Ensure, which creates it paused with its options set; later
 * calls forward to the same handle. The fields are read at that one moment, so changing them
 * afterwards does not touch a tween already made. The calls by id collect the matching components
 * of one object and run the same control call on each.
 */
#include "engine/anim/TweenAnimation.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void TweenAnimation::Fields(FieldVisitor& v) {
    Field(v, "animation", animation);
    Field(v, "to", to);
    Field(v, "toFloat", toFloat);
    Field(v, "toColor", toColor);
    Field(v, "property", property);
    Field(v, "component", component);
    Field(v, "duration", duration);
    Field(v, "delay", delay);
    Field(v, "ease", ease);
    Field(v, "loops", loops);
    Field(v, "loopType", loopType);
    Field(v, "rotateMode", rotateMode);
    Field(v, "relative", relative);
    Field(v, "realTime", realTime);
    Field(v, "autoPlay", autoPlay);
    Field(v, "autoKill", autoKill);
    Field(v, "id", id);
}

void TweenAnimation::Methods(MethodVisitor& m) {
    m.Method("Play", [this] { Play(); });
    m.Method("Pause", [this] { Pause(); });
    m.Method("TogglePause", [this] { TogglePause(); });
    m.Method("Restart", [this] { Restart(); });
    m.Method("Rewind", [this] { Rewind(); });
    m.Method("Complete", [this] { Complete(); });
    m.Method("Kill", [this] { Kill(); });
    m.Method("PlayById", [this](const std::string& i) { PlayById(gameObject(), i); });
    m.Method("PauseById", [this](const std::string& i) { PauseById(gameObject(), i); });
    m.Method("RestartById", [this](const std::string& i) { RestartById(gameObject(), i); });
    m.Method("RewindById", [this](const std::string& i) { RewindById(gameObject(), i); });
}

// Ensure runs before autoPlay is looked at, so with autoPlay off the tween still exists after
// this, paused. Without the early return, autoPlay would set going a tween that code had made and
// paused before the start.
void TweenAnimation::Start() {
    if (m_made) return;  // code got to it first; its call stands
    if (Ensure() && autoPlay) m_tween.Play();
}

// The tween's target is the object, not this component, so without this it would play on when only
// the component is removed. It goes straight to the handle because Ensure could create a tween
// during destruction.
void TweenAnimation::OnDestroy() { m_tween.Kill(); }

bool TweenAnimation::Ensure() {
    if (m_made) return m_tween.IsActive();
    // Set before Create, so a failed creation is not tried again and its error is logged once;
    // later calls then find an empty handle and return false.
    m_made = true;
    m_tween = Create();
    if (!m_tween) return false;
    // Nothing has played yet, so the options all count from the first frame. Pausing here leaves
    // it to the caller whether the tween starts to run.
    m_tween.SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetRelative(relative)
        .SetRealTime(realTime)
        .SetAutoKill(autoKill)
        .SetId(id)
        .Pause();
    return true;
}

Tween TweenAnimation::Create() {
    Tweens* tweens = world().Service<Tweens>();
    if (!tweens) {
        Log::Error(Describe() + ": no tween system in this world (InstallAnim was not called)");
        return {};
    }
    Transform& t = transform();
    const std::string_view type = component;
    switch (animation) {
        case TweenAnimationType::Move: return tweens->Move(t, to, duration);
        case TweenAnimationType::LocalMove: return tweens->LocalMove(t, to, duration);
        case TweenAnimationType::Rotate: return tweens->Rotate(t, to, duration, rotateMode);
        case TweenAnimationType::LocalRotate: return tweens->LocalRotate(t, to, duration, rotateMode);
        case TweenAnimationType::Scale: return tweens->Scale(t, to, duration);
        case TweenAnimationType::Color:
            return tweens->ColorProperty(gameObject(), property.empty() ? "color" : property, toColor, duration, type);
        case TweenAnimationType::Fade:
            return tweens->FadeProperty(gameObject(), property.empty() ? "color" : property, toFloat, duration, type);
        // Unlike the colour cases there is no default name to fall back on, so an empty property
        // ends in an error and an empty handle.
        case TweenAnimationType::Float:
            if (property.empty()) {
                Log::Error(Describe() + ": property: a Float animation needs the name of the property to tween");
                return {};
            }
            return tweens->FloatProperty(gameObject(), property, toFloat, duration, type);
    }
    // Reached when animation holds a value outside the enum; Ensure then treats the empty handle
    // as a failed creation.
    return {};
}

void TweenAnimation::Play() {
    if (Ensure()) m_tween.Play();
}

void TweenAnimation::Pause() {
    if (Ensure()) m_tween.Pause();
}

// As a first call this plays: Ensure makes the tween paused and the toggle releases it.
void TweenAnimation::TogglePause() {
    if (Ensure()) m_tween.TogglePause();
}

void TweenAnimation::Restart() {
    if (Ensure()) m_tween.Restart();
}

void TweenAnimation::Rewind() {
    if (Ensure()) m_tween.Rewind();
}

void TweenAnimation::Complete() {
    if (Ensure()) m_tween.Complete();
}

// Marks the tween as made without making one, so a Kill before the start also stops Start and
// later calls from creating it.
void TweenAnimation::Kill() {
    m_made = true;
    m_tween.Kill();
}

std::vector<TweenAnimation*> TweenAnimation::On(const Object& object) { return object.GetComponents<TweenAnimation>(); }

// The match is exact, and an empty id selects the animations that have none.
std::vector<TweenAnimation*> TweenAnimation::WithId(const Object& object, std::string_view wanted) {
    std::vector<TweenAnimation*> out;
    for (TweenAnimation* a : object.GetComponents<TweenAnimation>())
        if (a->id == wanted) out.push_back(a);
    return out;
}

namespace {
// Returns how many animations matched, including those whose tween has already ended and for which
// the call did nothing.
template <class F>
int ForEachWithId(const Object& object, std::string_view id, F&& f) {
    const auto list = TweenAnimation::WithId(object, id);
    for (TweenAnimation* a : list) f(*a);
    return static_cast<int>(list.size());
}
}  // namespace

int TweenAnimation::PlayById(const Object& o, std::string_view i) { return ForEachWithId(o, i, [](auto& a) { a.Play(); }); }
int TweenAnimation::PauseById(const Object& o, std::string_view i) { return ForEachWithId(o, i, [](auto& a) { a.Pause(); }); }
int TweenAnimation::RestartById(const Object& o, std::string_view i) {
    return ForEachWithId(o, i, [](auto& a) { a.Restart(); });
}
int TweenAnimation::RewindById(const Object& o, std::string_view i) {
    return ForEachWithId(o, i, [](auto& a) { a.Rewind(); });
}
int TweenAnimation::KillById(const Object& o, std::string_view i) { return ForEachWithId(o, i, [](auto& a) { a.Kill(); }); }

}  // namespace engine
