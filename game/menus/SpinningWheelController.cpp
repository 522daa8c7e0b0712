/*
 * Runs a prize wheel whose spins come from a stored count or from a wait since the last recorded
 * play. Start loads the times through dayCheck, LateUpdate compares them with the clock each frame
 * and sets freeAvailable, and Spin acts on that flag. Spin picks the prize before the wheel moves,
 * DistributeReward shows it when the wheel stops, and GiveReward pays it after a delay or on
 * destruction. The play time in the key-value store is what carries the wait from one session to
 * the next.
 */
#include "game/menus/SpinningWheelController.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/ads/QM_AdsManager.h"
#include "game/hole/GameManagers.h"
#include "game/hole/HoleManager.h"
#include "game/menus/CanvasMainMenu.h"
#include "game/menus/RoyalCollectingController.h"
#include "game/progress/GameConstants.h"

namespace game {

namespace {
using Self = SpinningWheelController;
// WAITINGTIME is in minutes. Widening it before multiplying keeps the arithmetic in 64 bits, like
// the times it is compared with.
constexpr std::int64_t kWaitSeconds = std::int64_t{Self::WAITINGTIME} * 60;

// Each row holds a draw range, a currency, an amount and the wheel angles to stop in. The draw
// ranges cover 0 to 99 without gaps, so a row's width is its chance in percent: 50 to 74 gives 250
// coins 25% of the time. The angles must agree with the wheel's picture, or it would stop on a
// prize other than the one paid.
const std::array<Self::Prize, 6> kPrizes = {{
    {0, 14, &Self::kGemsTag, 1, 0, 49},
    {15, 29, &Self::kCoinsTag, 1000, 65, 109},
    {30, 49, &Self::kGemsTag, 10, 125, 169},
    {50, 74, &Self::kCoinsTag, 250, 185, 229},
    {75, 84, &Self::kGemsTag, 5, 245, 289},
    {85, 99, &Self::kCoinsTag, 350, 305, 349},
}};

// Unreadable text is logged and replaced by the default, so a damaged store entry does not stop
// the wheel. The default is parsed without a check and must itself match the pattern.
engine::LocalDateTime ReadPlayTime(const std::string& text) {
    if (auto t = engine::ParseLocalDateTime(text, engine::kDateTimePattern)) return *t;
    engine::Log::Error("SpinningWheelController: \"" + Self::kPlayTimeKey + "\" holds \"" + text +
                       "\", not a yyyy-MM-dd HH:mm:ss time: read as " + Self::kDefaultPlayTime);
    return *engine::ParseLocalDateTime(Self::kDefaultPlayTime, engine::kDateTimePattern);
}
}  // namespace

void SpinningWheelController::ResetStatics() {
    freeAvailable = false;
    instance = nullptr;
}

// Tests just the upper bounds, so the rows must stay in ascending order. A draw of 40 passes 14
// and 29 and stops at 49, which is 10 gems; a draw above 99 would fall to the last row.
const SpinningWheelController::Prize& SpinningWheelController::PrizeFor(int r) {
    for (const Prize& p : kPrizes)
        if (r <= p.high) return p;
    return kPrizes.back();
}

void SpinningWheelController::Awake() {
    instance = this;
    // The spin counter and the watch-ad button take turns on screen; a missing button counts as
    // not shown.
    const bool adShown = watchAdbtn && watchAdbtn->gameObject().activeSelf();
    SetActive(RemainingSpins, !adShown);
}

void SpinningWheelController::Start() {
    SetActive(dialogueBox, false);
    // Must run before the first LateUpdate, which works from the oldTime and nextTime set here.
    dayCheck();
    if (GameConstants::Store().GetInt(kFirstSpinKey, 0) == 0) {
        SetActive(spinBtn, true);
        Invoke("FirstReset", kFirstResetDelay);
    }
    const int spins = GameConstants::GetSpinners();
    engine::Log::Info("SPINSS" + std::to_string(spins));
    // This also overrules the first-time branch above: with no spins the button is hidden until
    // LateUpdate finds a spin available or FirstReset grants one.
    if (spins <= 0) SetActive(spinBtn, false);
    if (noob)
        if (auto* pointer = noob->GetComponent<engine::TweenAnimation>()) pointer->Pause();
}

// Rebuilds the time fields from the store, so a caller that changes the play time must write it
// there first. With a wait of 3600 s, a play time of 10:00:00 gives a next time of 11:00:00.
void SpinningWheelController::dayCheck() {
    newTime = world().time().localNow();
    GameConstants::Set_LastSpin_Time(newTime);
    stringTime = GameConstants::Store().GetString(kPlayTimeKey, kDefaultPlayTime);
    oldTime = ReadPlayTime(stringTime);
    stringNextTime = engine::FormatLocalDateTime({oldTime.seconds + kWaitSeconds}, engine::kDateTimePattern);
    nextTime = ReadPlayTime(stringNextTime);
}

void SpinningWheelController::LateUpdate() {
    const int spins = GameConstants::GetSpinners();
    if (spins <= 0) {
        // freeAvailable still holds the previous result at this point, so the label follows a
        // change one frame later.
        SetText(RemaininSpins, freeAvailable ? "1" : "0");
    } else {
        SetText(RemaininSpins, std::to_string(spins));
        freeAvailable = true;
    }
    newTime = world().time().localNow();
    const std::int64_t waited = newTime.seconds - oldTime.seconds;
    const std::int64_t left = nextTime.seconds - newTime.seconds;
    // Both tests matter. After dayCheck they agree, but ResetTimer moves oldTime alone and leaves
    // nextTime in the future, and then it is the waited test that ends the wait.
    if (waited < kWaitSeconds && left >= 0 && spins <= 0) {
        freeAvailable = false;
        // The parts are not padded: 3725 s left reads as 1:2:5.
        SetText(rewardTimer, kNextSpinPrefix + std::to_string(left / 3600) + ":" + std::to_string(left / 60 % 60) +
                                 ":" + std::to_string(left % 60));
        return;
    }
    // From here on a spin is available, by count or by elapsed wait. This runs every frame while
    // that holds, so it overrides what other methods do to these objects.
    if (spinBtn) {
        if (auto* image = spinBtn->GetComponent<engine::Image>()) image->color = engine::Color{1, 1, 1, 1};
        if (engine::Transform* marker = spinBtn->transform().GetChild(0)) marker->gameObject().SetActive(false);
    }
    freeAvailable = true;
    if (watchAdbtn) watchAdbtn->gameObject().SetActive(false);
    SetActive(spinBtn, true);
    SetActive(RemainingSpins, true);
    if (rewardTimer) rewardTimer->gameObject().SetActive(false);
}

engine::Routine SpinningWheelController::SpinSound() {
    if (!Find<SoundManager>()) co_return;
    PlaySound(SoundManager::Sound_States::Button);
    co_await engine::WaitForSeconds{0.5};
    PlaySound(SoundManager::Sound_States::wheelsound);
}

void SpinningWheelController::SetButtonInteractable(const engine::Ref<engine::Object>& object, bool interactable) {
    if (object)
        if (auto* button = object->GetComponent<engine::Button>()) button->interactable = interactable;
}

// Starts a spin. The stored count is charged when it is above zero; a spin earned by waiting has a
// count of zero and charges nothing. The prize is settled here, and the animation merely leads up
// to it.
void SpinningWheelController::Spin() {
    StartCoroutine(SpinSound());
    SetActive(closeButton, false);
    if (GameConstants::GetSpinners() > 0) GameConstants::SetSpriner(-1);
    if (engine::Animator* bulbs = Bulbanimation.Get()) bulbs->SetEnabled(true);
    if (noob)
        if (auto* pointer = noob->GetComponent<engine::TweenAnimation>()) pointer->Play();
    if (!freeAvailable) return;

    // Leaving and spinning again are blocked while the wheel turns; DistributeReward lifts both.
    if (engine::Button* back = backBtn.Get()) back->interactable = false;
    if (watchAdbtn) watchAdbtn->gameObject().SetActive(false);
    SetActive(RemainingSpins, true);
    SetButtonInteractable(spinBtn, false);

    engine::Random& random = world().random();
    const int duration = random.Range(5, 10);
    const int turns = random.Range(10, 15);
    const int angle = DecideReward();
    // Whole turns do not affect where the wheel stops. With 12 turns and an angle of 140 the
    // target is 4320 + 140 - 25 = 4435, which rests at 115 degrees.
    const float target = static_cast<float>(turns * 360 + angle - 25);
    engine::Tweens* tweens = Find<engine::Tweens>(world());
    if (engine::Object* wheel = spinningWheel.Get(); wheel && tweens) {
        tweens->Rotate(wheel->transform(), {0, 0, target}, duration, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::OutCirc)
            .OnCompleteCall(*this, "DistributeReward");
    } else {
        // Without a wheel or tween service nothing would report the end of the turn, so the prize
        // is handed out at once.
        DistributeReward();
    }
    // Written before dayCheck, which reads it back and so starts a new wait from this spin.
    GameConstants::Store().SetString(kPlayTimeKey, engine::FormatLocalDateTime(newTime, engine::kDateTimePattern));
    dayCheck();
}

// Stores the prize's type, amount and label for DistributeReward and GiveReward to use later, and
// returns an angle inside its slice. The label handles the singular: "1 Gem", but "5 Gems" and
// "250 Coins".
int SpinningWheelController::DecideReward() {
    engine::Random& random = world().random();
    const Prize& prize = PrizeFor(random.Range(0, 100));
    rewardType = *prize.currency;
    reward = prize.amount;
    const bool coins = prize.currency == &kCoinsTag;
    RewardName = std::to_string(prize.amount) + (coins ? " Coins" : prize.amount == 1 ? " Gem" : " Gems");
    // The + 1 lets angleHigh itself be drawn, just as the draw above uses 100 to reach 99.
    return random.Range(prize.angleLow, prize.angleHigh + 1);
}

// Called by name when the wheel stops. It restores the buttons, shows the prize and schedules the
// payment, but adds no coins or gems itself.
void SpinningWheelController::DistributeReward() {
    if (engine::Animator* bulbs = Bulbanimation.Get()) {
        bulbs->Rebind();
        bulbs->SetEnabled(false);
    }
    // This is the layout for waiting. If spins are left, the next LateUpdate reverses it and
    // brings the spin button back.
    if (rewardTimer) rewardTimer->gameObject().SetActive(true);
    if (engine::Button* back = backBtn.Get()) back->interactable = true;
    if (watchAdbtn) watchAdbtn->gameObject().SetActive(true);
    SetActive(spinBtn, false);
    SetActive(RemainingSpins, false);
    SetActive(closeButton, true);
    SetButtonInteractable(spinBtn, true);
    SetActive(dialogueBox, true);
    if (noob) {
        noob->transform().SetLocalEulerAngles({0, 0, 0});
        if (auto* pointer = noob->GetComponent<engine::TweenAnimation>()) pointer->Pause();
    }
    engine::Object* counter = nullptr;
    std::size_t picture = 0;
    if (rewardType == kCoinsTag) {
        counter = coinsReard.Get();
    } else if (rewardType == kGemsTag) {
        counter = gemReward.Get();
        picture = 1;
    } else {
        // An unknown type leaves before m_rewardPending is set, so nothing is paid.
        return;
    }
    if (engine::Image* image = rewardImage.Get(); image && picture < rewardImages.size())
        image->sprite = rewardImages[picture];
    SetText(rewardText, RewardName);
    // The number of icons is fixed and unrelated to the amount won.
    if (counter)
        if (auto* effect = counter->GetComponent<RoyalCollectingController>()) effect->CollectItem(kBurstIcons);
    // Set before scheduling, so that destruction during the delay still finds a payment to make.
    m_rewardPending = true;
    Invoke("GiveReward", kRewardDelay);
}

// Reached from the delayed call and from OnDestroy. Clearing the flag before paying makes sure
// that one prize is paid once, whichever comes first.
void SpinningWheelController::GiveReward() {
    if (!m_rewardPending) return;
    m_rewardPending = false;
    CancelInvoke("GiveReward");
    if (rewardType == kCoinsTag) {
        GameConstants::AddCoins(reward);
        engine::Log::Info("Coin Added" + std::to_string(reward));
    } else if (rewardType == kGemsTag) {
        GameConstants::AddGems(reward);
        engine::Log::Info("Gems: " + std::to_string(reward));
    }
}

void SpinningWheelController::WatchVideoAdsClicked() {
    QM_AdsManager* ads = Find<QM_AdsManager>();
    if (!ads) return;
    // The wheel may be closed before the ad answers; the weak handle then turns the callback into
    // a no-op.
    const engine::Ref<SpinningWheelController> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (SpinningWheelController* wheel = self.Get()) wheel->OnSpinRewardComplete();
        },
        [self] {
            if (SpinningWheelController* wheel = self.Get()) wheel->OnSpinRewardFailed();
        },
        [self] {
            if (SpinningWheelController* wheel = self.Get()) wheel->OnSpinRewardFailed();
        });
}

