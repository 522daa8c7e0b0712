#pragma once
// HoleManager: the controller of the hole phase, the first half of every level, played in the
// scene "level" under the main menu. It owns the hole's on-screen state (scale, follow camera,
// skin), the countdown, swallowing with its ammunition, progress and growth, and the hand-over to
// the boss scene "BossFight_Level", 2 s after every pickup is swallowed or after time runs out
// (with one revive offer first). One per scene load; its instance fields start afresh each load,
// while the countdown statics live for the process and are reset by every phase start (all but
// rateusShown). It must sit on the object that carries the hole's trigger collider (or its rigid
// body's object), since swallowing runs in its trigger callback.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactInterfaces.h"

namespace engine {
class Image;
class Text;
class Slider;
class NavMeshAgent;
class FollowCamera;
class FollowOffset;
class ParticleEffect;
}  // namespace engine

namespace game {

class HoleManager : public engine::Component, public engine::ITriggerEnterHandler {
    QM_COMPONENT(HoleManager)
public:
    // The record stored as JSON text under the key "size": the hole's scale at its latest free growth.
    struct HoleSizeClass {
        glm::vec3 size{0.0f};
        std::string ToJson() const;  // {"size":{"x":1.3,"y":0.01,"z":1.3}}
    };

    static constexpr const char* kSizeKey = "size";
    static constexpr const char* kLastClaimedRewardKey = "LastClaimedReward";
    static constexpr float kStartSeconds = 20;
    static constexpr float kLowTimeSeconds = 3;
    // Captions.
    static constexpr const char* kAttemptsCaption = "Attempts: ";
    static constexpr const char* kTimeOverCaption = "Time over";
    static constexpr const char* kLevelCompleteCaption = "Level complete";
    static constexpr const char* kCompletionCaption = "Boss ready!";
    static constexpr const char* kTimerLevelCaption = "Time Lv. ";
    static constexpr const char* kSizeLevelCaption = "Size Lv. ";
    static constexpr const char* kPowerLevelCaption = "Power Lv. ";
    static constexpr float kCoinTimeLimit = 50;      // from this much time left, time is bought by ad only
    static constexpr float kPowerDamageCap = 50;     // weapons at this damage show the power button's ad face
    static constexpr float kPowerDamageStep = 0.5f;  // per power level, on every weapon of the level

    // Designer-set references, in declaration order.
    engine::Ref<engine::Image> circleImg;  // the growth circle (a Filled image)
    engine::Ref<engine::Object> holeGameObj;  // the hole's visual; its scale follows targetScale
    engine::Ref<engine::Text> timer_txt;
    engine::Ref<engine::NavMeshAgent> playerAgent;
    engine::Ref<engine::Object> playermagnet;
    engine::Ref<engine::Object> timerCanvas;  // hidden on level 1; grows and moves with every size step
    engine::Ref<engine::Slider> levelProgress;
    engine::Ref<engine::Object> btnRetry;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> levelEndStatus;
    engine::Ref<engine::Text> sliderLevelName;
    engine::Ref<engine::Text> LevelAttemptsText;
    engine::Ref<engine::Object> levelendPanel;
    engine::Ref<engine::Object> dailyRewardAlertIcon;
    float bossHeathThisLevel = 0;        // written by the level start-up; spelled so on purpose
    float numberOfObjectsThisLevel = 0;  // written by the level start-up
    engine::Ref<engine::FollowCamera> cam;
    engine::Ref<engine::FollowOffset> camTransposer;  // looked up on cam's object at start-up
    // Upgrade and boost buttons (objects carrying a Button and a CanvasGroup), their labels, faces
    // and effects.
    engine::Ref<engine::Object> sizeButton;
    engine::Ref<engine::Text> sizeLevelText;
    engine::Ref<engine::Text> sizeCoinsText;
    engine::Ref<engine::ParticleEffect> sizeParticle;
    engine::Ref<engine::Object> sizeWithAd;
    engine::Ref<engine::Object> sizeWithCoin;
    engine::Ref<engine::Object> powerButton;
    engine::Ref<engine::Text> powerLevelText;
    engine::Ref<engine::Text> powerCoinsText;
    engine::Ref<engine::ParticleEffect> powerPartcile;  // spelled so on purpose
    engine::Ref<engine::Object> powerWithAd;
    engine::Ref<engine::Object> powerWithCoin;
    engine::Ref<engine::Object> timeButton;
    engine::Ref<engine::Object> timeButtonSide;
    engine::Ref<engine::Text> timerLevelText;
    engine::Ref<engine::Text> timerCoinsText;
    engine::Ref<engine::Object> timeEffect;
    engine::Ref<engine::Object> timeWithAd;
    engine::Ref<engine::Object> timeWithCoin;
    engine::Ref<engine::Object> magnetButton;
    engine::Ref<engine::Object> speedButton;
    engine::Ref<engine::ParticleEffect> magnetPartcile;  // spelled so on purpose
    engine::Ref<engine::Image> bossImage;  // the level's boss; flashes red on each catch
    int requiredTimerCoins = 250;
    int requiredSizeCoins = 250;
    int requiredPowerCoins = 250;
    engine::Ref<engine::Image> skinRenderer;  // the selected skin drawn on the hole
    HoleSizeClass _holeSizeClass;
    bool isZoomed = false;
    engine::Ref<engine::Object> btnZoomIn;
    engine::Ref<engine::Object> btnZoomOut;
    engine::Ref<engine::Object> mainMenuLeftbar;
    engine::Ref<engine::Object> mainMenuRightbar;
    engine::Ref<engine::Object> mainMenuBottombar;
    engine::Ref<engine::Object> tutorialForLevel2;  // three child hints: time, size, power
    engine::Ref<engine::Object> tutorialCanvas;     // the level-1 tutorial overlay
    engine::Ref<engine::Slider> timerBar;           // maximum: the time at phase start
    bool playStartAnim = false;  // the hole's pop is running
    float timerValue = 1;        // clock of the pop
    glm::vec3 target{0.0f, 5.0f, -5.0f};       // the camera offset's goal when not zoomed
    glm::vec3 targetScale{1.0f, 0.01f, 1.0f};  // the hole's goal scale
    int collectedItems = 0;
    bool isRevivedShowed = false;
    bool isSizePurchasedwithCoins = false;
    bool isTimerFromCoins = false;
    bool isPowerPurchasedwithCoins = false;

