// HoleManager: designer fields, the phase's start-up, its per-frame work, the countdown and the
// ends of the phase.
#include "game/hole/HoleManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/view/FollowCamera.h"
#include "engine/view/ParticleEffect.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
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
#include "game/progress/GameConstants.h"
#include "game/progress/MenuManager.h"
#include "game/progress/SoundManager.h"
#include "game/progress/SplashScreenManager.h"
#include "game/progress/TextureManager.h"
#include "game/progress/WeaponManager.h"

namespace game {
namespace {

// Three times the default target of (0, 5, -5), so against that default zooming keeps the viewing
// direction and triples the distance.
const glm::vec3 kZoomedOffset{0.0f, 15.0f, -15.0f};

void SetInteractable(const engine::Ref<engine::Object>& object, bool interactable) {
    if (engine::Object* o = object.Get())
        if (auto* button = o->GetComponent<engine::Button>()) button->interactable = interactable;
}

void LogLevel(EventsManager::LevelState state) {
    if (EventsManager* events = Find<EventsManager>()) events->LogLevelEvents(state);
}

}  // namespace

// Unlike the start of a phase, this also clears rateusShown, so the rate prompt can come up again.
void HoleManager::ResetStatics() {
    currentTime = kStartSeconds;
    startTime = false;
    isGameEND = false;
    rateusShown = false;
}

// Only designer-set references are visited. camTransposer and run-time values such as targetScale
// are left out: the first is looked up at start-up, the others begin at the header's defaults.
void HoleManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "circleImg", circleImg);
    engine::Field(v, "holeGameObj", holeGameObj);
    engine::Field(v, "timer_txt", timer_txt);
    engine::Field(v, "playerAgent", playerAgent);
    engine::Field(v, "playermagnet", playermagnet);
    engine::Field(v, "timerCanvas", timerCanvas);
    engine::Field(v, "levelProgress", levelProgress);
    engine::Field(v, "btnRetry", btnRetry);
    engine::Field(v, "levelText", levelText);
    engine::Field(v, "levelEndStatus", levelEndStatus);
    engine::Field(v, "sliderLevelName", sliderLevelName);
    engine::Field(v, "LevelAttemptsText", LevelAttemptsText);
    engine::Field(v, "levelendPanel", levelendPanel);
    engine::Field(v, "dailyRewardAlertIcon", dailyRewardAlertIcon);
    engine::Field(v, "cam", cam);
    engine::Field(v, "sizeButton", sizeButton);
    engine::Field(v, "sizeLevelText", sizeLevelText);
    engine::Field(v, "sizeCoinsText", sizeCoinsText);
    engine::Field(v, "sizeParticle", sizeParticle);
    engine::Field(v, "sizeWithAd", sizeWithAd);
    engine::Field(v, "sizeWithCoin", sizeWithCoin);
    engine::Field(v, "powerButton", powerButton);
    engine::Field(v, "powerLevelText", powerLevelText);
    engine::Field(v, "powerCoinsText", powerCoinsText);
    engine::Field(v, "powerPartcile", powerPartcile);
    engine::Field(v, "powerWithAd", powerWithAd);
    engine::Field(v, "powerWithCoin", powerWithCoin);
    engine::Field(v, "timeButton", timeButton);
    engine::Field(v, "timeButtonSide", timeButtonSide);
    engine::Field(v, "timerLevelText", timerLevelText);
    engine::Field(v, "timerCoinsText", timerCoinsText);
    engine::Field(v, "timeEffect", timeEffect);
    engine::Field(v, "timeWithAd", timeWithAd);
    engine::Field(v, "timeWithCoin", timeWithCoin);
    engine::Field(v, "magnetButton", magnetButton);
    engine::Field(v, "speedButton", speedButton);
    engine::Field(v, "magnetPartcile", magnetPartcile);
    engine::Field(v, "bossImage", bossImage);
    engine::Field(v, "skinRenderer", skinRenderer);
    engine::Field(v, "btnZoomIn", btnZoomIn);
    engine::Field(v, "btnZoomOut", btnZoomOut);
    engine::Field(v, "mainMenuLeftbar", mainMenuLeftbar);
    engine::Field(v, "mainMenuRightbar", mainMenuRightbar);
    engine::Field(v, "mainMenuBottombar", mainMenuBottombar);
    engine::Field(v, "tutorialForLevel2", tutorialForLevel2);
    engine::Field(v, "tutorialCanvas", tutorialCanvas);
    engine::Field(v, "timerBar", timerBar);
}

