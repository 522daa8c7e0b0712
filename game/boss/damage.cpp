/*
 * Turns a projectile's contact into a boss hit: it looks for the boss component on the root of the
 * struck hierarchy, then runs haptics, effect, damage and the projectile's end in that order. One
 * callback makes at most one TakeDamage call. Ending the projectile comes last, since that can
 * switch off the very object this component sits on.
 */
#include "game/boss/damage.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/boss/BossMananger.h"
#include "game/boss/ProjectileMover.h"
#include "game/progress/HapticFeedbackManager.h"

namespace game {

void damage::OnCollisionEnter(const engine::Collision& collision) {
    engine::Object* other = collision.gameObject;
    if (!other || other->CompareTag("ground") || other->CompareTag("ammo")) return;
    BossMananger* boss = collision.root ? collision.root->GetComponent<BossMananger>() : nullptr;
    if (!boss) return;

    PlayHaptic(HapticFeedbackManager::FeedbackType::Light);

    // The boss's damage animation hangs on this prefab too: with none set, neither plays, yet the
    // damage below still counts.
    if (!hitParticle.empty()) {
        if (engine::Animator* animator = boss->bossAnimator.Get()) animator->SetTrigger("TriggerTakeDamage");
        const glm::vec3 here = transform().position();
        // Puts the effect on the struck collider at the point nearest the projectile, or at the
        // projectile itself when the contact names no collider.
        const glm::vec3 at = collision.collider ? collision.collider->ClosestPoint(here) : here;
        if (engine::Assets* assets = Find<engine::Assets>(world()))
            assets->Instantiate(hitParticle.path, at, glm::quat(1, 0, 0, 0));
    }

    boss->TakeDamage(damageValue);
    if (!boss->isBossStartedMovingAuto) boss->canMove = true;

    if (ProjectileMover* mover = gameObject().GetComponent<ProjectileMover>())
        mover->OnHit(collision);
    else
        gameObject().SetActive(false);
}

void damage::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "hitParticle", hitParticle);
    engine::Field(v, "damageValue", damageValue);
}

}  // namespace game
