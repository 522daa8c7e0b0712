#pragma once
// Tweens: the world's tweens, a service that creates them and a System that advances them in the
// frame's Animate pass, in creation order, by the frame's game time (or real time for tweens set
// so). Every tween is owned by a target (an object or component): when the target is destroyed
// the tween ends silently, without callbacks. A tween created before the Animate pass moves in that
// same pass; one created during the pass (in a callback) first moves in the next frame's. A new
// tween eases OutQuad, plays once, without delay, in game time, and is killed when it completes.
// Get it with world.Service<engine::Tweens>() once InstallAnim has run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenProperties.h"
#include "engine/base/Lifetime.h"
#include "engine/base/System.h"
#include "engine/core/Values.h"

namespace engine {

class Component;
class Object;
class Transform;
class World;
struct TweenCore;

class Tweens final : public System {
public:
    explicit Tweens(World& world);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // A value from get() to `to` over duration seconds, written through set every frame. target
    // owns it; the accessors must stay valid while target lives.
    Tween To(const Object& target, std::function<float()> get, std::function<void(float)> set, float to,
             double duration);
    Tween To(const Object& target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
             const glm::vec3& to, double duration);
    Tween To(const Object& target, std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
             const glm::quat& to, double duration);
    Tween To(const Object& target, std::function<Color()> get, std::function<void(const Color&)> set,
             const Color& to, double duration);
    Tween To(const Component& target, std::function<float()> get, std::function<void(float)> set, float to,
             double duration);
    Tween To(const Component& target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
             const glm::vec3& to, double duration);
    Tween To(const Component& target, std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
             const glm::quat& to, double duration);
    Tween To(const Component& target, std::function<Color()> get, std::function<void(const Color&)> set,
             const Color& to, double duration);

    // Transform tweens, owned by the transform's object. Positions and rotations are world ones
    // unless Local; scales are local. Rotations take Euler degrees (z, then x, then y).
    Tween Move(Transform& transform, const glm::vec3& to, double duration);
    Tween MoveX(Transform& transform, float to, double duration);
    Tween MoveY(Transform& transform, float to, double duration);
    Tween MoveZ(Transform& transform, float to, double duration);
    Tween LocalMove(Transform& transform, const glm::vec3& to, double duration);
    Tween Rotate(Transform& transform, const glm::vec3& eulerTo, double duration, RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Transform& transform, const glm::vec3& eulerTo, double duration,
                      RotateMode mode = RotateMode::Fast);
    Tween Scale(Transform& transform, const glm::vec3& to, double duration);
    Tween Scale(Transform& transform, float to, double duration);
    // Shakes the local value by up to punch and back to where it started: vibrato half-swings
    // that die out over the duration; elasticity 0 never swings past the start, 1 swings as far
    // back as forth. Linear by default.
    Tween PunchPosition(Transform& transform, const glm::vec3& punch, double duration, int vibrato = 10,
                        float elasticity = 1);
    Tween PunchScale(Transform& transform, const glm::vec3& punch, double duration, int vibrato = 10,
                     float elasticity = 1);
    Tween PunchRotation(Transform& transform, const glm::vec3& punchDegrees, double duration, int vibrato = 10,
                        float elasticity = 1);

    // Named properties (see TweenProperties), owned by the object: a fill amount, a colour, the
    // alpha of a colour. An empty handle and an error line when the object has no such property.
    Tween FloatProperty(Object& object, std::string_view property, float to, double duration,
                        std::string_view componentType = {});
    Tween ColorProperty(Object& object, std::string_view property, const Color& to, double duration,
                        std::string_view componentType = {});
    Tween FadeProperty(Object& object, std::string_view property, float alpha, double duration,
                       std::string_view componentType = {});
    TweenProperties& properties() { return m_properties; }
    const TweenProperties& properties() const { return m_properties; }

    // Ends every tween the object or component owns (only those whose target it is itself), or
    // every tween with the id; with complete, each completes first. Returns how many ended.
    int Kill(const Object& target, bool complete = false);
    int Kill(const Component& target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    void KillAll();
    bool IsTweening(const Object& target) const;  // owns an active, unpaused tween
    int ActiveCount() const;

    void Animate(double dt) override;

    // Engine-internal: what the Tween handles call.
    TweenCore* Find(std::uint64_t id) const;
    Tween Handle(const TweenCore& core);
    void Advance(TweenCore& t, double dt);
    void Rewind(TweenCore& t);
    void Complete(TweenCore& t);
    void Kill(TweenCore& t, bool complete);

private:
    Tween Add(std::unique_ptr<TweenCore> core, std::shared_ptr<const LiveToken> target, double duration);
    template <class V>
    Tween Make(std::shared_ptr<const LiveToken> target, std::function<V()> get, std::function<void(const V&)> set,
               const V& to, double duration);
    Tween Punch(Transform& transform, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                const glm::vec3& punch, double duration, int vibrato, float elasticity);
    void ApplyAt(TweenCore& t, int loopIndex, double local);
    template <class Pred>
    int KillWhere(Pred match, bool complete);
    void Compact();

    World& m_world;
    TweenProperties m_properties;
    std::vector<std::unique_ptr<TweenCore>> m_tweens;  // creation order
    std::unordered_map<std::uint64_t, TweenCore*> m_byId;
    std::uint64_t m_nextId = 0;
    bool m_anyKilled = false;  // ended tweens wait for the end of the pass to be freed
};

}  // namespace engine