// TimesUp and Completed pass "LoadSceneAfterDelay" to Invoke as text, so that string must stay the
// same here and there.
void HoleManager::Methods(engine::MethodVisitor& m) {
    m.Method("StartGame", [this] { StartGame(); });
    m.Method("RetryLevel", [this] { RetryLevel(); });
    m.Method("OnFullZoom", [this] { OnFullZoom(); });
    m.Method("LoadSceneAfterDelay", [this] { LoadSceneAfterDelay(); });
    m.Method("ResetBossImagecolor", [this] { ResetBossImagecolor(); });
    m.Method("SetSkin", [this] { SetSkin(); });
    m.Method("UpdateLevelProgress", [this](float damage) { UpdateLevelProgress(damage); });
    m.Method("UpdateAllPowerUpButtons", [this] { UpdateAllPowerUpButtons(); });
    m.Method("IncreaseTime", [this] { IncreaseTime(); });
    m.Method("IncreaseHoleSize", [this] { IncreaseHoleSize(); });
    m.Method("IncreasePower", [this] { IncreasePower(); });
    m.Method("IncreaseSpeed", [this] { IncreaseSpeed(); });
    m.Method("IncreaseMagnet", [this] { IncreaseMagnet(); });
    m.Method("IncreaseeTimeSideButton", [this] { IncreaseeTimeSideButton(); });
    m.Method("IncreaseTimeWithRW", [this] { IncreaseTimeWithRW(); });
    m.Method("DisableTimeEffect", [this] { DisableTimeEffect(); });
}

void HoleManager::Start() { RunStartUp(); }

// The order in the middle matters. The countdown is set to its base value first, then stored
// upgrades are applied, and only then does timerBar take its maximum from currentTime, so any time
// the upgrades add is part of a full bar.
void HoleManager::RunStartUp() {
    // The developer switch hides the level picker and the retry button, and pays after a won fight.
    if (const WeaponManager* registry = Find<WeaponManager>(); registry && registry->isCheatBuild) {
        SetActive(mainMenuLeftbar, false);
        SetActive(btnRetry, false);
        if (BossMananger::Dead) {
            GameConstants::AddCoins(20000);
            GameConstants::AddGems(1000);
        }
    }

    // A missing key reads as 0, so the icon also shows for a player who has never claimed a
    // reward.
    SetActive(dailyRewardAlertIcon, GameConstants::Store().GetInt(kLastClaimedRewardKey, 0) <= 0);

    LogLevel(EventsManager::LevelState::Level_Started);

    // No rate prompt in the very first launch, and at most one per process afterwards.
    if (!GameConstants::isPlayedFirstTime()) {
        // Marked as shown without showing it: later phases of this same process take the other
        // branch and would prompt otherwise.
        rateusShown = true;
        GameConstants::SetPlayedFirstTime();
    } else if (AdController* ads = Find<AdController>(); ads && !rateusShown) {
        // The flag is set only when an AdController was there to ask, so without one the next
        // phase tries again.
        ads->PromptRateMenu(false);
        rateusShown = true;
    }

    if (TextureManager* sprites = Find<TextureManager>())
        if (engine::Image* portrait = bossImage.Get()) {
            // A level without a portrait (an error line says which) shows none rather than a blank.
            portrait->sprite = sprites->BossSprite(GameConstants::GetCurrentLevel());
            portrait->SetEnabled(!portrait->sprite.empty());
        }

    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->ShowBannerAds();

    // The first phase after launch counts no attempt.
    if (!SplashScreenManager::isFromStart) GameConstants::SetLevelAttempts();
    // Cleared after the test above has read it, so from the second phase of the process on, each
    // start-up counts an attempt.
    SplashScreenManager::isFromStart = false;

    if (GameConstants::RWFlag) GameConstants::SetAttemptsrecorded();

    // Comes after the counter was raised, so the label includes the attempt now starting.
    UpdateLevelAttempts();
    SetActive(btnZoomOut, true);

    currentTime = kStartSeconds;
    isGameEND = false;

    // Without a camera or an offset camTransposer stays empty, and MoveCamera then does nothing.
    if (engine::FollowCamera* rig = cam.Get()) camTransposer = engine::Ref<engine::FollowOffset>(rig->GetOffset());

    UpdateAllPowerUpButtons();

    // A won fight reset the stored levels; anything above 1 now was bought since, on this level.
    const bool upgradesStored = GameConstants::GetTimerUpgradeLevel() > 1 || GameConstants::GetSizeUpgradeLevel() > 1 ||
                                GameConstants::GetPowerUpgradeLevel() > 1;
    // With Dead set and stored levels 1, 1, 1 the upgrades are skipped; 1, 2, 1 applies them. With
    // Dead unset they are applied whatever the levels are.
    if (!BossMananger::Dead || upgradesStored) {
        engine::Log::Info("Applyin PowerUps");
        ApplyingPrevoisPowerUpgrades();
    }

    PlayMusic(SoundManager::Music_States::finalbgforgameplay);

    // The flag is static and may still be true from a phase left while its clock was running, as
    // RetryLevel does. The countdown has to wait for StartGame.
    startTime = false;

    const int level = GameConstants::GetCurrentLevel();
    if (level == 1) {
        SetActive(timerCanvas, false);
        SetActive(mainMenuLeftbar, false);
        SetActive(mainMenuRightbar, false);
        SetActive(mainMenuBottombar, false);
        startTime = false;
        SetActive(tutorialCanvas, true);
    } else if (level == 2 && GameConstants::GetisPlayedFisrtTime() == 0) {
        SetActive(mainMenuLeftbar, false);
        SetActive(mainMenuRightbar, false);
        SetActive(tutorialForLevel2, true);
        // Locks size and power only; the time button is not touched here.
        SetInteractable(sizeButton, false);
        SetInteractable(powerButton, false);
        startTime = false;
        engine::Log::Info(std::string("start timer : ") + (startTime ? "True" : "False"));
    }

    if (engine::Slider* bar = timerBar.Get()) {
        bar->SetMaxValue(currentTime);
        bar->SetValue(currentTime);
    }

    SetSkin();
}

