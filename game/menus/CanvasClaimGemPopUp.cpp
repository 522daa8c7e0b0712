/*
 * Gives a gem for one press and then moves on to the next scene. Enabling and disabling the popup
 * bracket the banner ad and the shown and closed events, while ClaimGem pays and schedules
 * SwitchScreen by name.
 */
#include "game/menus/CanvasClaimGemPopUp.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/menus/CanvasLevelCompletedPopUp.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

namespace {
using Menus = EventsManager::MenuTypes;
using MenuState = EventsManager::MenuState;
}  // namespace

void CanvasClaimGemPopUp::OnEnable() {
    if (QM_AdsManager& ads = QM_AdsManager::Instance(); IsLive(&ads)) ads.ShowMRecAds();
    if (EventsManager& events = EventsManager::Instance(); IsLive(&events))
        events.LogMenusEvents(Menus::ClaimGem, MenuState::Shown);
}

void CanvasClaimGemPopUp::Start() {
    if (engine::Object* button = claimButton.Get()) button->SetActive(true);
}

void CanvasClaimGemPopUp::ClaimGem() {
    if (m_claimed) return;
    // Set before anything else happens, so a second press during the 3 s wait cannot add another
    // gem or schedule a second scene load.
    m_claimed = true;
    if (EventsManager& events = EventsManager::Instance(); IsLive(&events))
        events.LogMenusEvents(Menus::LevelComplete, MenuState::Clicked);
    if (engine::Object* button = claimButton.Get()) button->SetActive(false);
    // Paid at once, not after the wait, so the gem does not depend on SwitchScreen running.
    GameConstants::AddGems(1);
    Invoke("SwitchScreen", kSwitchDelay);
}

void CanvasClaimGemPopUp::SwitchScreen() {
    if (engine::SceneManager* scenes = world().Service<engine::SceneManager>())
        scenes->LoadScene(CanvasLevelCompletedPopUp::kNextScene);
}

void CanvasClaimGemPopUp::OnDisable() {
    if (EventsManager& events = EventsManager::Instance(); IsLive(&events))
        events.LogMenusEvents(Menus::ClaimGem, MenuState::Closed);
    // Undoes the ShowMRecAds of OnEnable, so the banner does not outlast the popup.
    if (QM_AdsManager& ads = QM_AdsManager::Instance(); IsLive(&ads)) ads.HideMRecAds();
}

void CanvasClaimGemPopUp::Fields(engine::FieldVisitor& v) { engine::Field(v, "claimButton", claimButton); }

// Invoke looks up SwitchScreen by this string, and the button's click is bound to ClaimGem.
void CanvasClaimGemPopUp::Methods(engine::MethodVisitor& m) {
    m.Method("ClaimGem", [this] { ClaimGem(); });
    m.Method("SwitchScreen", [this] { SwitchScreen(); });
}

}  // namespace game
