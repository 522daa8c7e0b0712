// HoleManager: swallowing pickups, the level progress bar, the growth circle and the size step,
// and the hole's skin.
#include "game/hole/HoleManager.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/anim/TweenAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/view/ParticleEffect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/ads/EventsManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/SaturatingInt.h"
#include "game/progress/SoundManager.h"
#include "game/progress/TextureManager.h"
#include "game/progress/WeaponManager.h"

namespace game {
namespace {

constexpr engine::Color kCaughtTint{1, 0, 0, 1};
constexpr engine::Color kNormalTint{1, 1, 1, 1};
constexpr double kBossFlashSeconds = 0.1;
constexpr double kPickupDestroySeconds = 0.1;

// to_chars ignores the locale, so the decimal mark stays a point as JSON needs. It writes no
// terminating zero, hence the append up to result.ptr, and 32 bytes hold the shortest form of any
// float.
void AppendNumber(std::string& out, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

// A scale of (1.3, 1, 1.3) becomes {"size":{"x":1.3,"y":1,"z":1.3}}. ProgressBarCircle stores this
// text, so renaming a key changes the saved format.
std::string HoleManager::HoleSizeClass::ToJson() const {
    std::string json = "{\"size\":{\"x\":";
    AppendNumber(json, size.x);
    json += ",\"y\":";
    AppendNumber(json, size.y);
    json += ",\"z\":";
    AppendNumber(json, size.z);
    json += "}}";
    return json;
}

void HoleManager::OnTriggerEnter(engine::Collider& other) {
    // Every level record with the pickup's tag counts: a tag shared by two records is two catches.
    WeaponManager* registry = Find<WeaponManager>();
    if (!registry) return;
    // A copy, so the loop stays valid even if a call inside it changes the registry's list. Its
    // size n is at least 1 wherever the loop body divides by it.
    const std::vector<weaponType> types = registry->weaponsInLevel;
    const float n = static_cast<float>(types.size());
    engine::Object& pickup = other.gameObject();
    for (const weaponType type : types) {
        WeaponManager::Weapons* w = registry->Record(type);
        if (!w || w->weaponTag != pickup.tag()) continue;
        const std::string tag = w->weaponTag;

        if (engine::Image* portrait = bossImage.Get()) portrait->color = kCaughtTint;
        // Dropping the pending reset first makes the flash last its full time from the latest
        // catch; otherwise an earlier reset would cut it short.
        CancelInvoke("ResetBossImagecolor");
        Invoke("ResetBossImagecolor", kBossFlashSeconds);

        PlaySound(w->soundState);
        ++collectedItems;

        // A weapon without variants (an error line names it) adds no damage.
        const WeaponManager::WeaponProperities* variant = w->SelectedWeaponLevelPrefab();
        const float d = variant ? variant->damage : 0.0f;
        // The step is the damage relative to an even share of the boss's health, times 4. With
        // health 400, 4 records and damage 5 the share is 100 and the step 0.2, so five such
        // catches fill the circle.
        ProgressBarCircle(d / (bossHeathThisLevel / n) * 4.0f);

        WeaponManager::FightState& caught = registry->State(type);
        // The type must join the collected list before the ammo loop below, or its first catch
        // would add no ammo. The flag keeps later catches from listing it again.
        if (!caught.isCollected) registry->playerCollectedWeapons.push_back(type);
        caught.isCollected = true;
        for (const weaponType collected : registry->playerCollectedWeapons)
            if (const WeaponManager::Weapons* c = registry->Record(collected); c && c->weaponTag == tag)
                ++registry->State(collected).totalAmmo;

        UpdateLevelProgress(d);
        PlayHaptic(HapticFeedbackManager::FeedbackType::Light);
        // The delay keeps the pickup alive for the rest of the loop, which still reads its tag.
        world().Destroy(&pickup, kPickupDestroySeconds);
        // Checked last, so ammo, circle and level bar already include this catch when the level
        // completes.
        if (numberOfObjectsThisLevel <= static_cast<float>(collectedItems)) Completed();
    }
}

// Scheduled by name from OnTriggerEnter, so a rename must also change both strings there.
void HoleManager::ResetBossImagecolor() {
    if (engine::Image* portrait = bossImage.Get()) portrait->color = kNormalTint;
}

void HoleManager::ProgressBarCircle(float number) {
    // A step of half the circle or more (or not a number, as when the boss has no health) is ignored.
    if (!(number < 0.5f)) return;
    engine::Image* circle = circleImg.Get();
    if (!circle) return;
    // The clamp makes the exact comparison with 1 below dependable: 0.9 plus 0.2 gives 1, and the
    // excess is dropped. While a growth is still running the circle stays full, and the next
    // accepted step tries again.
    circle->SetFillAmount(std::min(circle->fillAmount() + number, 1.0f));
    if (circle->fillAmount() != 1.0f || playStartAnim) return;
    engine::Object* hole = holeGameObj.Get();
    // At a scale of exactly 10 the hole still grows; above it the circle just stays full.
    if (!hole || hole->transform().localScale().x > 10.0f) return;

    // Free growth. The record takes the scale as it stands: the new goal shows over the next frames.
    ApplySizeUpgrade(true);
    circle->SetFillAmount(0);
    _holeSizeClass.size = hole->transform().localScale();
    GameConstants::Store().SetString(kSizeKey, _holeSizeClass.ToJson());
}

// One size step, shared by free growth (true) and paid upgrades (false). Only a paid step raises
// the stored level and logs events. A coin purchase must set isSizePurchasedwithCoins before the
// call, because it is read and cleared here.
void HoleManager::ApplySizeUpgrade(bool isFromGame) {
    PlaySound(SoundManager::Sound_States::size_upgrade_new);
    PlayHaptic(HapticFeedbackManager::FeedbackType::Medium);

    if (!isFromGame) {
        GameConstants::SetSizeUpgradeLevel(SaturatingAdd(GameConstants::GetSizeUpgradeLevel(), 1));
        if (EventsManager* events = Find<EventsManager>()) {
            if (!isSizePurchasedwithCoins)
                events->LogRewardedEvents(EventsManager::RewardTypes::Size, EventsManager::MenuState::Success);
            events->LogUpgradeEvents(EventsManager::UpgradesType::Size, GameConstants::GetSizeUpgradeLevel());
        }
    }
    // Cleared on both routes, so a later ad-paid step is not taken for a coin purchase.
    isSizePurchasedwithCoins = false;

    if (engine::NavMeshAgent* agent = playerAgent.Get()) agent->speed += 0.5f;

    // Only goals and the flag change here; the hole's own scale is untouched.
    // ApplyingPrevoisPowerUpgrades repeats these amounts for stored levels, so change both
    // together.
    playStartAnim = true;
    targetScale.x += 0.3f;
    targetScale.z += 0.3f;
    target.x = 0;
    target.y += 1;
    target.z -= 1;

    if (engine::Object* display = timerCanvas.Get()) {
        engine::Transform& t = display->transform();
        t.SetLocalScale(t.localScale() + glm::vec3(0.1f));
        glm::vec3 p = t.position();
        // Uses the goal already raised above: a z going from 1 to 1.3 moves the display by -0.065.
        p.z += targetScale.z / -20.0f;
        t.SetPosition(p);
    }

    if (engine::ParticleEffect* effect = sizeParticle.Get()) effect->Restart();
    UpdateAllPowerUpButtons();
}

void HoleManager::UpdateLevelProgress(float damage) {
    engine::Slider* bar = levelProgress.Get();
    if (!bar) return;
    bar->SetMaxValue(bossHeathThisLevel);
    // With health 100, a bar at 95 and damage 10 passes the test below. The caption and animations
    // run again on each later call that finds the bar full.
    bar->SetValue(bar->value() + damage);
    if (bar->value() < bar->maxValue()) return;

    SetText(LevelAttemptsText, kCompletionCaption);
    engine::Image* portrait = bossImage.Get();
    if (!portrait) return;
    const std::vector<engine::TweenAnimation*> animations = engine::TweenAnimation::On(portrait->gameObject());
    if (animations.empty()) return;
    engine::Log::Info("Boss Has Animations: " + std::to_string(animations.size()));
    for (engine::TweenAnimation* animation : animations) animation->Play();
}

void HoleManager::SetSkin() {
    engine::Image* image = skinRenderer.Get();
    if (!image) return;
    const int skin = GameConstants::GetCurrentSkin();
    if (skin < 0) {
        image->gameObject().SetActive(false);
        return;
    }
    const TextureManager* sprites = Find<TextureManager>();
    if (!sprites) return;
    // A stored skin outside the skins (an error line names it) shows none.
    const engine::SpriteRef sprite = skin < GameConstants::GetTotalSkins() ? sprites->Skin(skin) : engine::SpriteRef{};
    // Covers both a skin outside the range and one inside it that has no sprite; only the first is
    // logged here.
    if (sprite.empty()) {
        if (skin >= GameConstants::GetTotalSkins())
            engine::Log::Error(Describe() + ": stored skin " + std::to_string(skin) + " (key \"" +
                               GameConstants::getKey(GameConstants::currentSkin) + "\") is outside 0-" +
                               std::to_string(GameConstants::GetTotalSkins() - 1) + "; no skin shown");
        image->gameObject().SetActive(false);
        return;
    }
    // Set before the object is shown, so the previous sprite never appears.
    image->sprite = sprite;
    image->gameObject().SetActive(true);
    engine::Log::Info("set current unlock skin" + std::to_string(skin));
}

}  // namespace game