void HoleManager::UpdateLevelAttempts() {
    if (engine::Text* label = LevelAttemptsText.Get())
        label->SetText(kAttemptsCaption + std::to_string(GameConstants::GetLevelAttempts()));
}

// On level 1 startTime keeps the false it got at start-up, so play begins there without this call
// starting a clock.
void HoleManager::StartGame() {
    SetActive(tutorialCanvas, false);
    if (GameConstants::GetCurrentLevel() != 1) startTime = true;
    isGameEND = false;
}

// Camera and hole scale keep easing whether or not the clock runs; only RunCountdown depends on
// startTime. It goes last because it can end the phase.
void HoleManager::Update() {
    const float dt = static_cast<float>(world().time().deltaTime());
    UpdateAllPowerUpButtons();
    MoveCamera(dt);
    MoveHoleScale(dt);
    RunCountdown(dt);
}

void HoleManager::MoveCamera(float dt) {
    engine::FollowOffset* offset = camTransposer.Get();
    if (!offset) return;
    // Each frame covers a share of the remaining distance: at dt 0.02 the share is 0.04, so a
    // height of 5 heading for 15 moves to 5.4. The clamp makes a frame longer than half a second
    // land on the goal instead of passing it.
    const float t = std::clamp(2.0f * dt, 0.0f, 1.0f);
    const glm::vec3 goal = isZoomed ? kZoomedOffset : target;
    offset->followOffset += (goal - offset->followOffset) * t;
}

// Eases the scale by 5 * dt of what remains. At dt 0.02 that is a tenth, so a pop from 1.0 toward
// 1.2 gives 1.02 after one frame and about 1.18 when it ends some 20 frames later; the hole nears
// the larger size but doesn't quite reach it.
void HoleManager::MoveHoleScale(float dt) {
    const float s = std::clamp(5.0f * dt, 0.0f, 1.0f);
    engine::Object* hole = holeGameObj.Get();
    // The pop overshoots to 120 % of the goal for 0.4 s of game time, then settles.
    const glm::vec3 goal = playStartAnim ? 1.2f * targetScale : targetScale;
    // Runs down even when there is no hole object, so playStartAnim is cleared in any case.
    if (playStartAnim) timerValue -= 2.5f * dt;
    if (hole) {
        const glm::vec3 scale = hole->transform().localScale();
        hole->transform().SetLocalScale(scale + (goal - scale) * s);
    }
    if (playStartAnim && timerValue <= 0) {
        playStartAnim = false;
        // Rewound here so that the next pop gets its full length.
        timerValue = 1;
    }
}

void HoleManager::RunCountdown(float dt) {
    if (!startTime) return;
    if (engine::Slider* bar = levelProgress.Get()) bar->gameObject().SetActive(true);
    // Kept so the low-time test can see the limit being crossed rather than merely being below it.
    const float before = currentTime;
    currentTime -= dt;
    const std::string text = FormatTime(currentTime);
    SetText(timer_txt, text);
    // True in the one frame that crosses the limit: 3.01 to 2.99 plays the sound, 2.99 to 2.97
    // doesn't. If time is added and the clock climbs above 3 again, the next crossing plays it
    // again.
    if (before > kLowTimeSeconds && currentTime <= kLowTimeSeconds) {
        engine::Log::Info("TimeOut Sound Started");
        PlaySound(SoundManager::Sound_States::time_out);
    }
    // The clock is stopped and set to exactly 0 before TimesUp, so whatever that opens finds no
    // running countdown and no negative rest such as -0.01. Clearing startTime also keeps the next
    // frame from calling TimesUp again.
    if (currentTime <= 0) {
        startTime = false;
        currentTime = 0;
        TimesUp();
    }
}

