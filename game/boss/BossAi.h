#pragma once
// BossAi: a simple enemy for designers to place in a scene. It walks to `player`, attacks within
// attackRange, takes integer damage and dies, driving the boss's animator parameters ("IsMoving",
// "IsAttacking", "TriggerTakeDamage", "IsDead"). No health bar, no fire, no effect on the level.
// Once dead it stays dead: it no longer walks, attacks, takes damage or dies again.
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class BossAi : public engine::Component {
    QM_COMPONENT(BossAi)
public:
    enum class EnemyState { Idle = 0, Move = 1, Attack = 2 };

    engine::Ref<engine::Object> player;  // designer-set: what it walks to
    float moveSpeed = 3;
    float attackRange = 2;
    float stoppingDistance = 1.5f;  // only reachable when above attackRange
    int maxHealth = 100;
    int attackDamage = 10;  // not used
    engine::Ref<engine::Animator> animator;  // its own, taken before the first frame
    int currentHealth = 0;
    EnemyState currentState = EnemyState::Idle;

    void TakeDamage(int damageAmount);
    void SetMoveState() { currentState = EnemyState::Move; }
    void SetIdleState() { currentState = EnemyState::Idle; }
    bool dead() const { return m_dead; }

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void Enter(EnemyState state, bool moving, bool attacking);
    void Die();
    void SetBool(const char* name, bool value);

    bool m_dead = false;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::BossAi::EnemyState> {
    static constexpr engine::EnumName names[] = {{"Idle", 0}, {"Move", 1}, {"Attack", 2}};
};
