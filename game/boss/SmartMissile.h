#pragma once
// SmartMissile: the homing missile family. SmartMissile<> is the family's abstract base;
// SmartMissile<RgbdType, VecType> holds the whole behaviour over a rigid-body and a vector type,
// and SmartMissile3D / SmartMissile2D fill in the search, the range test and the steering. Every
// physics step a missile either looks for a target tagged m_targetTag in a cone ahead of it,
// drops the held target once it leaves the range test (when m_canLooseTarget), or bends its
// velocity towards the held one without ever raising its speed. Acquiring and losing a target
// each take a whole step without steering. A held target whose aim is not a finite distance
// away is not steered to.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Values.h"
#include "engine/core/World.h"

namespace game {

namespace missile_math {

// The angle between a and b in degrees; 0 when either is (nearly) zero.
template <class V>
float AngleDegrees(const V& a, const V& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0.0f;
    const float c = std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

// v shortened to maxLength when it is longer (a zero maxLength gives zero).
template <class V>
V ClampLength(const V& v, float maxLength) {
    const float sq = glm::dot(v, v);
    if (sq <= maxLength * maxLength) return v;
    return v / std::sqrt(sq) * maxLength;
}

}  // namespace missile_math

template <class RgbdType = void, class VecType = void>
class SmartMissile;

// The family's base: no members of its own, so that code can find any homing missile.
template <>
class SmartMissile<void, void> : public engine::Component {};

template <class RgbdType, class VecType>
class SmartMissile : public SmartMissile<> {
public:
    // Designer-set.
    float m_lifeTime = 5;         // seconds until the missile destroys itself; 0 or less: unlimited
    engine::Event m_onNewTargetFound;
    engine::Event m_onTargetLost;
    float m_searchRange = 10;     // search radius, and the distance scale of m_distanceInfluence
    int m_searchAngle = 90;       // full opening of the search cone in degrees (0 to 360)
    bool m_canLooseTarget = true;  // spelled so on purpose: assets name it
    float m_guidanceIntensity = 5;
    engine::Curve m_distanceInfluence{{{0.0f, 1.0f}, {1.0f, 1.0f}}};  // steering weight by closeness
    VecType m_targetOffset{0.0f};  // added to the target's position when aiming
    std::string m_targetTag = "Untagged";
    // Editor aids only; no effect in the game.
    engine::Color m_zoneColor{255, 0, 155, 0.1f};
    engine::Color m_lineColor{255, 0, 155, 1};
    bool m_drawSearchZone = false;

    // Runtime state.
    engine::Ref<RgbdType> m_rigidbody;  // the missile's own body, taken at creation
    engine::Ref<engine::Object> m_target;
    float m_targetDistance = 10;  // distance at acquisition; m_searchRange while nothing is held
    VecType m_direction{0.0f};    // the last steering vector

    const std::string& TargetTag() const { return m_targetTag; }
    void SetTargetTag(std::string_view tag) { m_targetTag = std::string(tag); }

    void Awake() override { m_rigidbody = this->gameObject().template GetComponent<RgbdType>(); }

    void Start() override {
        m_targetDistance = m_searchRange;
        if (m_lifeTime > 0) this->world().Destroy(&this->gameObject(), m_lifeTime);
    }

    void FixedUpdate() override {
        if (engine::Object* target = m_target.Get()) {
            if (!m_canLooseTarget || isWithinRange(target->transform().position())) {
                goToTarget();
            } else {
                m_target.Reset();
                m_targetDistance = m_searchRange;
                m_onTargetLost.Invoke();
            }
            return;
        }
        engine::Object* found = findNewTarget();
        m_target = found ? found->ref() : engine::Ref<engine::Object>();
        if (found) m_onNewTargetFound.Invoke();
    }

    void Fields(engine::FieldVisitor& v) override {
        engine::Field(v, "m_lifeTime", m_lifeTime);
        engine::Field(v, "m_onNewTargetFound", m_onNewTargetFound);
        engine::Field(v, "m_onTargetLost", m_onTargetLost);
        engine::Field(v, "m_searchRange", m_searchRange);
        engine::Field(v, "m_searchAngle", m_searchAngle);
        engine::Field(v, "m_canLooseTarget", m_canLooseTarget);
        engine::Field(v, "m_guidanceIntensity", m_guidanceIntensity);
        engine::Field(v, "m_distanceInfluence", m_distanceInfluence);
        engine::Field(v, "m_targetOffset", m_targetOffset);
        engine::Field(v, "m_targetTag", m_targetTag);
        engine::Field(v, "m_zoneColor", m_zoneColor);
        engine::Field(v, "m_lineColor", m_lineColor);
        engine::Field(v, "m_drawSearchZone", m_drawSearchZone);
    }

    // The first suitable tagged object in the search zone, or nullptr.
    virtual engine::Object* findNewTarget() = 0;
    // Strictly closer than m_targetDistance and strictly inside half the search angle.
    virtual bool isWithinRange(const glm::vec3& coordinates) = 0;
    virtual void goToTarget() = 0;
};

}  // namespace game
