/*
 * Runs a small distance-driven state machine that moves the object towards player and mirrors its
 * state in the animator. Update measures the distance once per frame and switches state through
 * Enter, so a new state acts from the next frame. TakeDamage lowers the health that Start filled
 * in and calls Die at zero or below. Die sets m_dead, which makes both Update and TakeDamage
 * return early.
 */
#include "game/boss/BossAi.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

namespace game {

void BossAi::Start() {
    animator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
    currentHealth = maxHealth;
}

void BossAi::Update() {
    const engine::Object* target = player.Get();
    if (m_dead || !target) return;
    const glm::vec3 to = target->transform().position() - transform().position();
    const float d = glm::length(to);
    switch (currentState) {
        case EnemyState::Idle:
        case EnemyState::Move:
            // Attack is tested first, so it wins where the ranges overlap: with attackRange 2 and
            // stoppingDistance 1.5, a distance of 1.2 attacks.
            if (d <= attackRange) {
                Enter(EnemyState::Attack, false, true);
            } else if (d <= stoppingDistance) {
                Enter(EnemyState::Idle, false, false);
            } else if (currentState == EnemyState::Idle) {
                Enter(EnemyState::Move, true, false);
            } else {
                // The zero guard matters only if both ranges are below 1e-5, since otherwise a
                // range test has already caught so small a distance.
                const glm::vec3 dir = d <= 1e-5f ? glm::vec3(0.0f) : to / d;
                transform().SetPosition(transform().position() +
                                        dir * moveSpeed * static_cast<float>(world().time().deltaTime()));
            }
            break;
        case EnemyState::Attack:
            engine::Log::Info("Attacking the player!");
            if (d > attackRange) Enter(EnemyState::Move, true, false);
            break;
    }
}

void BossAi::TakeDamage(int damageAmount) {
    if (m_dead) return;
    currentHealth -= damageAmount;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("TriggerTakeDamage");
    // Health is not clamped: 5 left and a hit of 10 gives -5, which still counts as dead.
    if (currentHealth <= 0) Die();
}

void BossAi::Die() {
    m_dead = true;
    engine::Log::Info("Enemy died!");
    SetBool("IsMoving", false);
    SetBool("IsAttacking", false);
    SetBool("IsDead", true);
    if (engine::Collider* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void BossAi::Enter(EnemyState state, bool moving, bool attacking) {
    currentState = state;
    SetBool("IsMoving", moving);
    SetBool("IsAttacking", attacking);
}

void BossAi::SetBool(const char* name, bool value) {
    // The animator is optional; without one the states and health work the same.
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void BossAi::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "player", player);
    engine::Field(v, "moveSpeed", moveSpeed);
    engine::Field(v, "attackRange", attackRange);
    engine::Field(v, "stoppingDistance", stoppingDistance);
    engine::Field(v, "maxHealth", maxHealth);
    engine::Field(v, "attackDamage", attackDamage);
}

void BossAi::Methods(engine::MethodVisitor& m) {
    m.Method("TakeDamage", [this](int amount) { TakeDamage(amount); });
    // These two change currentState alone and leave the animator's parameters as they are, unlike
    // Enter.
    m.Method("SetMoveState", [this] { SetMoveState(); });
    m.Method("SetIdleState", [this] { SetIdleState(); });
}

}  // namespace game