void SpinningWheelController::OnSpinRewardComplete() {
    BtnClickedSound();
    ResetTimer();
    // A spin paid for with an ad is not lost to a crash before the next automatic save.
    if (auto saved = GameConstants::Store().Save(); !saved) engine::Log::Error("SpinningWheelController: " + saved.error());
}

// Grants a spin by moving the play time back a full wait, so the wait counts as over. With a wait
// of 3600 s at 12:00:00 it stores 11:00:00; the waited time is then 3600, no longer below the
// limit.
void SpinningWheelController::ResetTimer() {
    GameConstants::Store().SetString(
        kPlayTimeKey, engine::FormatLocalDateTime({newTime.seconds - kWaitSeconds}, engine::kDateTimePattern));
    oldTime = ReadPlayTime(GameConstants::Store().GetString(kPlayTimeKey, kDefaultPlayTime));
    GameConstants::SetSpriner(1);
    SetActive(spinBtn, true);
}

void SpinningWheelController::FirstReset() {
    engine::Log::Info("in here");
    // Marked and saved before the grant, so the next opening does not take the first-time path
    // again.
    GameConstants::Store().SetInt(kFirstSpinKey, 1);
    if (auto saved = GameConstants::Store().Save(); !saved) engine::Log::Error("SpinningWheelController: " + saved.error());
    ResetTimer();
}

