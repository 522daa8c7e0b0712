#include "game/menus/CanvasWeaponSelectionMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/hole/GameManagers.h"
#include "game/hole/LevelContainer.h"
#include "game/hole/LevelManager.h"
#include "game/menus/ItemPurchaser.h"
#include "game/menus/WeaponCategory.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SoundManager.h"
#include "game/progress/WeaponManager.h"

namespace game {

namespace {

constexpr float kDimmedAlpha = 0.3f;

template <class T>
T* ComponentOf(const engine::Ref<engine::Object>& object) {
    const engine::Object* o = object.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void CanvasWeaponSelectionMenu::Awake() {
    if (Find<LevelManager>()) PrepareRows();
    for (HoleSkinButtons& entry : weaponBtn)
        if (const WeaponCategory* category = ComponentOf<WeaponCategory>(entry.selectedBtn))
            if (GameConstants::GetCurrentWeaponUnlocked(category->weaponType, category->itemNo)) entry.isLocked = false;
}

void CanvasWeaponSelectionMenu::PrepareRows() {
    const engine::Object* arena = LevelManager::Instance().CurrentLevel();
    const LevelContainer* level = arena ? arena->GetComponent<LevelContainer>() : nullptr;
    const std::vector<weaponType> none;
    const std::vector<weaponType>& inLevel = level ? level->weaponsInlevel : none;
    const WeaponManager* registry = Find<WeaponManager>();
    for (std::size_t i = 0; i < bulletRows.size(); ++i) {
        const BulletRow& row = bulletRows[i];
        const WeaponManager::Weapons* entry =
            registry && i < registry->gameWeapons.size() ? &registry->gameWeapons[i] : nullptr;
        const bool present = std::find(inLevel.begin(), inLevel.end(), row.weaponType) != inLevel.end();
        const int selected = GameConstants::GetCurrentWeaponSelected(row.weaponType);
        for (std::size_t j = 0; j < row.selectedBtn.size(); ++j) {
            const engine::Ref<engine::Object>& button = row.selectedBtn[j];
            const int variant = static_cast<int>(j);
            if (entry && j < entry->weaponSprites.size())
                if (engine::Object* icon = ButtonChild(button, 1))
                    if (engine::Image* image = icon->GetComponent<engine::Image>()) image->sprite = entry->weaponSprites[j];
            if (GameConstants::GetCurrentWeaponUnlocked(row.weaponType, variant)) ShowButtonChild(button, 2, false);
            engine::CanvasGroup* group = ComponentOf<engine::CanvasGroup>(button);
            if (present) {
                if (group) {
                    group->alpha = 1;
                    group->interactable = true;
                }
                if (variant == selected) ShowButtonChild(button, 0, true);
            } else if (!inLevel.empty() && group) {
                group->alpha = kDimmedAlpha;
                group->interactable = false;
            }
        }
    }
}

void CanvasWeaponSelectionMenu::Start() {
    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->HideBannerAds();
}

void CanvasWeaponSelectionMenu::OnDisable() {
    if (GameManagers* hub = Find<GameManagers>()) hub->UpdateButtons();
    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->ShowBannerAds();
}

void CanvasWeaponSelectionMenu::ShowClicekdBtnSkin(int index) {
    currentWeaponIndex = index;
    engine::Log::Info("Current Index: " + std::to_string(index));
}

void CanvasWeaponSelectionMenu::OnItemClicked(std::string_view buttonPath) {
    engine::Transform* found = transform().Find(buttonPath);
    if (!found) {
        engine::Log::Error("CanvasWeaponSelectionMenu.OnItemClicked: no button \"" + std::string(buttonPath) +
                           "\" below " + gameObject().Describe() + "; ignored");
        return;
    }
    OnItemClicked(&found->gameObject());
}

void CanvasWeaponSelectionMenu::OnItemClicked(engine::Object* button) {
    // The entry comes from the pressed button itself: an index announced for another button (or
    // none at all) must not buy or select the wrong variant.
    const int entry = EntryOf(button);
    if (entry < 0) {
        engine::Log::Error("CanvasWeaponSelectionMenu.OnItemClicked: " +
                           (button ? button->Describe() : std::string("no button")) + " is not in weaponBtn; ignored");
        return;
    }
    if (entry != currentWeaponIndex)
        engine::Log::Error("CanvasWeaponSelectionMenu.OnItemClicked: announced index " +
                           std::to_string(currentWeaponIndex) + " but " + button->Describe() + " is entry " +
                           std::to_string(entry) + "; using " + std::to_string(entry));
    currentWeaponIndex = entry;
    HoleSkinButtons& pressed = weaponBtn[entry];
    const ItemPurchaser* purchaser = ComponentOf<ItemPurchaser>(pressed.selectedBtn);
    const int price = purchaser ? purchaser->itemPrice : 0;
    engine::Log::Info("Item Price: " + std::to_string(price));
    if (!button->GetComponent<WeaponCategory>()) return;
    BtnClickedSound();
    if (!pressed.isLocked) {
        SetSelected(button);
        return;
    }
    if (!purchaser || GameConstants::GetGems() < price) return;
    engine::Log::Info("Subtracting Gems: " + std::to_string(price));
    GameConstants::SubstractGems(price);
    GameConstants::SetCurrentWeapon(currentWeaponIndex);
    pressed.isLocked = false;
    ShowButtonChild(pressed.selectedBtn, 2, false);
    SetSelected(button);
    if (EventsManager* events = Find<EventsManager>()) events->LogShopWeaponEvents(currentWeaponIndex);
}

void CanvasWeaponSelectionMenu::SetSelected(engine::Object* button) {
    const WeaponCategory* category = button ? button->GetComponent<WeaponCategory>() : nullptr;
    if (!category) return;
    const auto row = std::find_if(bulletRows.begin(), bulletRows.end(),
                                  [&](const BulletRow& r) { return r.weaponType == category->weaponType; });
    if (row != bulletRows.end()) {
        for (const engine::Ref<engine::Object>& variant : row->selectedBtn) ShowButtonChild(variant, 0, false);
        if (category->itemNo >= 0 && category->itemNo < static_cast<int>(row->selectedBtn.size()))
            ShowButtonChild(row->selectedBtn[category->itemNo], 0, true);
    }
    GameConstants::SetWeaponSelected(category->weaponType, category->itemNo);
    GameConstants::SetCurrentWeaponUnlocked(category->weaponType, category->itemNo);
}

void CanvasWeaponSelectionMenu::BtnBaseReward() {
    if (EventsManager* events = Find<EventsManager>())
        events->LogRewardedEvents(EventsManager::RewardTypes::Gems, EventsManager::MenuState::Clicked);
    if (QM_AdsManager* ads = Find<QM_AdsManager>())
        ads->ShowRewardedAd(
            [menu = engine::Ref<CanvasWeaponSelectionMenu>(this)] {
                if (CanvasWeaponSelectionMenu* m = menu.Get()) m->OnCompleteReward();
            },
            {}, {});
    BtnClickedSound();
}

void CanvasWeaponSelectionMenu::OnCompleteReward() {
    if (EventsManager* events = Find<EventsManager>())
        events->LogRewardedEvents(EventsManager::RewardTypes::Gems, EventsManager::MenuState::Success);
    GameConstants::AddGems(kRewardGems);
}

void CanvasWeaponSelectionMenu::CloseBtnClicked() {
    BtnClickedSound();
    if (LevelManager* levels = Find<LevelManager>())
        levels->LoadLevel(GameConstants::GetCurrentLevel(), LevelManager::LevelType::Level);
    world().Destroy(&transform().root().gameObject());
}

void CanvasWeaponSelectionMenu::BtnClickedSound() { PlaySound(SoundManager::Sound_States::Button); }

int CanvasWeaponSelectionMenu::EntryOf(const engine::Object* button) const {
    if (!button) return -1;
    for (std::size_t i = 0; i < weaponBtn.size(); ++i)
        if (weaponBtn[i].selectedBtn.Get() == button) return static_cast<int>(i);
    return -1;
}

void CanvasWeaponSelectionMenu::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "weaponBtn", weaponBtn);
    engine::Field(v, "btnObj", btnObj);
    engine::Field(v, "bulletRows", bulletRows);
}

void CanvasWeaponSelectionMenu::Methods(engine::MethodVisitor& m) {
    m.Method("ShowClicekdBtnSkin", [this](int index) { ShowClicekdBtnSkin(index); });
    m.Method("OnItemClicked", [this](std::string path) { OnItemClicked(path); });
    m.Method("BtnBaseReward", [this] { BtnBaseReward(); });
    m.Method("OnCompleteReward", [this] { OnCompleteReward(); });
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("BtnClickedSound", [this] { BtnClickedSound(); });
}

}  // namespace game
