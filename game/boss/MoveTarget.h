#pragma once
// MoveTarget: swings its object between two points 0.4 to the right and left of `center`, half a
// second towards each in turn, easing towards the end it heads for (it never rests on one).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"

namespace game {

class MoveTarget : public engine::Component {
    QM_COMPONENT(MoveTarget)
public:
    enum class Direction { Right = 0, Left = 1 };

    engine::Ref<engine::Object> center;  // designer-set
    glm::vec3 maxR{0.0f}, maxL{0.0f};    // the end points, from center at start
    float timer = 2;                     // time left in the current direction
    float maxTimer = 0.5f;               // time spent in each direction
    Direction currentDirection = Direction::Right;

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::MoveTarget::Direction> {
    static constexpr engine::EnumName names[] = {{"Right", 0}, {"Left", 1}};
};
