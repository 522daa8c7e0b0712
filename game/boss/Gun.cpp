/*
 * Builds the fire buttons of the boss fight and turns each accepted press into one projectile.
 * LoadGun wires a button per collected weapon, so that its press event calls Fire; Fire checks the
 * gate and the ammunition, then hands the spawning to SpawnProjectile. Both work on the registry's
 * FightState of the weapon, which carries the ammunition count, the last shot's time and the
 * references to the button and its label. SetBoss must come before the first shot if that shot is
 * to start the boss. Update keeps the spawn point facing the target, and shots copy that rotation.
 */
#include "game/boss/Gun.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/boss/BossCanvas.h"
#include "game/boss/BossMananger.h"
#include "game/boss/GunEvent.h"
#include "game/boss/damage.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/SoundManager.h"

namespace game {
namespace {

constexpr std::size_t kHintChild = 2;  // the button asset's hint object
constexpr float kSpreadX = 0.4f;       // the x spread is fixed, whatever the weapon's distanceFactor
constexpr float kButtonGap = 16;       // canvas units between two fire buttons

std::string WeaponName(weaponType type) { return engine::EnumToString(type); }

// The buttons stand in one row across the container, centred, in creation order.
void LayOutButton(engine::Object& button, std::size_t index, std::size_t count) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float pitch = rect->sizeDelta().x + kButtonGap;
    // With a button 100 wide the pitch is 116, so three buttons stand at -116, 0 and 116, and two
    // at -58 and 58. The index is the weapon's place in the collected list, so a skipped weapon
    // leaves its gap in the row. The count must be at least 1, since count - 1 is unsigned.
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * pitch;
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

// Null when the button has no such child; both callers test for that.
engine::Object* HintOf(engine::Object& button) {
    engine::Transform* hint = button.transform().GetChild(kHintChild);
    return hint ? &hint->gameObject() : nullptr;
}

}  // namespace

void Gun::SetBoss(BossMananger* b) { boss = b ? engine::Ref<BossMananger>(b) : engine::Ref<BossMananger>(); }

void Gun::LoadGun() {
    // Found before the early returns, so the spawn point still aims when no buttons are built.
    // Clearing first drops an old target if nothing carries the tag now.
    bossTarget = engine::Ref<engine::Object>();
    if (engine::Object* t = world().FindWithTag("Ennemy")) bossTarget = t->ref();

    WeaponManager* found = Find<WeaponManager>();
    if (!found) return;
    WeaponManager& registry = *found;
    if (registry.playerCollectedWeapons.empty()) return;

    BossCanvas* canvas = bossCanvas.Get();
    engine::Object* container = canvas ? canvas->bulletUIParent.Get() : nullptr;
    if (!container) {
        engine::Log::Error("Gun: " + Describe() + ": no bossCanvas with a bulletUIParent; no fire buttons built");
        return;
    }
    engine::Assets* assets = Find<engine::Assets>(world());
    if (!assets || registry.buttonPrefab.empty()) {
        engine::Log::Error("Gun: " + Describe() + ": the weapon registry has no buttonPrefab; no fire buttons built");
        return;
    }

    // A copy: building a button runs its creation callbacks.
    const std::vector<weaponType> weapons = registry.playerCollectedWeapons;
    // The listeners outlive this call, so they hold a reference and look the controller up at each
    // press; once it is gone, a press does nothing.
    const engine::Ref<Gun> self(this);
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const weaponType weapon = weapons[i];
        if (!registry.Record(weapon)) continue;
        WeaponManager::FightState& state = registry.State(weapon);
        // Stays true when a later step skips this weapon; only a fully wired button sets it to
        // false.
        state.isGunEmpty = true;
        engine::Object* button = assets->Instantiate(registry.buttonPrefab.path, &container->transform());
        if (!button) {
            engine::Log::Error("Gun: the fire button of " + WeaponName(weapon) + " (\"" + registry.buttonPrefab.path +
                               "\") could not be built");
            continue;
        }
        LayOutButton(*button, i, weapons.size());
        GunEvent* events = button->GetComponent<GunEvent>();
        if (!events) {
            engine::Log::Error("Gun: the fire-button asset \"" + registry.buttonPrefab.path +
                               "\" has no GunEvent on its root; no button for " + WeaponName(weapon));
            world().Destroy(button);
            continue;
        }
        events->onPress = std::make_shared<GunEvent::WeaponPressEvent>();
        events->onPress->RemoveAllListeners();
        events->onPress->AddListener([self](weaponType w) {
            if (Gun* gun = self.Get()) gun->Fire(w);
        });

        // Looked up again: building the button ran creation callbacks. No icon when the weapon has
        // none (the registry says so).
        engine::SpriteRef icon;
        if (const WeaponManager::Weapons* record = registry.Record(weapon))
            if (const engine::SpriteRef* sprite = record->SelectedSprite()) icon = *sprite;
        events->SetButton(icon, weapon, registry);
        // Hidden until the delayed EnableObject call shows it, which is why the button also goes
        // into objToEnable.
        button->SetActive(false);
        events->gunScript = self;

        state.ammoText = events->weaponAmmo;
        SetText(events->weaponAmmo, std::to_string(state.totalAmmo));

        objToEnable.push_back(button->ref());
        // Looked up by name, so the string must match the one registered in Methods. Every button
        // built schedules a call, and each call goes through the whole list.
        Invoke("EnableObject", 2);

        state.isGunEmpty = false;
        state.weaponbutton = engine::Ref<engine::Button>(button->GetComponent<engine::Button>());
        // Despite its name this is the time stamp of the last shot, not an elapsed time. Setting
        // it to now makes the first shot wait one full interval, 0.5 s at a fireRate of 2.
        state.timeSinceFire = static_cast<float>(world().time().time());
        // Only the first collected weapon's button has its hint switched on here; Fire hides it at
        // that weapon's first spent shot.
        if (i == 0)
            if (engine::Object* hint = HintOf(*button)) hint->SetActive(true);
    }
}

