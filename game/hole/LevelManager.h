#pragma once
// LevelManager: turns the stored level number into content. For the hole phase it instantiates
// the level's arena ("Levels/Level <n>"), registers the level's weapon types with the weapon
// registry and places a pickup of the selected variant at every spawn point; for the boss phase
// it instantiates the level's boss ("Bosses/Boss_<n>"). Levels 1 to 29 play once each; a request
// for 30 or more stores and loads level 3, so play runs 1..29, then 3..29 for ever. A request
// below 1 (only damaged progress holds one) stores and loads level 1, with an error line.
// Scene-bound, one registered instance; a second copy destroys its own object at creation.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace game {

class LevelManager : public engine::Component {
    QM_COMPONENT(LevelManager)
public:
    enum class LevelType { Level = 0, Boss = 1 };

    static inline engine::Ref<LevelManager> instance;

    // Developer override of the level to load; honoured only on the development host (a build
    // with QUAGMORA_DEVELOPMENT_HOST defined), never on devices.
    bool testing = false;
    int levelNumber = 1;

    engine::Ref<engine::Object> currentLevel;   // the arena now in the scene
    engine::Ref<engine::Object> currentBoss;    // the boss now in the scene
    engine::Ref<engine::Object> bullettoSpawn;  // the pickup placed most recently

    // The registered loader; when none is, a placeholder on no object (Find<LevelManager>() reads
    // it as absent).
    static LevelManager& Instance();

    // The level a request plays: below 1 is level 1, 30 and above is 3. LoadLevel stores it when
    // it differs from the request, so every later reader of the stored level sees it too.
    static int PlayableLevel(int requested);

    // Loads level `leveltoLoad` (1-based) as an arena or a boss. An asset that can't be loaded is
    // an error line naming it, and the previous level's asset is loaded instead, else level 1's;
    // the stored level is not changed. Only when none loads is nothing placed.
    void LoadLevel(int leveltoLoad, LevelType type);
    // Registers the current arena's weapon types and places its pickups.
    void UpdateLevel();

    engine::Object* CurrentLevel() const { return currentLevel.Get(); }
    void SetCurrentLevel(engine::Object* level) { currentLevel = level ? level->ref() : engine::Ref<engine::Object>(); }
    engine::Object* CurrentBoss() const { return currentBoss.Get(); }
    void SetCurrentBoss(engine::Object* boss) { currentBoss = boss ? boss->ref() : engine::Ref<engine::Object>(); }

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

    static void ResetStatics();
};

}  // namespace game
