#pragma once
// RoyalCollectingController: starts bursts of reward icons that fly from popPosition to
// itemDisplayer, one every emissionRate seconds. Every icon it creates is destroyed 2.2 s after
// its creation, even when a later burst reuses it; icons are held by weak handles, so a destroyed
// one is never touched and a new icon takes its place. _instance is the controller created last.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/RoyalCollectingAnimation.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace game {

class RoyalCollectingController : public engine::Component {
    QM_COMPONENT(RoyalCollectingController)
public:
    static constexpr double kIconLifetime = 2.2;

    // Designer-set.
    RoyalCollectingAnimation::PLAY_SOUND_MODE _playSoundMode = RoyalCollectingAnimation::PLAY_SOUND_MODE::None;
    RoyalCollectingAnimation::EXPANSION_MODE _expansionMode = RoyalCollectingAnimation::EXPANSION_MODE::Going_Up;
    float emissionRate = 0.2f;
    engine::Ref<engine::Object> itemDisplayer;  // where the icons fly
    engine::Ref<engine::Object> popPosition;    // where they start, and their parent
    engine::PrefabRef itemPrefab;               // the icon template

    static inline engine::Ref<RoyalCollectingController> _instance;
    std::vector<engine::Ref<RoyalCollectingAnimation>> _itemList;  // by creation order
    engine::Ref<engine::AudioSource> _audioSource;

    void CollectItem(int quantity);
    void CollectItemByRewardedAd(int quantity);
    void CollectItemAtPosition(int quantity, const glm::vec3& position);
    void PlayCollectingSound();

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    engine::Routine Burst(int quantity);
    RoyalCollectingAnimation* TakeIcon(std::size_t index);
};

}  // namespace game