void Gun::Fire(weaponType type) {
    WeaponManager* registry = Find<WeaponManager>();
    WeaponManager::Weapons* record = registry ? registry->Record(type) : nullptr;
    if (!record) return;
    WeaponManager::Weapons& weapon = *record;
    WeaponManager::FightState& state = registry->State(type);

    const double now = world().time().time();
    // A weapon that cannot fire (the catalogue refuses these) never opens its gate.
    if (!(weapon.fireRate > 0)) return;
    // At a fireRate of 4 the interval is 0.25 s: a press 0.2 s after the last shot is refused, one
    // after 0.3 s passes. A held button presses once a frame, so this line sets the pace.
    if (now - static_cast<double>(state.timeSinceFire) < 1.0 / static_cast<double>(weapon.fireRate)) return;

    // Comes before the ammunition check, so a press on an empty weapon still starts the boss.
    // canMove is left alone once the automatic fire has begun or the boss is dead, so a shot can't
    // set a stopped boss walking again.
    if (BossMananger* b = boss.Get()) {
        if (!b->isautoShooting && !BossMananger::Dead) b->canMove = true;
        b->isBossStartedMovingAuto = true;
    }
    if (state.ammoUsed >= state.totalAmmo) return;

    PlaySound(weapon.soundState);
    PlayHaptic(HapticFeedbackManager::FeedbackType::Light);

    const engine::Object* spawn = spawnPos.Get();
    glm::vec3 position{0.0f};
    if (spawn) {
        const glm::vec3 s = spawn->transform().position();
        engine::Random& random = world().random();
        const float spread = weapon.distanceFactor;
        // For a spawn point at x 2, y 1 and a distanceFactor of 0.1, x falls between 1.6 and 2.4
        // and y between 0.9 and 1.1. The spread shifts only the starting point; the rotation stays
        // that of the spawn point.
        position.x = random.Range(s.x - kSpreadX, s.x + kSpreadX);
        position.y = random.Range(s.y - spread, s.y + spread);
        position.z = random.Range(s.z - spread, s.z + spread);
    }

    // With a totalAmmo of 10, the third shot makes this 3 and the label 7.
    state.ammoUsed += 1;
    SetText(state.ammoText, std::to_string(state.totalAmmo - state.ammoUsed));
    state.posCounter = state.posCounter >= 3 ? 0 : state.posCounter + 1;

    if (spawn)
        SpawnProjectile(weapon, position, spawn->transform().rotation());
    else
        engine::Log::Error("Gun: " + Describe() + " has no spawnPos; the " + WeaponName(type) + " shot spawns nothing");

    // Reached only when a unit was spent, so refused presses never push the gate further back.
    state.timeSinceFire = static_cast<float>(now);

    engine::Button* button = state.weaponbutton.Get();
    if (button)
        if (engine::Object* hint = HintOf(button->gameObject()); hint && hint->activeSelf()) hint->SetActive(false);

    // True on the shot that spends the last unit. The weapon is marked empty even if its button is
    // gone, but after the boss's death both are left as they are.
    if (state.ammoUsed >= state.totalAmmo && !BossMananger::Dead) {
        if (button) {
            if (auto* group = button->gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 0.5f;
            button->interactable = false;
        }
        state.isGunEmpty = true;
    }
}

// Stages the projectile first and adopts it into the world only after the damage component is
// found, so a refused asset never appears in the fight. Every failure returns before Adopt.
bool Gun::SpawnProjectile(WeaponManager::Weapons& weapon, const glm::vec3& position, const glm::quat& rot) {
    if (weapon.projectiles.empty() || weapon.weaponLevelPrefab.empty()) {
        engine::Log::Error("Gun: " + WeaponName(weapon.type) + " has no " +
                           (weapon.projectiles.empty() ? "projectiles" : "weaponLevelPrefab") +
                           "; the shot spawns nothing");
        return false;
    }
    // A stored variant outside the catalogue is read as variant 0 (with an error line), as
    // everywhere else.
    const auto projectile =
        static_cast<std::size_t>(weapon.SelectedVariantWithin(weapon.projectiles.size(), "projectiles"));
    // Each list is checked against its own length, so the two indices may differ when the lists
    // do.
    const auto variant =
        static_cast<std::size_t>(weapon.SelectedVariantWithin(weapon.weaponLevelPrefab.size(), "weaponLevelPrefab"));
    const std::string path = weapon.projectiles[projectile].weaponPrefab.path;
    // The in-memory damage, which the hole phase's power upgrades may have raised.
    const float damageValue = weapon.weaponLevelPrefab[variant].damage;
    engine::Assets* assets = Find<engine::Assets>(world());
    if (path.empty() || !assets) {
        engine::Log::Error("Gun: " + WeaponName(weapon.type) + ": projectiles[" + std::to_string(projectile) +
                           "] names no asset; the shot spawns nothing");
        return false;
    }
    auto staged = assets->StagePrefab(path);
    if (!staged) {
        engine::Log::Error("Gun: " + WeaponName(weapon.type) + ": projectile \"" + path + "\": " + staged.error() +
                           "; the shot spawns nothing");
        return false;
    }
    // A plain pointer, as is hit below: staged owns the objects until Adopt takes them over, and
    // the move passes on ownership without relocating them.
    engine::Object* root = staged.value().front().get();
    game::damage* hit = root->GetComponent<game::damage>();
    if (!hit) {
        engine::Log::Error("Gun: projectile \"" + path + "\" has no damage component on its root; the " +
                           WeaponName(weapon.type) + " shot spawns nothing");
        return false;
    }
    // Placed before adoption, so the projectile enters the world already at its starting point and
    // facing the target.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rot);
    world().Adopt(std::move(staged.value()));
    // Written after adoption, so it replaces whatever value the component holds by then.
    hit->damageValue = damageValue;
    return true;
}

void Gun::EnableObject() {
    for (const engine::Ref<engine::Object>& o : objToEnable)
        SetActive(o, true);
}

void Gun::Update() {
    engine::Object* spawn = spawnPos.Get();
    const engine::Object* target = bossTarget.Get();
    if (!spawn || !target) return;
    // Runs every frame because the boss walks; a shot takes the direction of the latest update.
    spawn->transform().LookAt(target->transform().position(), glm::vec3(0, 1, 0));
}

void Gun::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "spawnPos", spawnPos);
    engine::Field(v, "damage", damage);
    engine::Field(v, "bossCanvas", bossCanvas);
}

void Gun::Methods(engine::MethodVisitor& m) {
    m.Method("LoadGun", [this] { LoadGun(); });
    m.Method("EnableObject", [this] { EnableObject(); });
}

}  // namespace game
