#pragma once
// Tween: a handle to one running tween of the Tweens service. Handles are cheap values; every call
// on a handle whose tween has ended (completed with auto-kill, killed, or its target destroyed)
// does nothing, and the queries then read false or zero. Options are meant to be set right after
// creation, before the tween's first frame: the start value is read when its delay has passed,
// and SetRelative only counts until then. A handle must not be used after its world is destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/Ease.h"
#include "engine/core/Fields.h"
#include "engine/core/Values.h"

namespace engine {

class Component;
class Tweens;
struct TweenCore;

// What a tween does at the end of each loop but the last: Restart jumps back to the start, Yoyo
// plays the loop backwards (the ease mirrored in time), Incremental carries on from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween to Euler angles turns: Fast takes the shortest way to the goal's
// orientation (never more than 180 degrees); FastBeyond360 turns each angle from its current value
// to the given one, so a goal of (0, 0, 3600) spins ten times (from the current angle taken in
// (-180, 180]: from 335 degrees, a goal of 3575 turns 3600 degrees).
enum class RotateMode { Fast, FastBeyond360 };

template <>
struct EnumTraits<LoopType> {
    static constexpr EnumName names[] = {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
};
template <>
struct EnumTraits<RotateMode> {
    static constexpr EnumName names[] = {{"Fast", 0}, {"FastBeyond360", 1}};
};

class Tween {
public:
    Tween() = default;  // a handle to nothing

    // Still there: not yet completed (or completed without auto-kill) and not killed.
    bool IsActive() const;
    // Active, not paused and not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    double Elapsed() const;      // seconds played since the delay ended, all loops together
    int CompletedLoops() const;
    double Duration() const;     // of one loop
    const std::string& GetId() const;  // empty when none

    // Options; each returns the same handle so that they chain.
    Tween SetEase(Ease ease) const;
    Tween SetEase(const Curve& curve) const;                 // x: time fraction, y: value fraction
    Tween SetEase(std::function<float(float)> curve) const;  // the same as a function
    Tween SetDelay(double seconds) const;
    // loops: how many times it plays; -1 for ever, 0 counts as 1. The default is 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The end value is added to the start value (rotations: turned on from it).
    Tween SetRelative(bool relative = true) const;
    // Real (unscaled) seconds instead of game seconds: it runs while the time scale is 0.
    Tween SetRealTime(bool realTime = true) const;
    Tween SetId(std::string id) const;
    // Killed at completion (the default); without, a completed tween stays for Rewind or Restart.
    Tween SetAutoKill(bool autoKill) const;

    // Callbacks, one of each kind (a second call replaces the first). OnStart runs when the delay
    // has passed, before the first value is set; OnUpdate after every value set; OnStepComplete at
    // the end of every loop, the last one included; OnComplete after the last OnStepComplete;
    // OnKill when the tween goes, for any reason but a destroyed target.
    Tween OnStart(std::function<void()> fn) const;
    Tween OnUpdate(std::function<void()> fn) const;
    Tween OnStepComplete(std::function<void()> fn) const;
    Tween OnComplete(std::function<void()> fn) const;
    Tween OnKill(std::function<void()> fn) const;
    // OnComplete that calls a method of Methods() by name on component, if it still exists then.
    Tween OnCompleteCall(Component& component, std::string method, Argument argument = {}) const;

    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // Back to the start value and paused; the delay will be waited out again.
    void Rewind() const;
    // Rewind and play; includeDelay false skips the delay.
    void Restart(bool includeDelay = true) const;
    // Jumps to the end value of the last loop and runs OnStepComplete and OnComplete. An endless
    // tween jumps to the end of its current loop and completes.
    void Complete() const;
    // Ends it now; with complete, Complete() first.
    void Kill(bool complete = false) const;

    explicit operator bool() const { return IsActive(); }
    std::uint64_t handleId() const { return m_id; }

private:
    friend class Tweens;
    Tween(Tweens* owner, std::uint64_t id) : m_owner(owner), m_id(id) {}
    TweenCore* Core() const;

    Tweens* m_owner = nullptr;
    std::uint64_t m_id = 0;
};

}  // namespace engine
