#pragma once
// Input: the frame's snapshot of fingers, mouse and keys, and the frame's finger events. A world
// service and a System: at the start of every frame it applies what its InputQueue holds, then calls
// the finger handlers; nothing it reports changes until the next frame. Each finger, key and mouse
// button changes state at most once a frame: a press and a release queued for the same frame are
// seen as pressed in that frame and released in the next, so no tap is missed. Per-finger tracking
// is always on. Positions are pixels, origin lower-left, y up (see Touch.h).
// A scene switch ends every contact: finger events still queued or held back for the old scene
// are dropped, and each finger that is down is Canceled in the next frame, so the new scene only
// sees fingers that touch it. Mouse and key events are kept.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Lifetime.h"
#include "engine/base/System.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Touch.h"

namespace engine {

class Component;
class InputAction;
class World;

class Input final : public System {
public:
    using FingerHandler = std::function<void(const Touch&)>;
    using HandlerId = std::uint64_t;  // 0 names no handler
    // Whether a screen position is over an element on the interface layer "UI".
    using PointerOverUIResolver = std::function<bool(glm::vec2 screenPosition)>;

    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    InputQueue& queue() { return m_queue; }

    // This frame's touches, in the order their fingers went down. An Ended or Canceled touch is
    // listed in the frame it ends and gone in the next.
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    // Out of range: an error line and a touch with fingerId -1.
    Touch GetTouch(int index) const;
    std::span<const Touch> touches() const { return m_touches; }
    const Touch* FindTouch(int fingerId) const;  // nullptr when that finger is not listed

    glm::vec2 mousePosition() const { return m_mousePosition; }
    bool GetMouseButton(int button) const;      // held this frame
    bool GetMouseButtonDown(int button) const;  // held this frame, not the previous one
    bool GetMouseButtonUp(int button) const;    // held the previous frame, not this one

    // Keys by the front end's names, without regard to case; an unknown name is never held.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    // Finger handlers, called at the start of the frame once the snapshot is taken, touch by touch:
    // down for a Began touch, move for a Moved one, up for an Ended or Canceled one. A handler may
    // subscribe or unsubscribe handlers; one it adds is first called for the following touch.
    // With an owner, the handler is dropped once the owner is destroyed.
    HandlerId OnFingerDown(FingerHandler handler, const Component* owner = nullptr);
    HandlerId OnFingerMove(FingerHandler handler, const Component* owner = nullptr);
    HandlerId OnFingerUp(FingerHandler handler, const Component* owner = nullptr);
    void Unsubscribe(HandlerId id);  // an unknown id or 0: nothing happens

    // The interface module registers the resolver; an empty one clears it. Whoever registers it
    // clears it before the things it captures go away.
    void SetPointerOverUIResolver(PointerOverUIResolver resolver) { m_overUI = std::move(resolver); }
    bool IsPointerOverUI(glm::vec2 screenPosition) const;  // false while no resolver is registered

    void BeforeFrame() override;
    void LeavingScene() override;

private:
    friend class InputAction;

    struct ButtonState {
        bool held = false;
        bool wasHeld = false;  // at the previous frame
    };
    struct Handler {
        HandlerId id = 0;
        FingerHandler call;
        std::shared_ptr<const LiveToken> owner;  // null: not tied to a component
        bool tied = false;
        bool removed = false;
    };

    HandlerId Subscribe(std::vector<Handler>& list, FingerHandler handler, const Component* owner);
    void AgeSnapshot();
    void ApplyQueued();
    void Dispatch(std::vector<Handler>& list, const Touch& touch);
    void Compact(std::vector<Handler>& list);
    const ButtonState* Key(std::string_view name) const;
    const ButtonState* Mouse(int button) const;

    InputQueue m_queue;
    std::vector<InputEvent> m_carried;  // events held back for the next frame, in order
    std::vector<Touch> m_touches;
    glm::vec2 m_mousePosition{0.0f};
    std::array<ButtonState, kMouseButtons> m_mouse{};
    std::map<std::string, ButtonState, std::less<>> m_keys;  // by lower-case name
    std::vector<Handler> m_down, m_move, m_up;
    HandlerId m_nextHandler = 1;
    PointerOverUIResolver m_overUI;
};

// Makes this world's input service, once (a later call returns the same one): Input and its
// InputQueue become services and Input a system. They live on a small object "Input" kept across
// scenes, and go with the world.
Input& InstallInput(World& world);

}  // namespace engine
