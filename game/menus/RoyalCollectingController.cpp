/*
 * Launches reward icons one at a time from a coroutine, taking each from a list of earlier icons
 * or creating it from the prefab. An icon is then given its target and modes and started, and
 * calls back PlayCollectingSound when its sound mode asks for it. The list and the icons'
 * _animationRunning flags are the state that overlapping bursts share.
 */
#include "game/menus/RoyalCollectingController.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/Services.h"

namespace game {

void RoyalCollectingController::Awake() {
    _instance = this;
    _audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void RoyalCollectingController::CollectItem(int quantity) {
    if (quantity > 0) StartCoroutine(Burst(quantity));
}

void RoyalCollectingController::CollectItemByRewardedAd(int quantity) { CollectItem(quantity); }

void RoyalCollectingController::CollectItemAtPosition(int quantity, const glm::vec3& position) {
    // This moves popPosition itself and nothing moves it back, so later CollectItem calls start
    // from the new place too.
    if (engine::Object* start = popPosition.Get()) start->transform().SetPosition(position);
    CollectItem(quantity);
}

void RoyalCollectingController::PlayCollectingSound() {
    if (engine::AudioSource* source = _audioSource.Get()) source->Play();
}

// Looks at one slot, the icon's number within its burst, and does not search the list. For index
// 3, an idle icon in slot 3 is reused, a flying one makes the new icon go to the end of the list,
// and an empty handle is replaced in place. Returns null when no icon can be made.
RoyalCollectingAnimation* RoyalCollectingController::TakeIcon(std::size_t index) {
    if (index < _itemList.size()) {
        RoyalCollectingAnimation* icon = _itemList[index].Get();
        if (icon && !icon->_animationRunning) return icon;
    }
    engine::Assets* assets = Find<engine::Assets>(world());
    engine::Object* start = popPosition.Get();
    if (!assets || !start || itemPrefab.path.empty()) return nullptr;
    engine::Object* object = assets->Instantiate(itemPrefab.path, &start->transform());
    if (!object) return nullptr;
    auto* icon = object->GetComponent<RoyalCollectingAnimation>();
    if (!icon) {
        engine::Log::Error(Describe() + ": itemPrefab \"" + itemPrefab.path + "\" has no RoyalCollectingAnimation");
        // The object was already created, so it is removed here; otherwise each failed attempt
        // would leave one behind.
        world().Destroy(object);
        return nullptr;
    }
    // A gone icon's place goes to the new one; the list otherwise keeps creation order.
    if (index < _itemList.size() && !_itemList[index]) _itemList[index] = icon;
    else _itemList.emplace_back(icon);
    world().Destroy(object, kIconLifetime);
    return icon;
}

engine::Routine RoyalCollectingController::Burst(int quantity) {
    for (int i = 0; i < quantity; ++i) {
        // Read again on each turn, because the start object may have been destroyed during the
        // wait.
        engine::Object* start = popPosition.Get();
        if (RoyalCollectingAnimation* icon = start ? TakeIcon(static_cast<std::size_t>(i)) : nullptr) {
            // Position 0 and scale 1 put the icon exactly on the start object at full size, even
            // if it shrank in an earlier flight.
            icon->Initialize(itemDisplayer.Get(), &start->transform(), glm::vec3(0), glm::vec3(1), _playSoundMode,
                             _expansionMode, this);
            icon->StartAnimation();
        }
        // Waits even when no icon was available, so a skipped icon leaves a gap and does not shift
        // the others.
        co_await engine::WaitForSeconds{emissionRate};
    }
}

void RoyalCollectingController::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "_playSoundMode", _playSoundMode);
    engine::Field(v, "_expansionMode", _expansionMode);
    engine::Field(v, "emissionRate", emissionRate);
    engine::Field(v, "itemDisplayer", itemDisplayer);
    engine::Field(v, "popPosition", popPosition);
    engine::Field(v, "itemPrefab", itemPrefab);
}

void RoyalCollectingController::Methods(engine::MethodVisitor& m) {
    m.Method("CollectItem", [this](int quantity) { CollectItem(quantity); });
    m.Method("CollectItemByRewardedAd", [this](int quantity) { CollectItemByRewardedAd(quantity); });
    m.Method("PlayCollectingSound", [this] { PlayCollectingSound(); });
}

}  // namespace game
