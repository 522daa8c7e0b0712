#pragma once
// Ennemy (spelled so on purpose: assets name it): a marker for enemies. The fight finds the boss
// by the tag "Ennemy", not by this class; the animator reference is kept for designers only.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class Ennemy : public engine::Component {
    QM_COMPONENT(Ennemy)
public:
    engine::Ref<engine::Animator> m_animator;  // designer-set; not used

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
