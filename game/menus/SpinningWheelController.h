#pragma once
// SpinningWheelController: the spin wheel popup. One free spin a day (1440 minutes after the last
// spin of any kind), stored spins spent first, one stored spin on the very first launch and one
// for a watched rewarded ad. A spin turns the wheel to the drawn prize's segment, then shows the
// prize, sends a burst of icons to its counter and pays 1.5 s later, or at once if the popup
// closes first. "PlayTime" is stored as "yyyy-MM-dd HH:mm:ss"; unreadable, it reads as
// 2000-01-01 00:00:00.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/time/LocalDateTime.h"

namespace engine {
class Animator;
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class SpinningWheelController : public engine::Component {
    QM_COMPONENT(SpinningWheelController)
public:
    static constexpr int WAITINGTIME = 1440;  // minutes between free spins
    static constexpr double kRewardDelay = 1.5;
    static constexpr double kFirstResetDelay = 0.2;
    static constexpr int kBurstIcons = 5;
    static inline const std::string kPlayTimeKey = "PlayTime";
    static inline const std::string kFirstSpinKey = "FirstSpin";
    static inline const std::string kDefaultPlayTime = "2000-01-01 00:00:00";
    static inline const std::string kCoinsTag = "Coins";
    static inline const std::string kGemsTag = "Gems";
    static inline const std::string kNextSpinPrefix = "Next spin in ";

    // One row of the prize table: r in [low, high] pays amount of currency at an angle in
    // [angleLow, angleHigh].
    struct Prize {
        int low, high;
        const std::string* currency;
        int amount;
        int angleLow, angleHigh;
    };
    static const Prize& PrizeFor(int r);  // r from 0 to 99; outside, the nearest row

    // Designer-set.
    engine::Ref<engine::Object> spinningWheel;
    engine::Ref<engine::Object> spinBtn;  // carries a Button and an Image; child 0 is a marker
    engine::Ref<engine::Object> dialogueBox;
    std::vector<engine::SpriteRef> rewardImages;  // 0 coins, 1 gems
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Animator> Bulbanimation;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Button> watchAdbtn;
    engine::Ref<engine::Object> gemReward;    // gem counter with its RoyalCollectingController
    engine::Ref<engine::Object> coinsReard;   // spelled so on purpose: assets bind it by name
    engine::Ref<engine::Text> rewardTimer;
    std::vector<engine::Ref<engine::Text>> RewardText;  // nothing reads it
    engine::Ref<engine::Text> RemaininSpins;            // spelled so on purpose
    engine::Ref<engine::Text> TotalCoins, TotalKeys;    // nothing reads them
    engine::Ref<engine::Object> RemainingSpins;         // shown exactly when the watch-ad button is hidden
    engine::Ref<engine::Object> noob;                   // the pointer, with its TweenAnimation
    bool InGamePlay = false;                            // nothing reads it
    engine::Ref<engine::Object> closeButton;

    engine::LocalDateTime nextTime, oldTime, newTime;
    std::string stringTime, stringNextTime;
    std::string rewardType;
    int reward = 0;
    std::string RewardName;

    static inline bool freeAvailable = false;
    static inline engine::Ref<SpinningWheelController> instance;
    static void ResetStatics();

    void Spin();
    int DecideReward();
    void DistributeReward();
    void GiveReward();
    void WatchVideoAdsClicked();
    void OnSpinRewardComplete();
    void OnSpinRewardFailed() {}
    void ResetTimer();
    void FirstReset();
    void dayCheck();
    void CloseBtnClicked();
    void BackBtn();
    void CloseDialogueBox();
    void BtnClickedSound();
    void UpdateUI() {}

    bool RewardPending() const { return m_rewardPending; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    engine::Routine SpinSound();
    void SetButtonInteractable(const engine::Ref<engine::Object>& object, bool interactable);
    bool m_rewardPending = false;  // decided and shown, not yet paid
};

}  // namespace game
