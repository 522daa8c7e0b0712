/*
 * Turns a fire button's pointer events into weapon presses: pointer down sets isPressed, each
 * update of the selected button raises onPress while it is set, and pointer up clears it. Nothing
 * is raised before the controller has given an onPress and SetButton has bound a weapon.
 */
#include "game/boss/GunEvent.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boss/BossMananger.h"
#include "game/boss/Gun.h"

namespace game {

void GunEvent::WeaponPressEvent::Invoke(weaponType weapon) const {
    // A copy: a listener may rewire the event.
    const std::vector<Listener> listeners = m_listeners;
    // Calling an empty std::function would throw, so those are skipped. A listener added during
    // the loop first runs at the next press.
    for (const Listener& l : listeners)
        if (l) l(weapon);
}

engine::Image* GunEvent::WeaponIcon() const { return weaponIcon.Get(); }
engine::Text* GunEvent::WeaponAmmo() const { return weaponAmmo.Get(); }

std::optional<weaponType> GunEvent::currentWeapon() const {
    // The registry reference doubles as the sign that a weapon is bound.
    if (!m_registry.Get()) return std::nullopt;
    return m_currentWeapon;
}

void GunEvent::SetButton(const engine::SpriteRef& icon, weaponType weapon, WeaponManager& registry) {
    if (engine::Image* image = weaponIcon.Get(); image && !icon.empty()) image->sprite = icon;
    m_currentWeapon = weapon;
    m_registry = engine::Ref<WeaponManager>(&registry);
}

void GunEvent::OnUpdateSelected(engine::BaseEventData&) {
    if (!isPressed || !onPress) return;
    if (const std::optional<weaponType> weapon = currentWeapon()) onPress->Invoke(*weapon);
}

void GunEvent::OnPointerDown(engine::PointerEventData&) {
    const Gun* gun = gunScript.Get();
    const BossMananger* boss = gun ? gun->boss.Get() : nullptr;
    // Refuses new presses only; a hold that began earlier lasts until pointer up.
    if (boss && boss->isautoShooting) return;
    isPressed = true;
}

void GunEvent::OnPointerUp(engine::PointerEventData&) { isPressed = false; }

void GunEvent::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "weaponIcon", weaponIcon);
    engine::Field(v, "weaponAmmo", weaponAmmo);
}

}  // namespace game
