/*
 * Runs a calendar of daily reward cards from values in the key-value store: a reference date, the
 * index of the day's card and one claimed flag per card. On enabling it draws the cards from the
 * stored index, then compares the reference with the local date, stores the new index and draws
 * again. A press checks the card against the index and its flag, marks it claimed, saves and pays
 * out. The reference date is written only when the stored one can't be read; claiming leaves it
 * alone, so the day is counted from the calendar's start.
 */
#include "game/menus/CanvasShopMenu.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/LocalDateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/ads/EventsManager.h"
#include "game/hole/GameManagers.h"
#include "game/menus/RoyalCollectingController.h"
#include "game/progress/GameConstants.h"

namespace game {

namespace {
using Menus = EventsManager::MenuTypes;
using MenuState = EventsManager::MenuState;
using RewardType = CanvasShopMenu::RewardItems::RewardType;

const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Gems: return "Gems";
        case RewardType::Coins: return "Coins";
        case RewardType::Skins: return "Skins";
    }
    // Reached only when the value matches no enumerator, which an enum filled from outside data
    // can hold.
    return "Unknown";
}

// Points the shared burst at the card, and at the counter when there is one.
void AimCollectEffect(engine::Object* card, engine::Object* counter) {
    RoyalCollectingController* effect = RoyalCollectingController::_instance.Get();
    if (!effect || !card) return;
    effect->popPosition = card;
    const glm::vec3 p = card->transform().position();
    engine::Log::Info("curpos : (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    // Skin cards pass no counter, so the burst starts at the card but keeps the target and prefab
    // it already had.
    if (!counter) return;
    effect->itemDisplayer = counter;
    // The item is borrowed from the controller on the counter, so what flies matches where it
    // lands. A counter without that component leaves the prefab unchanged.
    if (auto* source = counter->GetComponent<RoyalCollectingController>()) effect->itemPrefab = source->itemPrefab;
}
}  // namespace

void CanvasShopMenu::RewardItems::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "type", type);
    engine::Field(v, "coinsAmount", coinsAmount);
    engine::Field(v, "gemAmount", gemAmount);
    engine::Field(v, "skinIndex", skinIndex);
    engine::Field(v, "mainButton", mainButton);
    engine::Field(v, "tick", tick);
    engine::Field(v, "selected", selected);
}

// Draws before checking because CheckDailyReward has early exits that skip the redraw; the cards
// then still show the stored state.
void CanvasShopMenu::OnEnable() {
    if (EventsManager* events = Find<EventsManager>()) {
        events->LogMenusEvents(Menus::ShopMenu, MenuState::Shown);
        events->LogMenusEvents(Menus::ShopMenu, MenuState::Clicked);
    }
    UpdateDailyRewardUI();
    CheckDailyReward();
}

void CanvasShopMenu::InitDailyReward() {
    UpdateDailyRewardUI();
    CheckDailyReward();
}

void CanvasShopMenu::OnDisable() {
    if (GameManagers* hub = Find<GameManagers>()) hub->UpdateButtons();
    if (EventsManager* events = Find<EventsManager>()) events->LogMenusEvents(Menus::ShopMenu, MenuState::Closed);
}

// Cards are numbered from 0, so the first one's key ends in _0. Changing this format, or the order
// of the cards, detaches stored claims from their cards.
std::string CanvasShopMenu::ClaimedKey(int card) const { return rewardClaimedKey + "_" + std::to_string(card); }

bool CanvasShopMenu::IsClaimed(int card) const { return GameConstants::Store().GetInt(ClaimedKey(card), 0) == 1; }

// Empty when either text isn't a date. The result can be zero or negative, for example after the
// device clock was set back, so the caller must check its range.
std::optional<int> CanvasShopMenu::CalculateDayDifference(const std::string& lastClaimedDate,
                                                          const std::string& currentDate) {
    engine::Log::Info("Last date :" + lastClaimedDate);
    const auto last = engine::ParseLocalDateTime(lastClaimedDate, engine::kDatePattern);
    const auto today = engine::ParseLocalDateTime(currentDate, engine::kDatePattern);
    if (!last || !today) return std::nullopt;
    return static_cast<int>(today->Day() - last->Day());
}

// Works out which card belongs to today and stores its index. Each early return leaves the index
// as it was, so cards opened on earlier days stay open.
void CanvasShopMenu::CheckDailyReward() {
    engine::KeyValueStore& store = GameConstants::Store();
    const engine::LocalDateTime now = world().time().localNow();
    currentDate = engine::FormatLocalDateTime(now, engine::kDatePattern);
    engine::Log::Info("Current date :" + currentDate);
    // A reference that no longer reads as a date would lock the calendar for good: start afresh.
    const std::string stored = store.GetString(lastClaimedDateKey, "");
    if (!engine::ParseLocalDateTime(stored, engine::kDatePattern)) {
        // A fresh store with no text under the key starts the calendar quietly; only text that
        // fails to parse is reported.
        if (!stored.empty())
            engine::Log::Error("CanvasShopMenu: \"" + lastClaimedDateKey + "\" holds \"" + stored +
                               "\", not a yyyy-MM-dd date: the calendar starts again from today");
        // Seeded one day back, not with today: a reference equal to today would end the check
        // below before any card was chosen.
        const engine::LocalDateTime yesterday{now.seconds - 86400};
        store.SetString(lastClaimedDateKey, engine::FormatLocalDateTime(yesterday, engine::kDatePattern));
    }
    const std::string reference = store.GetString(lastClaimedDateKey, "");
    // A difference of 0 has no card, so it stops here instead of reaching the range error.
    if (reference == currentDate) {
        engine::Log::Info("Reward already claimed for today");
        return;
    }
    const std::optional<int> day = CalculateDayDifference(reference, currentDate);
    // The day must fit both the configured length and the cards actually present: with totalDays 7
    // and 5 cards, day 6 is refused. This also guards the subscript below, including for an empty
    // list.
    if (!day || *day < 1 || *day > totalDays || *day > static_cast<int>(rewards.size())) {
        engine::Log::Error("Error in daily reward system");
        return;
    }
    const RewardItems& card = rewards[static_cast<std::size_t>(*day - 1)];
    engine::Log::Info(std::string("Claim your reward: ") + RewardTypeName(card.type) + " " + std::to_string(card.coinsAmount));
    // Days count from 1 and cards from 0, so a difference of 3 stores 2. It must be stored before
    // the redraw, which reads the index back from the store.
    store.SetInt(rewardIndexKey, *day - 1);
    UpdateDailyRewardUI();
}

