/*
 * Runs the boss's side of the fight: it walks to the target, sets off the collected weapons when
 * close enough and ends the fight by dying or striking. Update acts only while canMove is set and
 * passes control to the step for currentState. Hits arrive through TakeDamage, which leads to Die;
 * the strike arrives through PlayAttackEffect. Whichever comes first sets m_settled and so shuts
 * out the other, then a delayed call opens the closing popup.
 */
#include "game/boss/BossMananger.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/boss/GunEvent.h"
#include "game/progress/GameConstants.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/MenuManager.h"
#include "game/progress/SoundManager.h"
#include "game/progress/WeaponManager.h"

namespace game {
namespace {

constexpr double kStartDelayRealSeconds = 3;  // a boss facing no weapon starts by itself
constexpr double kAutoFireStep = 0.01;
constexpr double kOutcomeDelay = 3;           // from the death or the strike to the popup

// Death and strike both end in this same popup; what differs is what their callers do before it.
void OpenLevelCompletedPopUp(std::string_view caller) {
    if (MenuManager* menus = Get<MenuManager>(caller))
        menus->LoadPopUp(MenuManager::Quagmora_PopUpStates::CanvasLevelCompletedPopUp);
}

// The press event of weapon's fire button when pressing it can fire a shot; nullptr for a weapon
// that cannot fire (no button, no wired event, no positive fire rate), which the automatic fire
// then passes over instead of waiting on it for ever.
const GunEvent::WeaponPressEvent* PressEventOf(const WeaponManager::Weapons& weapon,
                                               const WeaponManager::FightState& state) {
    if (!(weapon.fireRate > 0)) return nullptr;
    const engine::Button* button = state.weaponbutton.Get();
    if (!button) return nullptr;
    const GunEvent* events = button->gameObject().GetComponent<GunEvent>();
    if (!events || !events->onPress || events->onPress->listenerCount() == 0) return nullptr;
    // The event still belongs to the GunEvent, so the pointer is for immediate use and must not be
    // kept across a wait.
    return events->onPress.get();
}

}  // namespace

// The slider is looked up on the first child of the bar object, not on the bar itself. The result
// is null if any link is missing, so callers must check it.
engine::Slider* BossMananger::BarSlider() const {
    engine::Object* bar = BossBloodSlider.Get();
    engine::Transform* child = bar ? bar->transform().GetChild(0) : nullptr;
    return child ? child->gameObject().GetComponent<engine::Slider>() : nullptr;
}

void BossMananger::Start() {
    currentHealth = bossHealth;
    world().time().SetTimeScale(1);  // a popup of the hole phase may have left it at 0
    Dead = false;
    bossAnimator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
    // Only a registry that exists and holds no collected weapons starts the boss by timer. In the
    // other cases Start leaves canMove alone.
    if (const WeaponManager* registry = Find<WeaponManager>(); registry && registry->playerCollectedWeapons.empty())
        StartCoroutine(StartAfterDelay());
}

engine::Routine BossMananger::StartAfterDelay() {
    co_await engine::WaitForSecondsRealtime{kStartDelayRealSeconds};
    canMove = true;
    isBossStartedMovingAuto = true;
}

void BossMananger::Update() {
    if (!canMove || !target.Get()) return;  // without a hole to walk to, the boss stands
    switch (currentState) {
        case EnemyState::Idle: IdleStep(); break;
        case EnemyState::Move: MoveStep(); break;
        case EnemyState::Attack: AttackStep(); break;
    }
}

float BossMananger::DistanceToTarget() const {
    const engine::Object* t = target.Get();
    // Infinity fails each "within range" test, so a missing target can start neither an attack nor
    // the automatic fire.
    if (!t) return std::numeric_limits<float>::infinity();
    return glm::distance(transform().position(), t->transform().position());
}

// Changes the state and both animator flags together so that the animation cannot drift from
// currentState.
void BossMananger::SetWalk(EnemyState state, bool moving, bool attacking) {
    currentState = state;
    SetAnimatorBool("IsMoving", moving);
    SetAnimatorBool("IsAttacking", attacking);
}

void BossMananger::IdleStep() {
    const float d = DistanceToTarget();
    // This runs on each frame in range, but isShooting lets only the first routine go on. With
    // shootRange 10 and attackRange 2, firing starts at distance 8 while the boss is still too far
    // away to attack.
    if (d <= shootRange) StartAutoFire();
    if (d <= attackRange)
        SetWalk(EnemyState::Attack, false, true);
    else if (d <= stoppingDistance)
        SetWalk(EnemyState::Idle, false, false);
    else
        SetWalk(EnemyState::Move, true, false);
}

void BossMananger::MoveStep() {
    const float d = DistanceToTarget();
    if (d <= shootRange) StartAutoFire();
    if (d <= attackRange) {
        SetWalk(EnemyState::Attack, false, true);
        // The bar is hidden when the boss arrives to attack; the next hit that counts shows it
        // again.
        SetBarShown(false);
    } else if (d <= stoppingDistance) {
        SetWalk(EnemyState::Idle, false, false);
    } else if (const engine::Object* t = target.Get()) {
        const glm::vec3 to = t->transform().position() - transform().position();
        const float length = glm::length(to);
        const glm::vec3 dir = length <= 1e-5f ? glm::vec3(0.0f) : to / length;
        // Scaling by the frame time keeps the pace independent of the frame rate: moveSpeed 3 over
        // 0.02 s moves 0.06 units.
        transform().SetPosition(transform().position() +
                                dir * moveSpeed * static_cast<float>(world().time().deltaTime()));
    }
}

void BossMananger::AttackStep() {
    if (!Dead) isPlayerDead = true;
    // The strike is an event of the attack clip: with no clip to play, the boss strikes as it arrives.
    if (!Animated()) PlayAttackEffect();
    // Going back to walking does not undo a strike: the outcome stays settled.
    if (DistanceToTarget() > attackRange) SetWalk(EnemyState::Move, true, false);
}

void BossMananger::StartAutoFire() { StartCoroutine(ShootAllButtlets()); }

// Empties the collected weapons one after another by pressing their fire buttons, while the boss
// stands still. The routine does not clear isShooting when it ends, so later calls return at once.
// When the weapons are spent the boss resumes walking, unless it died meanwhile.
engine::Routine BossMananger::ShootAllButtlets() {
    if (isShooting || Dead) co_return;
    isShooting = true;
    isautoShooting = true;
    canMove = false;
    SetWalk(EnemyState::Idle, false, false);
    std::size_t i = 0;
    for (;;) {
        // Read afresh each time: the lists may be emptied (the fight ended) between two steps.
        WeaponManager* registry = Find<WeaponManager>();
        if (!registry || i >= registry->playerCollectedWeapons.size()) break;
        const weaponType weapon = registry->playerCollectedWeapons[i];
        const WeaponManager::Weapons* record = registry->Record(weapon);
        const WeaponManager::FightState& state = registry->State(weapon);
        const GunEvent::WeaponPressEvent* press = record ? PressEventOf(*record, state) : nullptr;
        if (!press) {
            // Passing over a weapon takes no waiting, and the index still grows, so a list with no
            // usable weapon ends within one step.
            ++i;
            continue;
        }
        // Both counts are copied before the press, because the press may change them or end the
        // fight. If each press fires one shot and totalAmmo is 3, the presses see 0, 1, 2 and 3
        // used, and the fourth moves on to the next weapon.
        const int total = state.totalAmmo;
        const int used = state.ammoUsed;
        press->Invoke(weapon);
        if (used >= total) ++i;  // a weapon is left one press after its last shot
        co_await engine::WaitForSeconds{kAutoFireStep};
    }
    // Die empties the weapon lists, which ends the loop above; without this check a dead boss
    // would start walking again.
    if (Dead) co_return;
    canMove = true;
    SetWalk(EnemyState::Move, true, false);
}

void BossMananger::TakeDamage(float damageAmount) {
    if (m_settled && !Dead) return;  // the strike decided the fight: later hits change nothing
    SetBarShown(true);
    currentHealth -= damageAmount;
    engine::Slider* slider = BarSlider();
    if (slider) slider->SetValue(currentHealth);
    SetAnimatorTrigger("TriggerTakeDamage");
    // The comparison includes negative values, as health is not clamped: 30 left and a hit of 50
    // gives -20. The Dead test lets Die be called for the first such hit only.
    if (currentHealth <= 0 && !Dead) {
        if (engine::RectTransform* fill = slider ? slider->fillRect.Get() : nullptr) fill->gameObject().SetActive(false);
        Die();
    }
}

void BossMananger::Die() {
    if (m_settled) return;
    // Set before anything else, so an attack clip still playing can no longer turn the death into
    // a strike.
    m_settled = true;
    // The three upgrade levels are set to 1 here; the strike's path makes no such calls.
    GameConstants::SetTimerUpgradeLevel(1);
    GameConstants::SetPowerUpgradeLevel(1);
    GameConstants::SetSizeUpgradeLevel(1);
    SetBarShown(false);
    canMove = false;
    SetAnimatorBool("IsDead", true);
    if (engine::Collider* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // Must be true before the firing routine next finds its list empty, since that routine reads
    // Dead to decide whether to walk on.
    Dead = true;
    ResetWeapons();
    SetActive(dieCam, true);
    SetAnimatorTrigger("IsDead");
    Invoke("loadPopup", kOutcomeDelay);
}

void BossMananger::loadPopup() {
    // Only the death resets the attempt count; LoadScene opens the popup without doing so.
    GameConstants::ResetLevelAttempts();
    OpenLevelCompletedPopUp("BossMananger");
    engine::Log::Info("again instentiated");
}

void BossMananger::PlayAttackEffect() {
    // A looping attack clip calls this every pass, and a dead boss may still be mid-swing.
    if (m_settled) return;
    // Dead stays false here, and that combination is how TakeDamage recognises a strike and
    // ignores later hits.
    m_settled = true;
    SetBarShown(false);
    if (HapticFeedbackManager* haptics = Find<HapticFeedbackManager>()) {
        haptics->PlayHaptic(HapticFeedbackManager::FeedbackType::Warning);
        engine::Log::Info("Haptic on Attack");
    }
    SetActive(playerdieCam, true);
    SetActive(attackEffect, true);
    PlaySound(SoundManager::Sound_States::angerbeak_attack);
    Invoke("LoadScene", kOutcomeDelay);
}

// Ends a lost fight by opening the popup; no scene is loaded here. The weapons are reset only now,
// after the delay, whereas Die resets them at once.
void BossMananger::LoadScene() {
    PlaySound(SoundManager::Sound_States::game_fail);
    ResetWeapons();
    OpenLevelCompletedPopUp("BossMananger");
}

void BossMananger::ResetWeapons() {
    if (WeaponManager* registry = Find<WeaponManager>()) registry->EndFight();
}

void BossMananger::SetBarShown(bool shown) {
    engine::Object* bar = BossBloodSlider.Get();
    // Comparing first avoids switching the bar on again with each hit.
    if (bar && bar->activeSelf() != shown) bar->SetActive(shown);
}

void BossMananger::SetAnimatorBool(const char* name, bool value) {
    if (engine::Animator* a = bossAnimator.Get()) a->SetBool(name, value);
}

void BossMananger::SetAnimatorTrigger(const char* name) {
    if (engine::Animator* a = bossAnimator.Get()) a->SetTrigger(name);
}

// An animator without a controller counts as not animated, because it has no attack clip whose
// event could call PlayAttackEffect.
bool BossMananger::Animated() const {
    const engine::Animator* a = bossAnimator.Get();
    return a && a->hasController();
}

void BossMananger::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "BossBloodSlider", BossBloodSlider);
    engine::Field(v, "bossHealth", bossHealth, {0, kMaxBossHealth});
    engine::Field(v, "moveSpeed", moveSpeed);
    engine::Field(v, "attackRange", attackRange);
    engine::Field(v, "shootRange", shootRange);
    engine::Field(v, "stoppingDistance", stoppingDistance);
    engine::Field(v, "attackDamage", attackDamage);
}

void BossMananger::Methods(engine::MethodVisitor& m) {
    m.Method("TakeDamage", [this](float amount) { TakeDamage(amount); });
    m.Method("PlayAttackEffect", [this] { PlayAttackEffect(); });
    m.Method("SetMoveState", [this] { SetMoveState(); });
    m.Method("SetIdleState", [this] { SetIdleState(); });
    // Die and PlayAttackEffect pass these two names to Invoke as strings, so a rename must change
    // both places.
    m.Method("loadPopup", [this] { loadPopup(); });
    m.Method("LoadScene", [this] { LoadScene(); });
}

}  // namespace game