void SpinningWheelController::CloseBtnClicked() {
    const int spins = GameConstants::GetSpinners();
    engine::Log::Info("game : " + std::to_string(spins));
    // Unused spins light the dot on the main menu, as a reminder once the wheel is gone.
    if (spins > 0)
        if (GameManagers* hub = Find<GameManagers>())
            if (CanvasMainMenu* menu = hub->mainMenuScript.Get()) SetActive(menu->spinWheelDot, true);
    BtnClickedSound();
    // Takes the whole hierarchy down from its root, whereas BackBtn destroys just this object.
    world().Destroy(&transform().root().gameObject());
}

void SpinningWheelController::BackBtn() { world().Destroy(&gameObject()); }

void SpinningWheelController::CloseDialogueBox() { SetActive(dialogueBox, false); }

void SpinningWheelController::BtnClickedSound() { PlaySound(SoundManager::Sound_States::Button); }

void SpinningWheelController::OnDisable() {
    if (GameManagers* hub = Find<GameManagers>())
        if (HoleManager* hole = hub->holeScript.Get()) hole->UpdateAllPowerUpButtons();
}

// The prize is the player's once the wheel has stopped on it: closing early must not lose it.
void SpinningWheelController::OnDestroy() { GiveReward(); }

// These strings are the keys under which assets store the values, so odd spellings must stay.
// rewardText and RewardText differ by case alone and are two separate fields.
void SpinningWheelController::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "spinningWheel", spinningWheel);
    engine::Field(v, "spinBtn", spinBtn);
    engine::Field(v, "dialogueBox", dialogueBox);
    engine::Field(v, "rewardImages", rewardImages);
    engine::Field(v, "rewardImage", rewardImage);
    engine::Field(v, "rewardText", rewardText);
    engine::Field(v, "Bulbanimation", Bulbanimation);
    engine::Field(v, "backBtn", backBtn);
    engine::Field(v, "watchAdbtn", watchAdbtn);
    engine::Field(v, "gemReward", gemReward);
    engine::Field(v, "coinsReard", coinsReard);
    engine::Field(v, "rewardTimer", rewardTimer);
    engine::Field(v, "RewardText", RewardText);
    engine::Field(v, "RemaininSpins", RemaininSpins);
    engine::Field(v, "TotalCoins", TotalCoins);
    engine::Field(v, "TotalKeys", TotalKeys);
    engine::Field(v, "RemainingSpins", RemainingSpins);
    engine::Field(v, "noob", noob);
    engine::Field(v, "InGamePlay", InGamePlay);
    engine::Field(v, "closeButton", closeButton);
}

// DistributeReward, GiveReward and FirstReset are also looked up by these names, from the tween
// and from Invoke. Renaming one here without changing its caller would stop prizes or the first
// spin from arriving.
void SpinningWheelController::Methods(engine::MethodVisitor& m) {
    m.Method("Spin", [this] { Spin(); });
    m.Method("DistributeReward", [this] { DistributeReward(); });
    m.Method("GiveReward", [this] { GiveReward(); });
    m.Method("WatchVideoAdsClicked", [this] { WatchVideoAdsClicked(); });
    m.Method("FirstReset", [this] { FirstReset(); });
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("BackBtn", [this] { BackBtn(); });
    m.Method("CloseDialogueBox", [this] { CloseDialogueBox(); });
    m.Method("BtnClickedSound", [this] { BtnClickedSound(); });
}

}  // namespace game
