/*
 * Moves one reward icon through a coroutine with two phases, a slowing burst outwards and then a
 * shrinking flight to the target. The caller must run Initialize before StartAnimation, because
 * the flight reads the target, modes and controller stored there. _animationRunning is shared with
 * RoyalCollectingController, which reads it to leave a flying icon alone.
 */
#include "game/menus/RoyalCollectingAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/menus/RoyalCollectingController.h"
#include "game/menus/RoyalItemDisplayer.h"

namespace game {

void RoyalCollectingAnimation::Initialize(engine::Object* destination, engine::Transform* parent,
                                          const glm::vec3& localPosition, const glm::vec3& localScale,
                                          PLAY_SOUND_MODE playSoundMode, EXPANSION_MODE expansionMode,
                                          RoyalCollectingController* controller) {
    _itemDisplayerTransform = destination;
    _itemDisplayer = destination ? destination->GetComponent<RoyalItemDisplayer>() : nullptr;
    _playSoundMode = playSoundMode;
    _expansionMode = expansionMode;
    Royal_collectinController = controller;
    // Parent first: the local position and scale set next are relative to it, and they also undo
    // what an earlier flight left on a reused icon.
    transform().SetParent(parent, true);
    transform().SetLocalPosition(localPosition);
    transform().SetLocalScale(localScale);
}

// Invoke finds "delay" by the name registered in Methods, so the two strings must match.
void RoyalCollectingAnimation::StartAnimation() { Invoke("delay", kStartDelay); }

void RoyalCollectingAnimation::delay() {
    _animationRunning = true;
    if (engine::Image* image = _image.Get()) image->SetEnabled(true);
    StartCoroutine(Flight());
}

void RoyalCollectingAnimation::PlayControllerSound() {
    if (RoyalCollectingController* controller = Royal_collectinController.Get()) controller->PlayCollectingSound();
}

engine::Routine RoyalCollectingAnimation::Flight() {
    float t = 0;
    float speed = 1;
    if (_playSoundMode == PLAY_SOUND_MODE::Start_Beginning) PlayControllerSound();
    engine::Random& random = world().random();
    // Subtracting 0.5 centres the draw around zero: a draw of 0.9 with factor 3 gives 1.2, a draw
    // of 0.1 gives -1.2.
    const float x = (random.value() - 0.5f) * _moveHorizontalFactor;
    const float y = _expansionMode == EXPANSION_MODE::Going_Up ? moveUpFactor : (random.value() - 0.5f) * moveUpFactor;
    const float step = static_cast<float>(world().time().fixedDeltaTime());

    while (t < _expansionDuration) {
        co_await engine::NextFixedStep{};
        // With a 0.02 s step and speed 2, t grows by 0.04 a step, so a duration of 1 takes about
        // 25 steps.
        t += step * _animationSpeed;
        // Going_Up keeps its sideways drift constant while the rise slows; Explosive slows both.
        const float dx = _expansionMode == EXPANSION_MODE::Going_Up ? x : x * speed;
        // The offset is per step, not per second, so changing the fixed step also changes how far
        // the icon travels.
        transform().SetPosition(transform().position() + glm::vec3(dx, y * speed, 0));
        // Decays from 1 to about 0.02 at the end of the phase. With the numbers above, a rise of 8
        // in the first step becomes about 6.8 in the second.
        speed = std::exp(-4 * t / _expansionDuration);
    }

    t = 0;
    const glm::vec3 p0 = transform().position();
    const glm::vec3 targetScale = transform().localScale() / _scaleDiminutionFactor;
    while (t < 1) {
        co_await engine::NextFixedStep{};
        t += step * _animationSpeed;
        const float u = std::clamp(t, 0.0f, 1.0f);
        // A target that is gone leaves the icon where it is heading last.
        if (engine::Object* target = _itemDisplayerTransform.Get())
            transform().SetPosition(p0 + (target->transform().position() - p0) * u);
        const glm::vec3 scale = transform().localScale();
        // This blends from the current scale, not the starting one, so the shrinking runs ahead of
        // the movement. From 1 towards 0.5, u = 0.04 gives 0.98 and u = 0.08 then gives about
        // 0.94; u = 1 lands on the target scale.
        transform().SetLocalScale(scale + (targetScale - scale) * u);
    }

    // In this mode the icon destroys itself on arrival. In the others it is just hidden and marked
    // idle, ready for a later burst.
    if (_playSoundMode == PLAY_SOUND_MODE::End_The_Collect) {
        PlayControllerSound();
        world().Destroy(&gameObject());
    }
    _animationRunning = false;
    if (engine::Image* image = _image.Get()) image->SetEnabled(false);
}

void RoyalCollectingAnimation::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "moveUpFactor", moveUpFactor);
    engine::Field(v, "_moveHorizontalFactor", _moveHorizontalFactor);
    engine::Field(v, "_scaleDiminutionFactor", _scaleDiminutionFactor);
    engine::Field(v, "_expansionDuration", _expansionDuration);
    engine::Field(v, "_animationSpeed", _animationSpeed);
    engine::Field(v, "_image", _image);
}

void RoyalCollectingAnimation::Methods(engine::MethodVisitor& m) { m.Method("delay", [this] { delay(); }); }

}  // namespace game
