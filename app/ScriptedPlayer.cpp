#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ScreenNames.h"
#include "game/boss/BossMananger.h"
#include "game/boss/GunEvent.h"
#include "game/progress/GameConstants.h"

namespace app {
namespace {

constexpr int kSteerFinger = 0;
constexpr float kKnobReach = 100.0f;     // pixels: the joystick's knob radius at its default size
constexpr double kPressPause = 0.6;      // seconds a player takes to read a popup before pressing

// An active, interactable button under an object found by name, or nullptr.
engine::Button* VisibleButton(engine::World& world, std::string_view parent, std::string_view name) {
    engine::Object* root = world.Find(parent);
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(name);
    if (!t) {
        // Buttons sit one level below a panel in most popups.
        for (engine::Transform* child : root->transform().children())
            if ((t = child->Find(name))) break;
    }
    if (!t || !t->gameObject().activeInHierarchy()) return nullptr;
    auto* b = t->gameObject().GetComponent<engine::Button>();
    return b && b->IsInteractable() ? b : nullptr;
}

bool IsPickup(const engine::Object& o) {
    const std::string& tag = o.tag();
    return tag.size() > 6 && tag.compare(tag.size() - 6, 6, "Pickup") == 0;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::World& world) : m_world(world) {}

std::string ScriptedPlayer::Describe() const {
    return "in scene \"" + m_scene + "\" after " + std::to_string(m_levelsDone) + " level(s), playing level " +
           std::to_string(game::GameConstants::GetCurrentLevel());
}

void ScriptedPlayer::EndOfFrame() {
    auto* scenes = m_world.Service<engine::SceneManager>();
    const std::string scene = scenes ? scenes->activeSceneName() : std::string();
    if (scene != m_scene) {
        ReleaseAll();
        if (scene == game::kBossScene) m_fightLevel = game::GameConstants::GetCurrentLevel();
        if (m_scene == game::kBossScene && scene == game::kLevelScene) {
            ++m_levelsDone;
            if (m_onLevelDone) m_onLevelDone({m_fightLevel, m_fightWon, game::GameConstants::GetCoins()});
        }
        m_scene = scene;
        m_fightWon = false;
        m_steerFrames = 0;
        m_pressReadyAt = m_world.time().unscaledTime() + kPressPause;
        return;
    }
    if (scene == game::kBossScene && game::BossMananger::Dead) m_fightWon = true;
    PressButtons();
    if (scene == game::kLevelScene) Steer();
    else if (scene == game::kBossScene) HoldFireButtons();
}

bool ScriptedPlayer::Press(std::string_view parent, std::string_view name) {
    engine::Button* b = VisibleButton(m_world, parent, name);
    if (!b) return false;
    b->Click();
    m_pressReadyAt = m_world.time().unscaledTime() + kPressPause;
    return true;
}

void ScriptedPlayer::PressButtons() {
    if (m_world.time().unscaledTime() < m_pressReadyAt) return;
    // A popup that shows waits for the player before anything else happens.
    const bool popup = std::any_of(std::begin(game::kPopupExits), std::end(game::kPopupExits),
                                   [this](const game::PopupExit& e) { return m_world.Find(e.popup) != nullptr; });
    if (!popup) {
        m_pressReadyAt = m_world.time().unscaledTime() + kPressPause;
        return;
    }
    ReleaseAll();
    for (const game::PopupExit& e : game::kPopupExits)
        if (Press(e.popup, e.button)) break;
}

void ScriptedPlayer::Steer() {
    if (m_world.Find(game::kTutorialPopUp) || m_world.Find(game::kRevivePopUp)) return;
    engine::Object* hole = m_world.Find("Hole");
    auto* input = m_world.Service<engine::Input>();
    if (!hole || !input) return;
    const glm::vec3 h = hole->transform().position();
    const engine::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Object* o : m_world.Objects()) {
        if (!o->activeInHierarchy() || !IsPickup(*o)) continue;
        const glm::vec3 p = o->transform().position();
        if (p.y < -0.2f) continue;  // already falling in
        const float d = glm::length(glm::vec2(p.x - h.x, p.z - h.z));
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    if (!nearest) {
        Release(kSteerFinger);
        return;
    }
    const glm::vec3 p = nearest->transform().position();
    glm::vec2 dir(p.x - h.x, p.z - h.z);  // screen right is world +x, screen up is world +z
    dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : glm::vec2(0, 1);
    const auto* platform = m_world.Service<engine::Platform>();
    const glm::vec2 screen = platform ? glm::vec2(platform->screenWidth, platform->screenHeight) : glm::vec2(540, 960);
    // Down in the open middle of the screen, away from the menu's bars and buttons.
    const glm::vec2 start(screen.x * 0.5f, screen.y * 0.45f);
    if (!m_steering) {
        input->queue().FingerDown(kSteerFinger, start);
        m_steering = true;
        return;
    }
    if (m_idleAfterStart && m_steerFrames > 2) {
        Release(kSteerFinger);
        return;
    }
    input->queue().FingerMove(kSteerFinger, start + dir * kKnobReach);
    ++m_steerFrames;
}

void ScriptedPlayer::HoldFireButtons() {
    if (m_world.Find(game::kLevelCompletedPopUp)) return;
    auto* input = m_world.Service<engine::Input>();
    if (!input) return;
    const auto buttons = m_world.FindObjectsOfType<game::GunEvent>();
    if (m_heldButtons == static_cast<int>(buttons.size())) return;
    ReleaseAll();
    m_heldButtons = static_cast<int>(buttons.size());
    // One finger on each fire button that shows, held for the rest of the fight.
    for (game::GunEvent* b : buttons) {
        auto* rt = b->gameObject().GetComponent<engine::RectTransform>();
        const auto rect = rt ? rt->ScreenRect() : std::nullopt;
        if (!rect) continue;
        input->queue().FingerDown(++m_heldFingers, rect->center());
    }
}

void ScriptedPlayer::Release(int finger) {
    auto* input = m_world.Service<engine::Input>();
    if (!input) return;
    if (finger == kSteerFinger) {
        if (!m_steering) return;
        m_steering = false;
    }
    input->queue().FingerUp(finger, {0, 0});
}

void ScriptedPlayer::ReleaseAll() {
    Release(kSteerFinger);
    auto* input = m_world.Service<engine::Input>();
    for (; m_heldFingers > 0; --m_heldFingers)
        if (input) input->queue().FingerUp(m_heldFingers, {0, 0});
    m_heldButtons = 0;
}

}  // namespace app