// Opacity and clickability sit on separate components of the button object, and a card lacking
// either still gets the rest.
void CanvasShopMenu::SetCard(const RewardItems& card, float alpha, bool interactable, bool tick, bool selected) {
    if (engine::Object* button = card.mainButton.Get()) {
        if (auto* group = button->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
        if (auto* b = button->GetComponent<engine::Button>()) b->interactable = interactable;
    }
    SetActive(card.tick, tick);
    SetActive(card.selected, selected);
}

void CanvasShopMenu::DisableAllRewards() {
    for (const RewardItems& card : rewards) SetCard(card, 0.8f, false, false, false);
}

// Resets every card first, so cards past today need no branch and stay dimmed. With today at 2 and
// card 0 claimed, card 0 shows its tick, card 1 can still be claimed late, card 2 is highlighted
// and card 3 stays locked.
void CanvasShopMenu::UpdateDailyRewardUI() {
    const int today = GameConstants::Store().GetInt(rewardIndexKey, 0);
    DisableAllRewards();
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
        const RewardItems& card = rewards[static_cast<std::size_t>(i)];
        // Tested first, or today's card would become pressable again after its claim.
        if (IsClaimed(i)) SetCard(card, 1, false, true, false);
        else if (i == today) SetCard(card, 1, true, false, true);
        else if (i < today) SetCard(card, 1, true, false, false);
    }
}

// Takes a card index from 0. Any unclaimed card up to today's index pays, so missed days can be
// collected later.
void CanvasShopMenu::OnRewardButtonClicked(int currentReward) {
    const int today = GameConstants::Store().GetInt(rewardIndexKey, 0);
    // Has to precede the subscript and the key lookup, because the index comes from the button's
    // wiring.
    if (currentReward < 0 || currentReward >= static_cast<int>(rewards.size()) || currentReward >= totalDays) {
        engine::Log::Error("CanvasShopMenu.OnRewardButtonClicked: no card " + std::to_string(currentReward) +
                           " (the calendar has " + std::to_string(rewards.size()) + ")");
        return;
    }
    // The button's state alone doesn't stop a second press in the same frame or a stray call.
    if (IsClaimed(currentReward) || currentReward > today) return;
    // A copy, so the payout doesn't depend on the list staying unchanged during the calls below.
    const RewardItems card = rewards[static_cast<std::size_t>(currentReward)];

    engine::KeyValueStore& store = GameConstants::Store();
    // Marked before paying, so a call that arrives during the payout finds the card taken. A
    // failed save is only logged, and the reward is still paid.
    store.SetInt(ClaimedKey(currentReward), 1);
    if (auto saved = store.Save(); !saved) engine::Log::Error("CanvasShopMenu: " + saved.error());
    SetCard(card, 1, false, true, false);

    switch (card.type) {
        case RewardType::Gems:
            // The burst is aimed before the balance changes, so anything the change sets off
            // already finds the right card and counter.
            AimCollectEffect(card.mainButton.Get(), gemsPos.Get());
            GameConstants::AddGems(card.gemAmount);
            break;
        case RewardType::Coins:
            AimCollectEffect(card.mainButton.Get(), coinsPos.Get());
            GameConstants::AddCoins(card.coinsAmount);
            break;
        case RewardType::Skins:
            AimCollectEffect(card.mainButton.Get(), nullptr);
            GameConstants::SetSkinUnlocked(card.skinIndex);
            break;
    }
    // Redraws from the store, so the cards show what was recorded rather than what this method
    // assumed.
    UpdateDailyRewardUI();
}

void CanvasShopMenu::CloseBtnClicked() {
    // Removes only this menu's own object; any parent it hangs under stays.
    world().Destroy(&gameObject());
    BtnClickedSound();
}

void CanvasShopMenu::BtnClickedSound() { PlaySound(SoundManager::Sound_States::Button); }

void CanvasShopMenu::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "coinsPos", coinsPos);
    engine::Field(v, "gemsPos", gemsPos);
    engine::Field(v, "totalDays", totalDays);
    engine::Field(v, "rewards", rewards);
    engine::Field(v, "lastClaimedDateKey", lastClaimedDateKey);
    engine::Field(v, "rewardIndexKey", rewardIndexKey);
    engine::Field(v, "rewardClaimedKey", rewardClaimedKey);
}

void CanvasShopMenu::Methods(engine::MethodVisitor& m) {
    m.Method("InitDailyReward", [this] { InitDailyReward(); });
    // The one handler with an argument: the wiring supplies the card's index, which must match its
    // position in rewards.
    m.Method("OnRewardButtonClicked", [this](int card) { OnRewardButtonClicked(card); });
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("BtnClickedSound", [this] { BtnClickedSound(); });
}

}  // namespace game