// Rounds down by hand because the print format would round to nearest: 75.9 gives 1 minute and
// 15.9 seconds, shown as "01:15" and not "01:16". Minutes aren't wrapped into hours, so 3600 reads
// "60:00".
std::string HoleManager::FormatTime(float time) {
    if (!(time > 0)) time = 0;  // not a number counts as 0 as well
    if (engine::Slider* bar = timerBar.Get()) bar->SetValue(time);
    // Whole numbers printed without a cast, so no time is too large to show.
    const double minutes = std::floor(static_cast<double>(time) / 60.0);
    const double seconds = std::floor(std::fmod(static_cast<double>(time), 60.0));
    // Room to spare: the largest finite float, about 3.4e38, gives 37 digits of minutes, plus the
    // colon, two digits and the terminator.
    char text[96];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f", minutes, seconds);
    return text;
}

// Shared by both ends of the phase. Setting isGameEND here makes them exclude each other:
// whichever comes first wins, and the other returns at its guard.
void HoleManager::ShowLevelEnd(const char* status) {
    isGameEND = true;
    SetText(levelEndStatus, status);
    if (engine::Slider* bar = levelProgress.Get()) bar->gameObject().SetActive(false);
    SetActive(levelendPanel, true);
}

void HoleManager::TimesUp() {
    if (isGameEND) return;
    LogLevel(EventsManager::LevelState::Level_Mid);
    ShowLevelEnd(kTimeOverCaption);
    engine::Log::Info("Timexs Up");

    const engine::Slider* bar = levelProgress.Get();
    // A missing bar counts as not full, so the revive offer is still possible then.
    const bool barFull = bar && bar->value() >= bar->maxValue();
    MenuManager* menus = Find<MenuManager>();
    // The offer needs a menu manager, unfinished progress and no earlier offer in this scene load.
    // If one of these fails, the phase goes on to the boss scene.
    if (menus && !barFull && !isRevivedShowed) {
        isRevivedShowed = true;
        // Hides the panel ShowLevelEnd has just opened, leaving the popup in its place.
        SetActive(levelendPanel, false);
        menus->LoadPopUp(MenuManager::Quagmora_PopUpStates::CanvasRevivePopUp);
        PlaySound(SoundManager::Sound_States::LowAmount);
        // No boss scene is scheduled on this path, and isGameEND stays true. Play that resumes
        // after a revive needs it cleared, or the next expiry stops at the guard above.
        return;
    }
    Invoke("LoadSceneAfterDelay", 2.0);
}

// Called once the level's goal is met; unlike TimesUp it makes no revive offer and always
// schedules the boss scene.
void HoleManager::Completed() {
    if (isGameEND) return;
    LogLevel(EventsManager::LevelState::Level_Mid);
    PlaySound(SoundManager::Sound_States::game_win);
    ShowLevelEnd(kLevelCompleteCaption);
    // The countdown keeps running through these 2 s; its expiry then finds the phase over.
    Invoke("LoadSceneAfterDelay", 2.0);
}

void HoleManager::LoadSceneAfterDelay() {
    if (auto* scenes = Find<engine::SceneManager>(world())) scenes->LoadScene(kBossScene);
    else engine::Log::Error(Describe() + ": no scene manager; \"" + std::string(kBossScene) + "\" not loaded");
}

// The ad is requested before the reload. The countdown statics are left alone, since the start-up
// of the reloaded phase sets them again.
void HoleManager::RetryLevel() {
    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->ShowRetryAd();
    auto* scenes = Find<engine::SceneManager>(world());
    if (!scenes) {
        engine::Log::Error(Describe() + ": no scene manager; the level is not reloaded");
        return;
    }
    scenes->LoadScene(scenes->activeSceneName());
}

// Both buttons are set from the old value, so the flip must stay last. From isZoomed false,
// btnZoomIn appears, btnZoomOut goes and the flag becomes true; MoveCamera then eases to the new
// offset over the following frames.
void HoleManager::OnFullZoom() {
    SetActive(btnZoomIn, !isZoomed);
    SetActive(btnZoomOut, isZoomed);
    isZoomed = !isZoomed;
}

}  // namespace game