    // The countdown, shared with the menus and popups that pause, resume and extend it.
    static inline float currentTime = kStartSeconds;  // seconds left
    static inline bool startTime = false;             // the countdown runs
    static inline bool isGameEND = false;             // the phase is over; TimesUp and Completed act only before
    static inline bool rateusShown = false;           // the rate prompt was handled in this process
    static void ResetStatics();

    float BossHeathThisLevel() const { return bossHeathThisLevel; }
    void SetBossHeathThisLevel(float health) { bossHeathThisLevel = health; }
    float NumberOfObjectsThisLevel() const { return numberOfObjectsThisLevel; }
    void SetNumberOfObjectsThisLevel(float count) { numberOfObjectsThisLevel = count; }

    // Lifecycle and countdown.
    void StartGame();  // the main menu's play button
    void RetryLevel();
    void OnFullZoom();  // both zoom buttons
    void TimesUp();
    void Completed();
    void LoadSceneAfterDelay();
    void UpdateLevelAttempts();
    // "mm:ss" of the whole minutes and seconds (negative counts as 0); also moves timerBar.
    std::string FormatTime(float time);

    // Swallowing, progress and growth.
    void UpdateLevelProgress(float damage);
    void ApplySizeUpgrade(bool isFromGame);  // true: free growth; false: a bought or rewarded step
    void SetSkin();
    void ProgressBarCircle(float number);
    void ResetBossImagecolor();

    // Upgrades (coins or a rewarded ad) and boosts (a rewarded ad, once per scene load). The
    // Increase* handlers are bound to the buttons in the scene.
    void UpdateAllPowerUpButtons();       // prices, faces and labels from the stored levels
    void ApplyingPrevoisPowerUpgrades();  // spelled so on purpose; the stored levels at phase start
    void IncreaseTime();
    void IncreaseHoleSize();
    void IncreasePower();
    void IncreaseSpeed();
    void IncreaseMagnet();
    void IncreaseeTimeSideButton();  // spelled so on purpose
    void IncreaseTimeWithRW();       // 5 s more and nothing else
    void ApplyTimeUpgrade();
    void ApplyPowerUpgrade();
    void ApplySpeedUpgrade();
    void ApplyMagnet();
    void ApplyTimeUpgradeSide();
    void OnSizeRW();
    void OnFailedPower() {}
    void OnFailedSpeed() {}
    void OnFailedMagnet() {}
    void OnFailedTimeSide() {}

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void RunStartUp();
    void MoveCamera(float dt);
    void MoveHoleScale(float dt);
    void RunCountdown(float dt);
    void ShowLevelEnd(const char* status);
    void EnableRw(const engine::Ref<engine::Object>& obj);
    void DisableRw(const engine::Ref<engine::Object>& obj);
    void DisableButton(const engine::Ref<engine::Object>& obj);
    void DisableTimeEffect();
    void AddTime(float seconds);  // to the countdown, with its label
};

}  // namespace game
