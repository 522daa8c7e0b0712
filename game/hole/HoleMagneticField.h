#pragma once
// HoleMagneticField: the trigger volume that moves with the hole. A pickup of one of the level's
// weapons (its tag is a weaponTag of the registry's weaponsInLevel) that enters it is made dynamic,
// moved to the layer layers[1] and pulled toward `player` by its CollectablesMove; one that leaves
// goes back to layers[0] and is no longer pulled, but stays dynamic. Anything else is left alone.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactInterfaces.h"

namespace game {

class HoleMagneticField : public engine::Component,
                          public engine::ITriggerEnterHandler,
                          public engine::ITriggerExitHandler {
    QM_COMPONENT(HoleMagneticField)
public:
    // Designer-set. layers[0]: given on leaving; layers[1]: given on entering.
    std::vector<std::string> layers{"Default", "noColl"};
    engine::Ref<engine::Object> player;  // the pull target handed to pickups (the hole)

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Moves the object to the layer named layers[index]; an error line when that entry or layer
    // doesn't exist, and the layer stays.
    void SetLayerFromList(engine::Object& object, std::size_t index) const;
    // A weapon of the level's list carries this tag (two that do change nothing more than one).
    static bool IsLevelWeaponTag(const std::string& tag);
};

}  // namespace game
