#include "app/ScriptedPlayer.h"

#include <limits>
#include <optional>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/boss/BossMananger.h"
#include "game/boss/GunEvent.h"
#include "game/ScreenNames.h"
#include "game/progress/GameConstants.h"

namespace app {
namespace {

constexpr int kSteerFinger = 0;
constexpr int kTapFinger = 10;       // clear of the fire-button fingers 1..n
constexpr float kKnobReach = 100.0f;  // pixels: the joystick's knob radius at its default size

// An active, interactable button under a popup, or nullptr.
engine::Button* VisibleButton(engine::Object& popup, std::string_view name) {
    engine::Transform* t = popup.transform().Find(name);
    if (!t) {
        // Buttons sit one level below a panel in most popups.
        for (engine::Transform* child : popup.transform().children())
            if ((t = child->Find(name))) break;
    }
    if (!t || !t->gameObject().activeInHierarchy()) return nullptr;
    auto* b = t->gameObject().GetComponent<engine::Button>();
    return b && b->IsInteractable() ? b : nullptr;
}

std::optional<glm::vec2> ScreenCentre(engine::Object& o) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    const auto rect = rt ? rt->ScreenRect() : std::nullopt;
    if (!rect) return std::nullopt;
    return rect->center();
}

// Matches by ending, and needs at least one character before it: "CoinPickup" would count, a bare
// "Pickup" would not.
bool IsPickup(const engine::Object& o) {
    const std::string& tag = o.tag();
    return tag.size() > 6 && tag.compare(tag.size() - 6, 6, "Pickup") == 0;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::World& world) : m_world(world) {}

// Uses the scene name noted by the last EndOfFrame, which may lag behind the scene manager.
std::string ScriptedPlayer::Describe() const {
    return "in scene \"" + m_scene + "\" after " + std::to_string(m_levelsDone) + " level(s), playing level " +
           std::to_string(game::GameConstants::GetCurrentLevel());
}

void ScriptedPlayer::EndOfFrame() {
    auto* scenes = m_world.Service<engine::SceneManager>();
    const std::string scene = scenes ? scenes->activeSceneName() : std::string();
    if (scene != m_scene) {
        // The switch ended every contact of the old scene.
        m_steering = false;
        m_fireFingers = 0;
        m_heldButtons = 0;
        m_fightOver = false;
        m_target.Reset();
        if (scene == game::kBossScene) m_fightLevel = game::GameConstants::GetCurrentLevel();
        if (m_scene == game::kBossScene && scene == game::kLevelScene) {
            ++m_levelsDone;
            if (m_onLevelDone) m_onLevelDone({m_fightLevel, m_fightWon, game::GameConstants::GetCoins()});
        }
        m_scene = scene;
        m_fightWon = false;
        m_steerFrames = 0;
        return;
    }
    if (scene == game::kBossScene && game::BossMananger::Dead) m_fightWon = true;
    if (WaitOutAd()) return;
    if (AnswerPopup()) {
        if (scene == game::kBossScene) m_fightOver = true;
        return;
    }
    if (scene == game::kLevelScene) Steer();
    else if (scene == game::kBossScene && !m_fightOver) HoldFireButtons();
}

bool ScriptedPlayer::WaitOutAd() {
    const auto* ad = m_world.Service<engine::AdPresenter>();
    if (!ad || !ad->showing()) {
        m_closeAt = -1;
        return false;
    }
    // The ad took every finger; after it they go down afresh.
    LiftSteeringFinger();
    LiftFireFingers();
    m_target.Reset();
    // A rewarded ad is watched to its reward: closing it sooner would skip it.
    if (ad->viewer() != engine::AdViewer::Player || !ad->closeUsable() || ad->secondsLeft() > 0) return true;
    const double now = m_world.time().unscaledTime();
    if (m_closeAt < 0) m_closeAt = now + kPressPause;
    auto* input = m_world.Service<engine::Input>();
    if (now < m_closeAt || !input) return true;
    const glm::vec2 close = ad->closeButton().center();
    input->queue().FingerDown(kTapFinger, close);
    input->queue().FingerUp(kTapFinger, close);
    m_closeAt = now + kPressPause;
    return true;
}

bool ScriptedPlayer::AnswerPopup() {
    engine::Object* popup = nullptr;
    std::string_view buttonName;
    for (const game::PopupExit& a : game::kPopupExits)
        if ((popup = m_world.Find(a.popup))) {
            buttonName = a.button;
            break;
        }
    if (!popup) {
        m_target.Reset();
        return false;
    }
    // A hand that reads a popup is off the joystick and the fire buttons.
    LiftSteeringFinger();
    LiftFireFingers();

    engine::Button* button = VisibleButton(*popup, buttonName);
    const double now = m_world.time().unscaledTime();
    if (!button) {
        m_target.Reset();
        return true;
    }
    if (m_target.Get() != &button->gameObject()) {
        m_target = engine::Ref<engine::Object>(&button->gameObject());
        m_pressAt = now + kPressPause;
    }
    auto* input = m_world.Service<engine::Input>();
    const auto centre = ScreenCentre(button->gameObject());
    if (now < m_pressAt || !input || !centre) return true;
    // Down and up together: the input queue shows the press this frame and the lift the next.
    input->queue().FingerDown(kTapFinger, *centre);
    input->queue().FingerUp(kTapFinger, *centre);
    m_pressAt = now + kPressPause;  // and, if it still shows, once more after another look
    return true;
}

void ScriptedPlayer::Steer() {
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
        LiftSteeringFinger();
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
        LiftSteeringFinger();
        return;
    }
    input->queue().FingerMove(kSteerFinger, start + dir * kKnobReach);
    ++m_steerFrames;
}

