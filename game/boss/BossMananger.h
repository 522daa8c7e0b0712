#pragma once
// BossMananger (spelled so on purpose: assets and the rest of the game name it so): the script on
// the root of every boss asset. It owns the boss's health and health bar, walks the boss towards
// the hole with a three-state machine, fires all remaining ammunition by itself once the boss is
// within shootRange, and ends the fight. One fight has one outcome: the first of the boss's death
// and its strike at the hole decides it, and nothing after that opens a second popup or stores
// anything. The static Dead tells the rest of the game whether the last fight was won.
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Slider;
}  // namespace engine

namespace game {

// The largest boss health a designer may set: above 2^24 a hit of 1 no longer lowers a single
// precision health, so the fight could not end.
inline constexpr float kMaxBossHealth = 16777216.0f;

class BossMananger : public engine::Component {
    QM_COMPONENT(BossMananger)
public:
    enum class EnemyState { Idle = 0, Move = 1, Attack = 2 };

    engine::Ref<engine::Object> BossBloodSlider;  // designer-set: the health bar; child 0 has the slider
    engine::Ref<engine::Object> target;           // the hole, set by the scene's set-up
    engine::Ref<engine::Animator> bossAnimator;   // the boss object's own, taken at fight start
    // The boss of the current or last fight was killed: false at process start and at every fight
    // start, true from the death on. Never stored.
    static inline bool Dead = false;
    bool canMove = false;  // the state machine runs only while set
    float bossHealth = 0;  // designer-set: full health
    engine::Ref<engine::Object> dieCam;        // shown at the death
    engine::Ref<engine::Object> playerdieCam;  // shown at the strike
    float moveSpeed = 3;
    float attackRange = 2;
    float shootRange = 5;
    float stoppingDistance = 1.5f;
    float currentHealth = 0;  // may go below 0
    engine::Ref<engine::Object> attackEffect;  // shown at the strike
    EnemyState currentState = EnemyState::Idle;
    bool isautoShooting = false;           // the automatic fire has begun (for the rest of the fight)
    bool isBossStartedMovingAuto = false;  // started by the start timer or a shot; hits no longer start it
    bool isShooting = false;               // the automatic fire has run
    int attackDamage = 10;                 // not used by the fight
    bool isPlayerDead = false;             // set while the living boss is in Attack; not read

    // A hit of damageAmount; the death runs once, when health first reaches 0 or below. Once the
    // fight was lost to the boss's strike, hits change nothing.
    void TakeDamage(float damageAmount);
    // The attack animation's event: the strike that loses the fight. Only the first strike of a
    // fight that is not yet decided counts.
    void PlayAttackEffect();
    void SetMoveState() { currentState = EnemyState::Move; }
    void SetIdleState() { currentState = EnemyState::Idle; }

    // The fight's outcome has been decided (death or strike).
    bool outcomeSettled() const { return m_settled; }
    // The bar slider (child 0 of BossBloodSlider), or nullptr.
    engine::Slider* BarSlider() const;

    // Weapon reset at the end of a fight: no weapon collected, no ammunition, no list entries, and
    // no record pointing at the boss scene's buttons and labels.
    static void ResetWeapons();

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

    // Dead back to its first value.
    static void Reset() { Dead = false; }

private:
    void IdleStep();
    void MoveStep();
    void AttackStep();
    void SetWalk(EnemyState state, bool moving, bool attacking);
    float DistanceToTarget() const;
    void StartAutoFire();
    engine::Routine ShootAllButtlets();  // spelled so on purpose
    engine::Routine StartAfterDelay();
    void Die();
    void loadPopup();  // after the death
    void LoadScene();  // after the strike
    void SetBarShown(bool shown);
    void SetAnimatorBool(const char* name, bool value);
    void SetAnimatorTrigger(const char* name);
    bool Animated() const;  // an animator with a controller to play its clips

    bool m_settled = false;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::BossMananger::EnemyState> {
    static constexpr engine::EnumName names[] = {{"Idle", 0}, {"Move", 1}, {"Attack", 2}};
};
