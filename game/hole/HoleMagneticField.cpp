/*
 * Reacts to pickups crossing the trigger by changing three things: their body, their layer and
 * their mover. Entering frees the body before the mover is switched on, because the mover pulls
 * with forces and a kinematic body doesn't respond to them. Leaving undoes the layer and the pull
 * only. Both callbacks first check the tag against the weapon registry, so without a registry
 * nothing is affected.
 */
#include "game/hole/HoleMagneticField.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Services.h"
#include "game/hole/CollectablesMove.h"
#include "game/progress/WeaponManager.h"

namespace game {

// Reads the registry afresh on each call, so a change to weaponsInLevel counts from the next
// contact. Types without a record are skipped.
bool HoleMagneticField::IsLevelWeaponTag(const std::string& tag) {
    const WeaponManager* weapons = Find<WeaponManager>();
    if (!weapons) return false;
    for (const weaponType type : weapons->weaponsInLevel)
        if (const WeaponManager::Weapons* w = weapons->Record(type); w && w->weaponTag == tag) return true;
    return false;
}

void HoleMagneticField::SetLayerFromList(engine::Object& object, std::size_t index) const {
    if (index >= layers.size()) {
        engine::Log::Error(Describe() + ": layers has no entry " + std::to_string(index) + "; \"" +
                           object.Describe() + "\" keeps its layer");
        return;
    }
    // A negative number means the world knows no layer of that name; it must not reach SetLayer.
    const int layer = world().NameToLayer(layers[index]);
    if (layer < 0) {
        engine::Log::Error(Describe() + ": layers[" + std::to_string(index) + "] names no layer (\"" + layers[index] +
                           "\"); \"" + object.Describe() + "\" keeps its layer");
        return;
    }
    object.SetLayer(layer);
}

void HoleMagneticField::OnTriggerEnter(engine::Collider& other) {
    engine::Object& pickup = other.gameObject();
    if (!IsLevelWeaponTag(pickup.tag())) return;
    // A tagged object without a body is only moved to the layer.
    if (engine::Rigidbody* body = pickup.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    // A failed layer change is only logged; the pull below still starts.
    SetLayerFromList(pickup, 1);
    if (CollectablesMove* mover = pickup.GetComponent<CollectablesMove>()) {
        mover->SetPlayerObject(player);
        mover->SetCanMove(true);
    }
}

void HoleMagneticField::OnTriggerExit(engine::Collider& other) {
    engine::Object& pickup = other.gameObject();
    if (!IsLevelWeaponTag(pickup.tag())) return;
    SetLayerFromList(pickup, 0);
    if (CollectablesMove* mover = pickup.GetComponent<CollectablesMove>()) {
        // An empty reference drops the target, so a pickup outside the field keeps no hold on the
        // player object.
        mover->SetPlayerObject({});
        mover->SetCanMove(false);
    }
}

void HoleMagneticField::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "layers", layers);
    engine::Field(v, "player", player);
}

}  // namespace game