void ScriptedPlayer::HoldFireButtons() {
    auto* input = m_world.Service<engine::Input>();
    if (!input) return;
    const std::vector<game::GunEvent*> buttons = ShownFireButtons();
    if (m_heldButtons == static_cast<int>(buttons.size())) return;
    LiftFireFingers();
    m_heldButtons = static_cast<int>(buttons.size());
    // One finger on each fire button that shows, held for the rest of the fight.
    for (game::GunEvent* b : buttons)
        if (const auto centre = ScreenCentre(b->gameObject())) input->queue().FingerDown(++m_fireFingers, *centre);
}

std::vector<game::GunEvent*> ScriptedPlayer::ShownFireButtons() {
    // Objects are kept in the order they were made: the new ones are at the end.
    const std::vector<engine::Object*> objects = m_world.Objects();
    auto fresh = objects.end();
    while (fresh != objects.begin() && (*(fresh - 1))->creationIndex() > m_lookedAtUpTo) --fresh;
    for (auto it = fresh; it != objects.end(); ++it)
        for (game::GunEvent* b : (*it)->GetComponents<game::GunEvent>()) m_fireButtons.emplace_back(b);
    if (!objects.empty() && objects.back()->creationIndex() > m_lookedAtUpTo) m_lookedAtUpTo = objects.back()->creationIndex();
    std::erase_if(m_fireButtons, [](const engine::Ref<game::GunEvent>& b) { return !b.Get(); });
    std::vector<game::GunEvent*> shown;
    for (const engine::Ref<game::GunEvent>& r : m_fireButtons)
        if (game::GunEvent* b = r.Get(); b && b->gameObject().activeInHierarchy()) shown.push_back(b);
    return shown;
}

void ScriptedPlayer::LiftSteeringFinger() {
    if (!m_steering) return;
    m_steering = false;
    if (auto* input = m_world.Service<engine::Input>()) input->queue().FingerUp(kSteerFinger, {0, 0});
}

void ScriptedPlayer::LiftFireFingers() {
    auto* input = m_world.Service<engine::Input>();
    for (; m_fireFingers > 0; --m_fireFingers)
        if (input) input->queue().FingerUp(m_fireFingers, {0, 0});
    m_heldButtons = 0;
}

}  // namespace app
