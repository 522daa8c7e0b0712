/*
 * Pays one gem and moves on: OnEnable shows the MRec ad and logs the popup, a click runs ClaimGem,
 * and SwitchScreen loads the level scene after the delay. OnDisable undoes what OnEnable set up.
 */
#include "game/menus/CanvasClaimGemPopUp.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/NullSafe.h"
#include "game/ScreenNames.h"
#include "game/Services.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/menus/CanvasLevelCompletedPopUp.h"
#include "game/progress/GameConstants.h"

namespace game {

namespace {
using Menus = EventsManager::MenuTypes;
using MenuState = EventsManager::MenuState;
}  // namespace

void CanvasClaimGemPopUp::OnEnable() {
    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->ShowMRecAds();
    if (EventsManager* events = Find<EventsManager>())
        events->LogMenusEvents(Menus::ClaimGem, MenuState::Shown);
}

void CanvasClaimGemPopUp::Start() {
    SetActive(claimButton, true);
}

void CanvasClaimGemPopUp::ClaimGem() {
    // The flag is set before anything is paid, so a second click during the 3 s wait adds no gem
    // and schedules no second scene load.
    if (m_claimed) return;
    m_claimed = true;
    if (EventsManager* events = Find<EventsManager>())
        events->LogMenusEvents(Menus::LevelComplete, MenuState::Clicked);
    SetActive(claimButton, false);
    GameConstants::AddGems(1);
    Invoke("SwitchScreen", kSwitchDelay);
}

void CanvasClaimGemPopUp::SwitchScreen() {
    if (engine::SceneManager* scenes = Find<engine::SceneManager>(world()))
        scenes->LoadScene(kLevelScene);
}

void CanvasClaimGemPopUp::OnDisable() {
    if (EventsManager* events = Find<EventsManager>())
        events->LogMenusEvents(Menus::ClaimGem, MenuState::Closed);
    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->HideMRecAds();
}

void CanvasClaimGemPopUp::Fields(engine::FieldVisitor& v) { engine::Field(v, "claimButton", claimButton); }

// SwitchScreen is started by its name as a string in ClaimGem, so the name registered here and
// that string have to change together.
void CanvasClaimGemPopUp::Methods(engine::MethodVisitor& m) {
    m.Method("ClaimGem", [this] { ClaimGem(); });
    m.Method("SwitchScreen", [this] { SwitchScreen(); });
}

}  // namespace game
