#pragma once
// JoystickManager: steers the hole with a floating joystick. A finger that goes down anywhere but
// on an element of the "UI" layer brings the joystick up there (kept inside the screen's lower,
// left and upper edges); its knob then follows that finger within half the joystick's width, and
// the knob's deflection (MovementAmount, length at most 1) moves the hole's navigation agent every
// frame at the agent's speed: screen right is world +x, screen up world +z. Only one finger steers
// at a time. The first frame that moves the hole presses the main menu's play button, once per
// joystick (so once per load of the hole scene).
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshAgent;
struct Touch;
}  // namespace engine

namespace game {

class CanvasMainMenu;
class JoyStick;

class JoystickManager : public engine::Component {
    QM_COMPONENT(JoystickManager)
public:
    // Designer-set.
    glm::vec2 JoystickSize{200.0f, 200.0f};  // canvas units (screen pixels); knob radius = x / 2
    engine::Ref<JoyStick> Joystick;
    engine::Ref<CanvasMainMenu> canvasMainMenu;  // its mainButton starts the phase

    // Taken from its own object at creation.
    engine::Ref<engine::NavMeshAgent> playerAgent;
    // The finger that owns the joystick; none while idle.
    std::optional<int> MovementFinger;
    glm::vec2 MovementAmount{0.0f};
    bool started = false;  // this joystick has pressed the play button

    // The joystick's centre for a finger that went down at p (screen pixels): at least half the
    // joystick's size from the left, bottom and top edges; the right edge is not kept.
    glm::vec2 ClampStartPosition(glm::vec2 p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void HandleFingerDown(const engine::Touch& finger);
    void HandleFingerMove(const engine::Touch& finger);
    void HandleFingerUp(const engine::Touch& finger);
    bool IsOverUi(glm::vec2 screenPosition) const;
    glm::vec2 ScreenSize() const;

    std::uint64_t m_downHandler = 0;
    std::uint64_t m_moveHandler = 0;
    std::uint64_t m_upHandler = 0;
    glm::vec2 m_centre{0.0f};  // where the joystick was placed by the accepted finger
};

}  // namespace game
