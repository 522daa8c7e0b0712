/*
 * Touch events write MovementAmount and Update reads it, so the agent keeps moving between events
 * while the finger rests. The down handler claims a finger and fixes m_centre; the move and up
 * handlers act for that finger alone, and deflection is measured from that centre. The handlers
 * are subscribed from OnEnable to OnDisable, and Awake supplies the agent that Update moves.
 */
#include "game/hole/JoystickManager.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Services.h"
#include "game/hole/JoyStick.h"
#include "game/menus/CanvasMainMenu.h"

namespace game {

void JoystickManager::Awake() {
    engine::NavMeshAgent* agent = gameObject().GetComponent<engine::NavMeshAgent>();
    playerAgent = agent ? engine::Ref<engine::NavMeshAgent>(agent) : engine::Ref<engine::NavMeshAgent>();
    if (!agent) engine::Log::Error(Describe() + ": no NavMeshAgent on its object; the hole won't move");
    if (JoystickSize.x <= 0)
        engine::Log::Error(Describe() + ": JoystickSize.x must be above 0; the knob can't deflect");
}

void JoystickManager::OnEnable() {
    engine::Input* input = Find<engine::Input>(world());
    if (!input) {
        engine::Log::Error(Describe() + ": no touch input in this world; the joystick can't be used");
        return;
    }
    // The lambdas capture this, so the returned handler ids are kept for OnDisable to unsubscribe
    // with.
    m_downHandler = input->OnFingerDown([this](const engine::Touch& t) { HandleFingerDown(t); }, this);
    m_upHandler = input->OnFingerUp([this](const engine::Touch& t) { HandleFingerUp(t); }, this);
    m_moveHandler = input->OnFingerMove([this](const engine::Touch& t) { HandleFingerMove(t); }, this);
}

void JoystickManager::OnDisable() {
    if (engine::Input* input = Find<engine::Input>(world())) {
        input->Unsubscribe(m_downHandler);
        input->Unsubscribe(m_upHandler);
        input->Unsubscribe(m_moveHandler);
    }
    m_downHandler = m_upHandler = m_moveHandler = 0;
}

glm::vec2 JoystickManager::ScreenSize() const {
    // A default-built Platform supplies the size when the world has none, so callers need no null
    // check.
    const engine::Platform fallback;
    const engine::Platform* platform = Find<engine::Platform>(world());
    const engine::Platform& p = platform ? *platform : fallback;
    return {static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
}

bool JoystickManager::IsOverUi(glm::vec2 screenPosition) const {
    const engine::Input* input = Find<engine::Input>(world());
    return input && input->IsPointerOverUI(screenPosition);
}

// With a size of 200 x 200 on a screen 1920 high, a touch at (30, 1900) gives the centre (100,
// 1820).
glm::vec2 JoystickManager::ClampStartPosition(glm::vec2 p) const {
    const float halfW = JoystickSize.x / 2;
    const float halfH = JoystickSize.y / 2;
    const float screenH = ScreenSize().y;
    glm::vec2 c = p;
    if (p.x < halfW) c.x = halfW;
    if (p.y < halfH) c.y = halfH;
    else if (p.y > screenH - halfH) c.y = screenH - halfH;
    return c;
}

void JoystickManager::HandleFingerDown(const engine::Touch& finger) {
    // A second finger is ignored until the owning one lifts.
    if (MovementFinger) return;
    if (finger.position.x > ScreenSize().x) return;
    if (IsOverUi(finger.position)) return;  // buttons and panels keep their touches

    MovementFinger = finger.fingerId;
    MovementAmount = glm::vec2(0.0f);
    // The centre is the clamped point, not the touch itself, so a finger that lands near an edge
    // is already off centre and its next move event can deflect the knob.
    m_centre = ClampStartPosition(finger.position);
    if (JoyStick* stick = Joystick.Get()) {
        stick->gameObject().SetActive(true);
        if (engine::RectTransform* rect = stick->joyStickObj.Get()) {
            rect->SetSizeDelta(JoystickSize);
            rect->SetAnchoredPosition(m_centre);
        }
    }
}

void JoystickManager::HandleFingerMove(const engine::Touch& finger) {
    if (!MovementFinger || *MovementFinger != finger.fingerId) return;
    // Over an element the knob and the amount keep their last values: the hole goes on as before.
    if (IsOverUi(finger.position)) return;

    const float radius = JoystickSize.x * 0.5f;
    glm::vec2 d = finger.position - m_centre;
    const float length = glm::length(d);
    // Shortens the offset to the rim and keeps its direction. With a radius of 100, an offset of
    // (300, 400) has length 500 and becomes (60, 80), so the amount is (0.6, 0.8).
    if (length > radius) d *= radius / length;
    // A zero radius gives no movement instead of a division by zero.
    MovementAmount = radius > 0 ? d / radius : glm::vec2(0.0f);
    if (JoyStick* stick = Joystick.Get())
        if (engine::RectTransform* knob = stick->Knob.Get()) knob->SetAnchoredPosition(d);
}

void JoystickManager::HandleFingerUp(const engine::Touch& finger) {
    if (!MovementFinger || *MovementFinger != finger.fingerId) return;
    MovementFinger.reset();
    if (JoyStick* stick = Joystick.Get()) {
        if (engine::RectTransform* knob = stick->Knob.Get()) knob->SetAnchoredPosition(glm::vec2(0.0f));
        stick->gameObject().SetActive(false);
    }
    // Without this Update would go on moving the agent by the last deflection.
    MovementAmount = glm::vec2(0.0f);
}

void JoystickManager::Update() {
    engine::NavMeshAgent* agent = playerAgent.Get();
    // The longest step for this frame, which the deflection then scales: speed 5 over 0.02 s is
    // 0.1, so an amount of (0.6, 0.8) moves the agent by (0.06, 0, 0.08).
    const float s = agent ? agent->speed * static_cast<float>(world().time().deltaTime()) : 0.0f;
    const glm::vec3 m(MovementAmount.x * s, 0.0f, MovementAmount.y * s);
    // Tests the step and not the deflection, so without an agent, or in a frame of zero time, the
    // phase is not started.
    if (glm::length(m) != 0 && !started) {
        // Set before the listeners run and also when no button is found, so the press or the error
        // line happens once.
        started = true;
        // The listeners run whatever the button's state: the press is the joystick's, not a tap.
        CanvasMainMenu* menu = canvasMainMenu.Get();
        if (engine::Button* play = menu ? menu->mainButton.Get() : nullptr) play->onClick.Invoke();
        else engine::Log::Error(Describe() + ": no canvasMainMenu with a mainButton; the phase wasn't started");
    }
    if (agent) agent->Move(m);
}

void JoystickManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "JoystickSize", JoystickSize);
    engine::Field(v, "Joystick", Joystick);
    engine::Field(v, "canvasMainMenu", canvasMainMenu);
}

}  // namespace game
