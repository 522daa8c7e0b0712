#pragma once
// InputQueue: where the front end and tests put raw input (fingers, mouse, keys) as it happens. It
// is only a record: Input applies everything queued at the start of the next frame, so a frame
// sees one consistent snapshot. Positions are pixels, origin lower-left, y up (see Touch.h).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp };
    Kind kind = Kind::FingerDown;
    int id = 0;                 // finger id, or mouse button (0 left, 1 right, 2 middle)
    glm::vec2 position{0.0f};   // fingers and mouse moves
    std::string key;            // key events: the key's name
};

class InputQueue {
public:
    void FingerDown(int fingerId, glm::vec2 position) { Push({InputEvent::Kind::FingerDown, fingerId, position, {}}); }
    void FingerMove(int fingerId, glm::vec2 position) { Push({InputEvent::Kind::FingerMove, fingerId, position, {}}); }
    void FingerUp(int fingerId, glm::vec2 position) { Push({InputEvent::Kind::FingerUp, fingerId, position, {}}); }
    // The system took the finger away (a call, focus loss): it ends where it last was.
    void FingerCancel(int fingerId) { Push({InputEvent::Kind::FingerCancel, fingerId, {}, {}}); }
    void MouseMove(glm::vec2 position) { Push({InputEvent::Kind::MouseMove, 0, position, {}}); }
    void MouseDown(int button) { Push({InputEvent::Kind::MouseDown, button, {}, {}}); }
    void MouseUp(int button) { Push({InputEvent::Kind::MouseUp, button, {}, {}}); }
    // Key names are the front end's ("Space", "M", "Escape"), compared without regard to case.
    void KeyDown(std::string_view name) { Push({InputEvent::Kind::KeyDown, 0, {}, std::string(name)}); }
    void KeyUp(std::string_view name) { Push({InputEvent::Kind::KeyUp, 0, {}, std::string(name)}); }

    bool empty() const { return m_events.empty(); }
    // Hands over everything queued so far, oldest first, and empties the queue.
    std::vector<InputEvent> Take() { return std::exchange(m_events, {}); }
    // Drops every finger event queued so far; the others stay, in order.
    void DropFingerEvents() { std::erase_if(m_events, IsFingerEvent); }

    static bool IsFingerEvent(const InputEvent& e) {
        using K = InputEvent::Kind;
        return e.kind == K::FingerDown || e.kind == K::FingerMove || e.kind == K::FingerUp ||
               e.kind == K::FingerCancel;
    }

private:
    void Push(InputEvent e) { m_events.push_back(std::move(e)); }

    std::vector<InputEvent> m_events;
};

}  // namespace engine
