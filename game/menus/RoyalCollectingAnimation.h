#pragma once
// RoyalCollectingAnimation: one icon of a reward burst. 0.2 s after StartAnimation it shows, springs
// out for a moment and then flies into its target, shrinking, one physics step at a time; it
// follows the target if that moves. Decoration only: it pays nothing.
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "glm/vec3.hpp"

namespace engine {
class Image;
class Object;
class Transform;
}  // namespace engine

namespace game {

class RoyalCollectingController;
class RoyalItemDisplayer;

class RoyalCollectingAnimation : public engine::Component {
    QM_COMPONENT(RoyalCollectingAnimation)
public:
    enum class PLAY_SOUND_MODE { None = 0, Start_Beginning = 1, End_The_Collect = 2 };
    enum class EXPANSION_MODE { Going_Up = 0, Explosive = 1 };

    static constexpr double kStartDelay = 0.2;

    // Designer-set.
    float moveUpFactor = 8;
    float _moveHorizontalFactor = 3;
    float _scaleDiminutionFactor = 2;
    float _expansionDuration = 1;
    float _animationSpeed = 2;
    engine::Ref<engine::Image> _image;  // shown only while flying

    bool _animationRunning = false;
    engine::Ref<RoyalCollectingController> Royal_collectinController;  // spelled so on purpose
    engine::Ref<engine::Object> _itemDisplayerTransform;
    engine::Ref<RoyalItemDisplayer> _itemDisplayer;  // the flight doesn't use it
    PLAY_SOUND_MODE _playSoundMode = PLAY_SOUND_MODE::None;
    EXPANSION_MODE _expansionMode = EXPANSION_MODE::Going_Up;

    void Initialize(engine::Object* destination, engine::Transform* parent, const glm::vec3& localPosition,
                    const glm::vec3& localScale, PLAY_SOUND_MODE playSoundMode, EXPANSION_MODE expansionMode,
                    RoyalCollectingController* controller);
    void StartAnimation();
    void delay();

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    engine::Routine Flight();
    void PlayControllerSound();
};

}  // namespace game

template <>
struct engine::EnumTraits<game::RoyalCollectingAnimation::PLAY_SOUND_MODE> {
    static constexpr engine::EnumName names[] = {{"None", 0}, {"Start_Beginning", 1}, {"End_The_Collect", 2}};
};
template <>
struct engine::EnumTraits<game::RoyalCollectingAnimation::EXPANSION_MODE> {
    static constexpr engine::EnumName names[] = {{"Going_Up", 0}, {"Explosive", 1}};
};
