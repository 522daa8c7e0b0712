#pragma once
// Component: the base of every script on an object. The world calls its lifecycle callbacks in a
// fixed order: creation (Awake) and enable when created, start before the first per-frame call,
// then per frame, per physics step and after all updates, and disable and destroy at the end.
// Declare a concrete class with QM_COMPONENT(Name) so that assets can name it and so that it is
// visited only in the per-frame phases it overrides.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/base/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Object;
class Transform;
class World;
class Component;

// The per-frame phases a class overrides; the world visits a component in those phases alone, so
// an idle one costs nothing per frame. Worked out inside the class, where even a private override
// is visible: a callback still inherited from Component has Component's member type.
struct FramePhases {
    bool fixedUpdate = true;
    bool update = true;
    bool lateUpdate = true;
};

template <class Member>
inline constexpr bool kOverridden = !std::is_same_v<Member, void (Component::*)()>;

// True when T declares QM_COMPONENT itself: a subclass without it would be visited in its base's
// phases and named by its base's name.
template <class T>
concept DeclaresItsOwnComponent = std::is_same_v<decltype(&T::framePhases), FramePhases (T::*)() const>;

#define QM_COMPONENT(ClassName)                                                                  \
public:                                                                                          \
    static constexpr std::string_view kTypeName = #ClassName;                                    \
    std::string_view TypeName() const override { return kTypeName; }                            \
    ::engine::FramePhases framePhases() const override {                                         \
        return {::engine::kOverridden<decltype(&ClassName::FixedUpdate)>,                        \
                ::engine::kOverridden<decltype(&ClassName::Update)>,                             \
                ::engine::kOverridden<decltype(&ClassName::LateUpdate)>};                        \
    }                                                                                            \
                                                                                                 \
private:

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual std::string_view TypeName() const = 0;
    // QM_COMPONENT answers it for each class; a class written without it is visited in every phase.
    virtual FramePhases framePhases() const { return {}; }

    // A component that belongs to no object (a placeholder) has no object; gameObject() asserts.
    Object* object() const { return m_object; }
    Object& gameObject() const;
    Transform& transform() const;
    World& world() const;  // the object's world, or the active world for a placeholder
    bool IsAlive() const { return m_token->alive && m_object != nullptr; }
    const LiveTokenPtr& token() const { return m_token; }

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Designer-set fields and callable methods (see Fields.h).
    virtual void Fields(FieldVisitor&) {}
    virtual void Methods(MethodVisitor&) {}
    // Calls a method declared in Methods() by name; false (and an error line) when there is none
    // or the argument doesn't fit.
    bool CallMethod(std::string_view name, const Argument& arg = {});

    // Delayed calls by method name, in game time; cancelled when this component is destroyed.
    void Invoke(std::string_view method, double delay);
    void InvokeRepeating(std::string_view method, double delay, double repeatRate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Resumable routines; they run to their first wait at once and stop when this component is
    // destroyed or its object deactivated.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    std::string Describe() const;  // "Object/Path (TypeName)"

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics callbacks are interfaces of their own (engine/physics/ContactInterfaces.h).

private:
    friend class Object;
    friend class World;
    friend struct ComponentOrder;

    Object* m_object = nullptr;
    LiveTokenPtr m_token = MakeLiveToken();
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not since
    bool m_destroyCalled = false;
    FramePhases m_phases;  // read once, when it joins the world
    int m_classOrder = 0;
    std::uint64_t m_creationIndex = 0;
};

}  // namespace engine
