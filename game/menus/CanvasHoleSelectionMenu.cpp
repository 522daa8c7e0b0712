/*
 * Runs the skin menu from saved progress to purchase. Awake sets up the buttons and opens the tab
 * of the current skin; after that each click goes through ShowClicekdBtnSkin, which selects, buys
 * with gems or starts an ad. btnindex and itemPurchaserScript carry the clicked skin over to
 * onCompleteSkinReward. The parts of a skin button are found by child index: 0 is the selection
 * mark, 1 the picture, 2 is hidden on unlocking and 3 is the ad offer.
 */
#include "game/menus/CanvasHoleSelectionMenu.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/hole/GameManagers.h"
#include "game/hole/HoleManager.h"
#include "game/menus/ItemPurchaser.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SoundManager.h"
#include "game/progress/TextureManager.h"

namespace game {

namespace {

using Menus = EventsManager::MenuTypes;
using MenuState = EventsManager::MenuState;
// Awake's choice of tab and UpdateUI's ad offers both split the skin indices at these two numbers,
// so the order of holeSkins has to agree with them.
constexpr int kFirstSpecial = 6;
constexpr int kFirstPro = 12;

// A reward callback that does nothing once the menu is gone (the ad may answer after it closed).
QM_AdsManager::Action Guarded(CanvasHoleSelectionMenu& self, void (CanvasHoleSelectionMenu::*call)()) {
    return [menu = engine::Ref<CanvasHoleSelectionMenu>(&self), call] {
        if (CanvasHoleSelectionMenu* m = menu.Get()) (m->*call)();
    };
}

void LogMenu(MenuState state) {
    if (EventsManager* events = Find<EventsManager>()) events->LogMenusEvents(Menus::SkinMenu, state);
}

}  // namespace

void CanvasHoleSelectionMenu::Awake() {
    currentSkinIndex = GameConstants::GetCurrentSkin();
    // A stored index outside the list leaves the preview and the marks as they are; a negative one
    // then opens the Basic tab below.
    if (InRange(currentSkinIndex)) {
        if (engine::Object* picture = ButtonChild(holeSkins[currentSkinIndex].selectedBtn, 1))
            if (const engine::Image* image = picture->GetComponent<engine::Image>()) ShowPreview(image->sprite);
        ShowButtonChild(holeSkins[currentSkinIndex].selectedBtn, 0, true);
    }
    for (int i = 0; i < static_cast<int>(holeSkins.size()); ++i) {
        if (ItemPurchaser* purchaser = PurchaserOf(i)) {
            // Gives each purchaser its own strings, for example "_7_" at the end for skin 7. This
            // appends, so it must run once per purchaser, and it comes before a tab is opened
            // because UpdateUI may call UpdateText on them.
            const std::string suffix = "_" + std::to_string(i) + "_";
            purchaser->UnlockItemString += suffix;
            purchaser->WatchVideoString += suffix;
        }
        // Only ever clears the lock: a skin not saved as unlocked keeps the isLocked value it came
        // with.
        if (GameConstants::GetCurrentSkinUnlocked(i)) {
            holeSkins[i].isLocked = false;
            ShowButtonChild(holeSkins[i].selectedBtn, 2, false);
        }
    }
    // Follows the loop because opening Special or Pro runs UpdateUI, which reads the isLocked
    // flags just set.
    if (currentSkinIndex < kFirstSpecial) OpenBasicMenu();
    else if (currentSkinIndex < kFirstPro) OpenSpecialMenu();
    else OpenProMenu();
    LogMenu(MenuState::Clicked);
    LogMenu(MenuState::Shown);
}

// Moving the panel to the last sibling draws it over the other two, which stay active underneath.
// The type is stored here so that a following UpdateUI knows which tab is in front.
void CanvasHoleSelectionMenu::BringToFront(const engine::Ref<engine::Object>& panel, SkinSelectionType type) {
    if (engine::Object* p = panel.Get()) p->transform().SetAsLastSibling();
    skinSelectionType = type;
    BtnClickedSound();
}

// Needs no UpdateUI, as Basic skins are never turned into ad offers.
void CanvasHoleSelectionMenu::OpenBasicMenu() {
    BringToFront(basicMenu, SkinSelectionType::Basic);
    engine::Log::Info("Basic Menu Clicked");
}

void CanvasHoleSelectionMenu::OpenSpecialMenu() {
    BringToFront(specialMenu, SkinSelectionType::Special);
    UpdateUI();
    engine::Log::Info("Special Menu Clicked");
}

void CanvasHoleSelectionMenu::OpenProMenu() {
    BringToFront(proMenu, SkinSelectionType::Pro);
    UpdateUI();
    engine::Log::Info("Pro Menu Clicked");
}

// Handles a click on any skin button. An unlocked skin is selected at once; a locked one is bought
// if the gems suffice; otherwise an ad starts, but only outside the Basic tab and only for a skin
// marked as RewardedAd. In the remaining cases the click just changes the preview and clears the
// marks.
void CanvasHoleSelectionMenu::ShowClicekdBtnSkin(int index) {
    if (!InRange(index)) {
        engine::Log::Error("CanvasHoleSelectionMenu.ShowClicekdBtnSkin: skin " + std::to_string(index) +
                           " is not one of the " + std::to_string(holeSkins.size()) + " skins; ignored");
        return;
    }
    btnindex = index;
    BtnClickedSound();
    // Must come before the purchase checks: it can switch this skin's Purchasetype to RewardedAd,
    // which is tested further down.
    UpdateUI();
    if (const TextureManager* sprites = Find<TextureManager>()) ShowPreview(sprites->SkinWithBlackBg(index));

    ItemPurchaser* purchaser = PurchaserOf(index);
    itemPurchaserScript = purchaser ? engine::Ref<ItemPurchaser>(purchaser) : engine::Ref<ItemPurchaser>();
    // The clicked skin's own mark is set later, and only if it is or becomes unlocked, so clicking
    // a locked skin can leave no button marked.
    for (int i = 0; i < static_cast<int>(holeSkins.size()); ++i)
        if (i != index) ShowButtonChild(holeSkins[i].selectedBtn, 0, false);

    HoleSkinButtons& skin = holeSkins[index];
    if (!skin.isLocked) {
        ShowButtonChild(skin.selectedBtn, 0, true);
        GameConstants::SetCurrentSkin(index);
        if (GameManagers* hub = Find<GameManagers>()) hub->ApplySkin();
        return;
    }
    if (!purchaser) return;  // a locked skin without a price can't be bought here
    // Gems come first even for a skin already offered for ads. With 25 gems and a price of 20 the
    // skin is bought and 5 gems remain; with exactly 20 it is bought too.
    if (GameConstants::GetGems() >= purchaser->itemPrice) {
        GameConstants::SubstractGems(purchaser->itemPrice);
        MarkUnlocked(index);
        if (EventsManager* events = Find<EventsManager>()) events->LogShopSkinEvents(index);
        return;
    }
    if (skinSelectionType == SkinSelectionType::Basic ||
        purchaser->Purchasetype != GameConstants::PurchaseType::RewardedAd)
        return;
    if (EventsManager* events = Find<EventsManager>())
        events->LogRewardedEvents(EventsManager::RewardTypes::Skin, MenuState::Clicked);
    if (QM_AdsManager* ads = Find<QM_AdsManager>())
        ads->ShowRewardedAd(Guarded(*this, &CanvasHoleSelectionMenu::onCompleteSkinReward),
                            Guarded(*this, &CanvasHoleSelectionMenu::OnSkinFailed),
                            Guarded(*this, &CanvasHoleSelectionMenu::OnSkinFailed));
}

// Credits one watched video to the last clicked skin, found through itemPurchaserScript and
// btnindex. The new count is stored before the target is checked, so progress survives when more
// videos are needed: with a target of 3, a reward at 1 only updates the text to 2, and the one at
// 2 unlocks.
void CanvasHoleSelectionMenu::onCompleteSkinReward() {
    ItemPurchaser* purchaser = itemPurchaserScript.Get();
    if (!purchaser || !InRange(btnindex)) return;
    purchaser->SetWatchedVideos(purchaser->GetWatchedVideos() + 1);
    purchaser->UpdateText();
    // At or past the target: a counter raised under an older, larger target still unlocks.
    if (!purchaser->HasWatchedEnough()) return;
    MarkUnlocked(btnindex);
    // The ad offer is hidden here because MarkUnlocked handles only children 0 and 2.
    ShowButtonChild(holeSkins[btnindex].selectedBtn, 3, false);
    if (EventsManager* events = Find<EventsManager>()) {
        events->LogShopSkinEvents(btnindex);
        events->LogRewardedEvents(EventsManager::RewardTypes::Skin, MenuState::Success);
    }
}

void CanvasHoleSelectionMenu::OnSkinFailed() { LogMenu(MenuState::Failed); }

// Makes the skin both owned and current, in the saved data and on its button. It doesn't check the
// index, so callers must have done that; both do.
void CanvasHoleSelectionMenu::MarkUnlocked(int index) {
    GameConstants::SetCurrentSkin(index);
    GameConstants::SetSkinUnlocked(index);
    holeSkins[index].isLocked = false;
    ShowButtonChild(holeSkins[index].selectedBtn, 2, false);
    ShowButtonChild(holeSkins[index].selectedBtn, 0, true);
}

void CanvasHoleSelectionMenu::CloseBtnClicked() {
    // Destroys the root of the hierarchy, so the whole menu goes and not just this object.
    world().Destroy(&transform().root().gameObject());
    LogMenu(MenuState::Closed);
    BtnClickedSound();
    // MarkUnlocked doesn't tell the hub about a newly bought skin, so this is where the hole is
    // asked to set its skin again.
    if (GameManagers* hub = Find<GameManagers>())
        if (HoleManager* hole = hub->holeScript.Get()) hole->SetSkin();
}

void CanvasHoleSelectionMenu::OnDisable() {
    if (GameManagers* hub = Find<GameManagers>()) hub->UpdateButtons();
}

// Leaves the current skin, the gems and the video counters alone.
void CanvasHoleSelectionMenu::UnlockAllSkin() {
    for (int i = 0; i < static_cast<int>(holeSkins.size()); ++i) {
        holeSkins[i].isLocked = false;
        GameConstants::SetSkinUnlocked(i);
        ShowButtonChild(holeSkins[i].selectedBtn, 2, false);
    }
}

void CanvasHoleSelectionMenu::BtnClickedSound() { PlaySound(SoundManager::Sound_States::Button); }

// Turns locked skins the player can't pay for into ad offers, in the front tab only. With 100
// gems, a locked skin 7 priced 250 changes while Special is in front; one priced 100 keeps its gem
// price. Nothing here switches an offer back when gems are added later.
void CanvasHoleSelectionMenu::UpdateUI() {
    const int gems = GameConstants::GetGems();
    for (int i = 0; i < static_cast<int>(holeSkins.size()); ++i) {
        ItemPurchaser* purchaser = PurchaserOf(i);
        if (!holeSkins[i].isLocked || !purchaser || purchaser->itemPrice <= gems) continue;
        const bool inFrontTab = (skinSelectionType == SkinSelectionType::Special && i >= kFirstSpecial && i < kFirstPro) ||
                                (skinSelectionType == SkinSelectionType::Pro && i >= kFirstPro);
        // A button without child 2 is skipped altogether and keeps its purchase type.
        if (!inFrontTab || !ButtonChild(holeSkins[i].selectedBtn, 2)) continue;
        ShowButtonChild(holeSkins[i].selectedBtn, 2, false);
        ShowButtonChild(holeSkins[i].selectedBtn, 3, true);
        purchaser->Purchasetype = GameConstants::PurchaseType::RewardedAd;
        purchaser->UpdateText();
    }
}

void CanvasHoleSelectionMenu::ShowPreview(engine::SpriteRef sprite) {
    if (engine::Object* preview = selectedSkinimg.Get())
        if (engine::Image* image = preview->GetComponent<engine::Image>()) image->sprite = std::move(sprite);
}

// Null for an index out of range, an unset button or a button without an ItemPurchaser; callers
// treat all three as a skin without a price.
ItemPurchaser* CanvasHoleSelectionMenu::PurchaserOf(int index) const {
    if (!InRange(index)) return nullptr;
    const engine::Object* button = holeSkins[index].selectedBtn.Get();
    return button ? button->GetComponent<ItemPurchaser>() : nullptr;
}

void CanvasHoleSelectionMenu::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "basicMenu", basicMenu);
    engine::Field(v, "specialMenu", specialMenu);
    engine::Field(v, "proMenu", proMenu);
    engine::Field(v, "selectedSkinimg", selectedSkinimg);
    engine::Field(v, "skinSelectionType", skinSelectionType);
    engine::Field(v, "holeSkins", holeSkins);
}

void CanvasHoleSelectionMenu::Methods(engine::MethodVisitor& m) {
    m.Method("OpenBasicMenu", [this] { OpenBasicMenu(); });
    m.Method("OpenSpecialMenu", [this] { OpenSpecialMenu(); });
    m.Method("OpenProMenu", [this] { OpenProMenu(); });
    // Takes the skin index as an argument, so one method serves all the skin buttons.
    m.Method("ShowClicekdBtnSkin", [this](int index) { ShowClicekdBtnSkin(index); });
    m.Method("onCompleteSkinReward", [this] { onCompleteSkinReward(); });
    m.Method("OnSkinFailed", [this] { OnSkinFailed(); });
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("UnlockAllSkin", [this] { UnlockAllSkin(); });
    m.Method("BtnClickedSound", [this] { BtnClickedSound(); });
    m.Method("UpdateUI", [this] { UpdateUI(); });
}

}  // namespace game
