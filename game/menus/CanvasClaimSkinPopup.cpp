/*
 * Offers the next locked skin for a rewarded ad and then returns to the level scene. OnEnable
 * shows the picture, BtnWatchVidotoClaimSkin starts the ad, and the ad answers through
 * OnCompleteSkinClaim or OnFaiiedSkinClaim. Both the reward and the close button leave through a
 * delayed LoadScene. m_claimed is what keeps the reward to one skin.
 */
#include "game/menus/CanvasClaimSkinPopup.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/NullSafe.h"
#include "game/ScreenNames.h"
#include "game/Services.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/hole/HoleManager.h"
#include "game/menus/CanvasLevelCompletedPopUp.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SoundManager.h"
#include "game/progress/TextureManager.h"

namespace game {

namespace {

using Menus = EventsManager::MenuTypes;
using MenuState = EventsManager::MenuState;

// A reward callback that does nothing once the popup is gone (the ad may answer after the scene).
QM_AdsManager::Action Guarded(CanvasClaimSkinPopup& self, void (CanvasClaimSkinPopup::*call)()) {
    // The lambda holds a Ref instead of the bare pointer, because the ad can outlast the popup;
    // Get is asked only when the answer arrives.
    return [popup = engine::Ref<CanvasClaimSkinPopup>(&self), call] {
        if (CanvasClaimSkinPopup* p = popup.Get()) (p->*call)();
    };
}

}  // namespace

// Shares the level-completed popup's search, so the skin pictured there and the one offered here
// follow the same rule.
int CanvasClaimSkinPopup::GetCurrentSkinToUnlock() { return CanvasLevelCompletedPopUp::GetCurrentSkinToUnlock(); }

void CanvasClaimSkinPopup::OnEnable() {
    if (TextureManager* sprites = Find<TextureManager>())
        if (engine::Image* image = skinImage.Get()) image->sprite = sprites->SkinWithBlackBg(GetCurrentSkinToUnlock());
    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->ShowMRecAds();
    if (EventsManager* events = Find<EventsManager>()) events->LogMenusEvents(Menus::ClaimSkin, MenuState::Shown);
}

void CanvasClaimSkinPopup::BtnWatchVidotoClaimSkin() {
    PlaySound(SoundManager::Sound_States::Button);
    // Checked after the sound: a press after the claim still clicks but starts no further ad.
    if (m_claimed) return;
    if (QM_AdsManager* ads = Find<QM_AdsManager>())
        ads->ShowRewardedAd(Guarded(*this, &CanvasClaimSkinPopup::OnCompleteSkinClaim),
                           Guarded(*this, &CanvasClaimSkinPopup::OnFaiiedSkinClaim),
                           Guarded(*this, &CanvasClaimSkinPopup::OnFaiiedSkinClaim));
    if (EventsManager* events = Find<EventsManager>()) events->LogMenusEvents(Menus::ClaimSkin, MenuState::Clicked);
}

void CanvasClaimSkinPopup::OnCompleteSkinClaim() {
    // Repeated here as well as at the button, since an ad started before the claim could still
    // answer after it.
    if (m_claimed) return;
    m_claimed = true;
    // Read once, before the unlock below. The search returns the lowest locked skin, so with 1 to
    // 3 unlocked it gives 4 here, but would give 5 once 4 is unlocked, and the event, the
    // selection and the unlock must all mean the same skin.
    const int skin = GetCurrentSkinToUnlock();
    if (EventsManager* events = Find<EventsManager>()) {
        events->LogMenusEvents(Menus::ClaimSkin, MenuState::Success);
        events->LogClaimSkinRWEvents(skin);
    }
    GameConstants::SetCurrentSkin(skin);
    GameConstants::SetSkinUnlocked(skin);
    engine::Log::Info("Skin Unlocked");
    Invoke("LoadScene", 0.5);
}

// Only logs. m_claimed stays false, so the player can press the ad button again or close the
// popup.
void CanvasClaimSkinPopup::OnFaiiedSkinClaim() {
    if (EventsManager* events = Find<EventsManager>()) events->LogMenusEvents(Menus::ClaimSkin, MenuState::Failed);
}

void CanvasClaimSkinPopup::CloseBtnClicked() {
    PlaySound(SoundManager::Sound_States::Button);
    // Leaves without touching m_claimed or the saved skins, so the same skin remains the next one
    // to unlock.
    Invoke("LoadScene", 0.01);
}

void CanvasClaimSkinPopup::OnPopUpSound() {
    PlaySound(SoundManager::Sound_States::on_Pop_Up);
}

void CanvasClaimSkinPopup::LoadScene() {
    if (engine::SceneManager* scenes = Find<engine::SceneManager>(world()))
        scenes->LoadScene(kLevelScene);
}

void CanvasClaimSkinPopup::OnDisable() {
    // The popup goes with the boss scene; the next hole-phase start stops the countdown again.
    HoleManager::startTime = true;
    // Pairs with ShowMRecAds in OnEnable, whichever way the popup goes away.
    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->HideMRecAds();
    if (EventsManager* events = Find<EventsManager>()) events->LogMenusEvents(Menus::ClaimSkin, MenuState::Closed);
}

void CanvasClaimSkinPopup::Fields(engine::FieldVisitor& v) { engine::Field(v, "skinImage", skinImage); }

// LoadScene is also invoked by name after a delay, so its string here must match the one passed to
// Invoke.
void CanvasClaimSkinPopup::Methods(engine::MethodVisitor& m) {
    m.Method("BtnWatchVidotoClaimSkin", [this] { BtnWatchVidotoClaimSkin(); });
    m.Method("OnCompleteSkinClaim", [this] { OnCompleteSkinClaim(); });
    m.Method("OnFaiiedSkinClaim", [this] { OnFaiiedSkinClaim(); });
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("OnPopUpSound", [this] { OnPopUpSound(); });
    m.Method("LoadScene", [this] { LoadScene(); });
}

}  // namespace game
