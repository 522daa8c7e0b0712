#pragma once
// LevelHandler: where each load of the scene "level" enters the level logic. At the scene's
// creation it opens the tutorial popup on level 1, has the level loader load the stored level's
// arena with its pickups, and hands the level's pickup count and boss health to the hole manager,
// whose start-up and progress bar need them from the phase's first frame. It runs in the handler
// creation order, after the level loader and the menu loader have registered.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class HoleManager;

class LevelHandler : public engine::Component {
    QM_COMPONENT(LevelHandler)
public:
    static constexpr const char* kLevelCaption = "LEVEL ";

    engine::Ref<HoleManager> holeManagerScript;  // designer-set: the scene's hole manager

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
