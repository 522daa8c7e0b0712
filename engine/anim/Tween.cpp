/*
 * Implements a light handle to a tween that its owner stores: the handle has just the owner and an
 * id, and each call looks the tween up again through Core. When it isn't found, setters and
 * controls do nothing and queries return false, 0 or an empty id. Setters return a copy of the
 * handle, so calls can be chained.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenCore.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"

namespace engine {
namespace {
// GetId returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoId;
}

TweenCore* Tween::Core() const { return m_owner ? m_owner->Find(m_id) : nullptr; }

bool Tween::IsActive() const { return Core() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenCore* t = Core();
    // The delay isn't looked at, so a tween still waiting to start counts as playing.
    return t && !t->paused && !t->complete;
}

bool Tween::IsComplete() const {
    const TweenCore* t = Core();
    return t && t->complete;
}

double Tween::Elapsed() const {
    const TweenCore* t = Core();
    return t ? t->elapsed : 0.0;
}

int Tween::CompletedLoops() const {
    const TweenCore* t = Core();
    return t ? t->completedLoops : 0;
}

double Tween::Duration() const {
    const TweenCore* t = Core();
    return t ? t->duration : 0.0;
}

const std::string& Tween::GetId() const {
    const TweenCore* t = Core();
    return t ? t->tag : kNoId;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenCore* t = Core()) {
        t->ease = ease;
        // Drops a curve set earlier; the two overloads below set a curve and leave ease alone.
        t->curve = nullptr;
    }
    return *this;
}

Tween Tween::SetEase(const Curve& curve) const {
    // The lambda holds its own copy of the curve, so the caller's may go away.
    if (TweenCore* t = Core()) t->curve = [curve](float x) { return curve.Evaluate(x); };
    return *this;
}

Tween Tween::SetEase(std::function<float(float)> curve) const {
    if (TweenCore* t = Core()) t->curve = std::move(curve);
    return *this;
}

Tween Tween::SetDelay(double seconds) const {
    // Ignored once the delay has run out. During the delay, the wait starts over with the full new
    // time.
    if (TweenCore* t = Core(); t && !t->delayDone) {
        t->delay = seconds < 0 ? 0 : seconds;
        t->delayLeft = t->delay;
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenCore* t = Core()) {
        // Any negative count is stored as -1 and 0 becomes 1: -5 gives -1, 3 stays 3.
        t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->loopType = type;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Has no effect once captured is set.
    if (TweenCore* t = Core(); t && !t->captured) t->relative = relative;
    return *this;
}

Tween Tween::SetRealTime(bool realTime) const {
    if (TweenCore* t = Core()) t->realTime = realTime;
    return *this;
}

Tween Tween::SetId(std::string id) const {
    if (TweenCore* t = Core()) t->tag = std::move(id);
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (TweenCore* t = Core()) t->autoKill = autoKill;
    return *this;
}

Tween Tween::OnStart(std::function<void()> fn) const {
    if (TweenCore* t = Core()) t->onStart = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (TweenCore* t = Core()) t->onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> fn) const {
    if (TweenCore* t = Core()) t->onStepComplete = std::move(fn);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (TweenCore* t = Core()) t->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnKill(std::function<void()> fn) const {
    if (TweenCore* t = Core()) t->onKill = std::move(fn);
    return *this;
}

Tween Tween::OnCompleteCall(Component& component, std::string method, Argument argument) const {
    // Holds a Ref, not a pointer, so a component that is gone by completion is skipped. This fills
    // the single OnComplete slot and replaces an earlier callback.
    Ref<Component> target(&component);
    return OnComplete([target, method = std::move(method), argument = std::move(argument)] {
        if (Component* c = target.Get()) c->CallMethod(method, argument);
    });
}

void Tween::Pause() const {
    if (TweenCore* t = Core()) t->paused = true;
}

void Tween::Play() const {
    if (TweenCore* t = Core()) t->paused = false;
}

void Tween::TogglePause() const {
    if (TweenCore* t = Core()) t->paused = !t->paused;
}

void Tween::Rewind() const {
    if (TweenCore* t = Core()) m_owner->Rewind(*t);
}

void Tween::Restart(bool includeDelay) const {
    TweenCore* t = Core();
    if (!t) return;
    m_owner->Rewind(*t);
    // Comes after Rewind so that it overrides whatever delay Rewind leaves.
    if (!includeDelay) t->delayLeft = 0;
    t->paused = false;
}

void Tween::Complete() const {
    if (TweenCore* t = Core()) m_owner->Complete(*t);
}

void Tween::Kill(bool complete) const {
    if (TweenCore* t = Core()) m_owner->Kill(*t, complete);
}

}  // namespace engine
