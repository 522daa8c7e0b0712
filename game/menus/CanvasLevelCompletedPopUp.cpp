/*
 * Settles a finished boss fight in three stages. Start pays coins for the damage done,
 * UpdateFillLevel follows 0.1 s later with the win or loss, the skin progress and the ad, and
 * BtnNoThanks picks the next screen. currentLevel is read once in Start and stands for the level
 * just fought throughout, even after the stored level has moved on. BossMananger::Dead tells a win
 * from a loss, and fillAmount links the skin progress to the choice of screen.
 */
#include "game/menus/CanvasLevelCompletedPopUp.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/NullSafe.h"
#include "game/ScreenNames.h"
#include "game/Services.h"
#include "game/ads/AdController.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/boss/BossMananger.h"
#include "game/hole/LevelManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/MenuManager.h"
#include "game/progress/SaturatingInt.h"
#include "game/progress/SoundManager.h"
#include "game/progress/TextureManager.h"

namespace game {

namespace {

// Shortest text that reads back as the same float, with a dot whatever the locale.
std::string FloatText(float value) {
    // 32 characters are enough for any float in this form, so the error code in result isn't
    // looked at.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

using Menus = EventsManager::MenuTypes;
using MenuState = EventsManager::MenuState;
using Level = EventsManager::LevelState;
using PopUp = MenuManager::Quagmora_PopUpStates;

}  // namespace

// Damage done as a share of full health: 40 left of 160 gives 120 / 160, so 75. The negated test
// also catches a NaN maximum.
float CanvasLevelCompletedPopUp::DamagePercentage(float remaining, float maxHealth) {
    // A boss without health took no damage that could be paid for.
    if (!(maxHealth > 0)) return 0.0f;
    return (maxHealth - remaining) / maxHealth * 100.0f;
}

// Ties go to the even neighbour, unlike std::round: 62.5 gives 62 and 63.5 gives 64. Coins and the
// shown percentage both depend on it.
float CanvasLevelCompletedPopUp::RoundHalfToEven(float value) {
    const float below = std::floor(value);
    const float rest = value - below;
    if (rest > 0.5f) return below + 1.0f;
    if (rest < 0.5f) return below;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

// The rounded percentage times a tenth of the level times 50, with the fraction cut off. At level
// 5 with 25 of 100 health left: 75 x 0.5 = 37.5, x 50 = 1875 coins. The steps are separate floats,
// so regrouping them could change the last coin.
int CanvasLevelCompletedPopUp::CoinsForDamage(float remaining, float maxHealth, int level) {
    const float rounded = RoundHalfToEven(DamagePercentage(remaining, maxHealth));
    const float levelFactor = static_cast<float>(level) * 0.1f;
    const float share = levelFactor * rounded;
    const float coins = share * 50.0f;
    return static_cast<int>(coins);
}

// A skin takes three levels: level 4 gives 1/3, level 5 gives 2/3 and level 6 gives 1. The full
// value is returned as a literal 1.0f, which is why the exact comparisons with 1.0f elsewhere
// hold.
float CanvasLevelCompletedPopUp::SkinFillForLevel(int level) {
    const int step = level % 3;
    return step == 0 ? 1.0f : static_cast<float>(step) / 3.0f;
}

// Wins at even levels not divisible by 6 lead to the gem, wins with a full bar to the skin, and
// all else to the level scene. So wins at levels 1 to 6 give scene, gem, skin, gem, scene, skin.
// Level 6 is left out of the gem rule so that its full bar can lead to the skin.
CanvasLevelCompletedPopUp::NextStep CanvasLevelCompletedPopUp::NextAfterDecision(int level, bool won,
                                                                                 float fill) {
    if (won && level % 6 != 0 && level % 2 == 0 && level >= 2) return NextStep::GemPopup;
    if (won && fill == 1.0f) return NextStep::SkinPopup;
    return NextStep::LevelScene;
}

// The lowest locked skin, leaving out skin 0. When all are unlocked it falls back to 1, so callers
// always get an index to show.
int CanvasLevelCompletedPopUp::GetCurrentSkinToUnlock() {
    for (int s = 1; s < GameConstants::GetTotalSkins(); ++s)
        if (!GameConstants::GetCurrentSkinUnlocked(s)) return s;
    return 1;
}

// True for the first caller only, so that just one choice of what follows can be made per popup.
bool CanvasLevelCompletedPopUp::BeginDecision() {
    if (m_decisionBegun) return false;
    m_decisionBegun = true;
    return true;
}

void CanvasLevelCompletedPopUp::Start() {
    const int skin = GetCurrentSkinToUnlock();
    if (TextureManager* sprites = Find<TextureManager>()) {
        // Both images get the same picture, so the filled one reveals the skin over the unfilled
        // one.
        const engine::SpriteRef picture = sprites->SkinWithBlackBg(skin);
        if (engine::Image* image = fillImage.Get()) image->sprite = picture;
        if (engine::Image* image = unfilledImage.Get()) image->sprite = picture;
    }
    if (EventsManager* events = Find<EventsManager>()) events->LogMenusEvents(Menus::LevelComplete, MenuState::Shown);
    // Has to precede the damage calculation, which multiplies by currentLevel.
    currentLevel = GameConstants::GetCurrentLevel();
    BossDamageHealthCalcultion();
    if (EventsManager* events = Find<EventsManager>()) events->LogLevelEvents(Level::Level_Attempts);
    Invoke("UpdateFillLevel", 0.1);
    engine::Log::Info("Current Level: " + std::to_string(GameConstants::GetCurrentLevel()));
}

// Reads the boss's health bar, then shows and pays the coins. Each call adds to the balance, so
// Start calls it just once.
void CanvasLevelCompletedPopUp::BossDamageHealthCalcultion() {
    // Zeroed first: if no bar is found, the maximum stays 0, the percentage comes out as 0 and no
    // coins are paid.
    bossremainigHealth = 0;
    bossMaxHealth = 0;
    const engine::Slider* bar = nullptr;
    const LevelManager* levels = Find<LevelManager>();
    const engine::Object* bossObject = levels ? levels->currentBoss.Get() : nullptr;
    const BossMananger* boss = bossObject ? bossObject->GetComponent<BossMananger>() : nullptr;
    if (boss) bar = boss->BarSlider();
    if (bar) {
        bossremainigHealth = bar->value();
        bossMaxHealth = bar->maxValue();
    } else {
        // Names the first missing link on the way from LevelManager to the slider.
        engine::Log::Error(Describe() + ": no boss health bar to pay for (" +
                           (!levels            ? "no LevelManager"
                            : !bossObject      ? "LevelManager has no currentBoss"
                            : !boss            ? "currentBoss has no BossMananger"
                                               : "BossBloodSlider has no slider on its child 0") +
                           "); no damage is counted");
    }
    engine::Log::Info("Boss Ramaining Health: " + FloatText(bossremainigHealth));
    const float percentage = DamagePercentage(bossremainigHealth, bossMaxHealth);
    engine::Log::Info("Percentage: " + FloatText(percentage));
    engine::Log::Info("Boss Ramaining Health: " + FloatText(RoundHalfToEven(percentage)));
    engine::Log::Info("Boss Current Level: " + FloatText(static_cast<float>(currentLevel) * 0.1f));
    earnedRewardonBossDamage = CoinsForDamage(bossremainigHealth, bossMaxHealth, currentLevel);
    engine::Log::Info("Earned Reward Health: " + std::to_string(earnedRewardonBossDamage));
    SetText(earnedCoinText, " " + std::to_string(earnedRewardonBossDamage));
    GameConstants::AddCoins(earnedRewardonBossDamage);
}

// On a win the bar moves to this level's fill, which is also saved; on a loss it can show the
// saved fill instead. A win at level 4 saves 1/3 and shows 33%, and a loss at level 5 then shows
// 33% again, not the 67% a win would have given.
void CanvasLevelCompletedPopUp::UpdateFillLevel() {
    const int level = currentLevel;
    fillAmount = SkinFillForLevel(level);
    engine::KeyValueStore& store = GameConstants::Store();

    if (BossMananger::Dead) {
        if (EventsManager* events = Find<EventsManager>()) events->LogLevelEvents(Level::Level_Win);
        PlayHaptic(HapticFeedbackManager::FeedbackType::Win);
        AnimateFill(fillAmount);
        amount = RoundHalfToEven(fillAmount * 100.0f);
        store.SetFloat(kFillAmountKey, fillAmount);
        if (auto saved = store.Save(); !saved)
            engine::Log::Error(Describe() + ": saving \"" + kFillAmountKey + "\" failed: " + saved.error());
        if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->ShowLevelWinAd();

        GameConstants::levelCache += 1;
        // The rating prompt comes when the count of wins reaches a multiple of three, and clearing
        // showrateUs keeps later wins from repeating it.
        if (GameConstants::levelCache > 0 && GameConstants::levelCache % 3 == 0 && GameConstants::showrateUs) {
            if (AdController* controller = Find<AdController>()) controller->PromptRateMenu(false);
            GameConstants::showrateUs = false;
        }
    } else {
        if (EventsManager* events = Find<EventsManager>()) events->LogLevelEvents(Level::Level_Lose);
        PlayHaptic(HapticFeedbackManager::FeedbackType::Lose);
        engine::Log::Info("Boss Not Dead" + std::to_string(level));
        if ((level & 3) != 0) {
            // A damaged save may hold anything; the game only ever stores 0 to 1.
            float stored = store.GetFloat(kFillAmountKey, 0.0f);
            if (!(stored >= 0.0f)) stored = 0.0f;  // NaN too
            if (stored > 1.0f) stored = 1.0f;
            AnimateFill(stored);
            amount = RoundHalfToEven(stored * 100.0f);
            engine::Log::Info("Boss Not Dead idr a gya" + FloatText(amount));
        } else {
            if (engine::Image* image = fillImage.Get()) image->SetFillAmount(0);
            amount = 0;
            engine::Log::Info("Boss Not Dead not to come here" + std::to_string(level));
        }
        // A loss stores the level just played, so it is played again; on a win BtnNoThanks stores
        // the next one.
        GameConstants::SetCurrentLevel(level);
        if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->ShowLevelFailAd();
    }

    if (engine::Text* label = fillSkinText.Get())
        label->SetText(std::to_string(static_cast<int>(amount)) + "%");
    // Dead is needed because fillAmount is worked out for losses too: a loss at level 6 also has
    // 1.0 here, but must keep the saved progress. After a win the key is removed, so progress for
    // the next skin starts from 0.
    if (fillAmount == 1.0f && BossMananger::Dead) {
        engine::Log::Info("Skin Unlocked");
        store.Delete(kFillAmountKey);
    }
}

void CanvasLevelCompletedPopUp::AnimateFill(float to) {
    engine::Image* image = fillImage.Get();
    if (!image) return;
    engine::Tweens* tweens = Find<engine::Tweens>(world());
    // Without a tween service the bar jumps straight to its value, so the result is still shown.
    if (!tweens) {
        image->SetFillAmount(to);
        return;
    }
    tweens->To(*image, [image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); }, to,
               fillDuration);
}

// Only the first press that gets past BeginDecision counts. The next screen opens 0.5 s later
// through Invoke.
void CanvasLevelCompletedPopUp::BtnNoThanks() {
    if (!BeginDecision()) return;
    PlaySound(SoundManager::Sound_States::Button);
    const bool won = BossMananger::Dead;
    if (won) GameConstants::SetCurrentLevel(SaturatingAdd(currentLevel, 1));
    // Decided by the level fought, not the one just stored: a win at level 4 stores 5, yet 4 is
    // what leads to the gem popup.
    switch (NextAfterDecision(currentLevel, won, fillAmount)) {
        case NextStep::GemPopup: Invoke("ClaimGem", 0.5); break;
        case NextStep::SkinPopup: Invoke("CalimSkinPopup", 0.5); break;
        case NextStep::LevelScene: Invoke("LoadScene", 0.5); break;
    }
}

void CanvasLevelCompletedPopUp::CalimSkinPopup() {
    if (MenuManager* menus = Get<MenuManager>("CanvasLevelCompletedPopUp"))
        menus->LoadPopUp(PopUp::CanvasClaimSkinPopUp);
}

void CanvasLevelCompletedPopUp::ClaimGem() {
    if (MenuManager* menus = Get<MenuManager>("CanvasLevelCompletedPopUp"))
        menus->LoadPopUp(PopUp::CanvasClaimGemPopUp);
}

void CanvasLevelCompletedPopUp::LoadScene() {
    if (engine::SceneManager* scenes = Find<engine::SceneManager>(world())) scenes->LoadScene(kLevelScene);
}

void CanvasLevelCompletedPopUp::OnPopUpSound() { PlaySound(SoundManager::Sound_States::on_Pop_Up); }

// Logs Level_Completed after wins and losses alike; the result itself was logged in
// UpdateFillLevel.
void CanvasLevelCompletedPopUp::OnDisable() {
    if (EventsManager* events = Find<EventsManager>()) {
        events->LogLevelEvents(Level::Level_Completed);
        events->LogMenusEvents(Menus::LevelComplete, MenuState::Closed);
    }
}

void CanvasLevelCompletedPopUp::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "fillImage", fillImage);
    engine::Field(v, "unfilledImage", unfilledImage);
    engine::Field(v, "fillSkinText", fillSkinText);
    engine::Field(v, "currentLevel", currentLevel);
    engine::Field(v, "fillDuration", fillDuration);
    engine::Field(v, "earnedCoinText", earnedCoinText);
    engine::Field(v, "earnedRewardonBossDamage", earnedRewardonBossDamage);
    engine::Field(v, "bossremainigHealth", bossremainigHealth);
    engine::Field(v, "bossMaxHealth", bossMaxHealth);
    engine::Field(v, "fillAmount", fillAmount);
    engine::Field(v, "amount", amount);
}

// UpdateFillLevel, CalimSkinPopup, ClaimGem and LoadScene are invoked by these strings, odd
// spelling included, so a rename has to cover both places.
void CanvasLevelCompletedPopUp::Methods(engine::MethodVisitor& m) {
    m.Method("BossDamageHealthCalcultion", [this] { BossDamageHealthCalcultion(); });
    m.Method("UpdateFillLevel", [this] { UpdateFillLevel(); });
    m.Method("BtnNoThanks", [this] { BtnNoThanks(); });
    m.Method("CalimSkinPopup", [this] { CalimSkinPopup(); });
    m.Method("ClaimGem", [this] { ClaimGem(); });
    m.Method("LoadScene", [this] { LoadScene(); });
    m.Method("OnPopUpSound", [this] { OnPopUpSound(); });
}

}  // namespace game
