#pragma once
// CanvasShopMenu: the shop with its seven-day reward calendar. Card n is due on the n-th calendar
// day from the first visit and stays claimable until claimed; after the last day nothing new
// falls due. Dates are stored as invariant "yyyy-MM-dd" text; a missing or unreadable reference
// date counts as a first visit. A claim pays only a due, unclaimed card, and marks and saves the
// card before it pays, so a second press, however quick, pays nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class CanvasShopMenu : public engine::Component {
    QM_COMPONENT(CanvasShopMenu)
public:
    struct RewardItems {
        enum class RewardType { Gems = 0, Coins = 1, Skins = 2 };
        RewardType type = RewardType::Coins;
        int coinsAmount = 0;
        int gemAmount = 0;
        int skinIndex = 0;
        engine::Ref<engine::Object> mainButton;  // carries a Button and a CanvasGroup
        engine::Ref<engine::Object> tick;        // shown once claimed
        engine::Ref<engine::Object> selected;    // shown on today's card
        void Fields(engine::FieldVisitor& v);
    };

    // Designer-set.
    engine::Ref<engine::Object> coinsPos;  // coin counter, with its RoyalCollectingController
    engine::Ref<engine::Object> gemsPos;   // gem counter, likewise
    int totalDays = 7;
    std::vector<RewardItems> rewards;  // index 0 = day 1
    // The hole phase reads "LastClaimedReward" by name: keep the defaults.
    std::string lastClaimedDateKey = "LastClaimedDate";
    std::string rewardIndexKey = "LastClaimedReward";
    std::string rewardClaimedKey = "ClaimedReward";
    std::string currentDate;  // today, "yyyy-MM-dd", set by the daily check

    void InitDailyReward();
    void OnRewardButtonClicked(int currentReward);
    void CloseBtnClicked();
    void BtnClickedSound();
    void CheckDailyReward();
    void UpdateDailyRewardUI();
    void DisableAllRewards();
    // Calendar days from lastClaimedDate to currentDate; nullopt when either doesn't read as a date.
    static std::optional<int> CalculateDayDifference(const std::string& lastClaimedDate, const std::string& currentDate);

    bool IsClaimed(int card) const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    std::string ClaimedKey(int card) const;
    void SetCard(const RewardItems& card, float alpha, bool interactable, bool tick, bool selected);
};

}  // namespace game

template <>
struct engine::EnumTraits<game::CanvasShopMenu::RewardItems::RewardType> {
    static constexpr engine::EnumName names[] = {{"Gems", 0}, {"Coins", 1}, {"Skins", 2}};
};
