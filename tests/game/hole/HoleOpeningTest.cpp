// The game's own hole, at every size its growth reaches: its one swallowing trigger lies under the
// whole drawn opening and under all the magnet field lets fall through the floor, and the field
// still holds the opening.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/view/FloorOpening.h"
#include "engine/scene/SceneManager.h"
#include "game/hole/HoleManager.h"
#include "game/hole/LevelManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/WeaponManager.h"
#include "tests/support/GameWorld.h"

namespace {

using game::HoleManager;

constexpr float kPi = 3.14159265f;
constexpr float kRestingHeight = 0.25f;  // a pickup's centre as it lies on the arena
constexpr float kFallenHeight = -0.5f;   // ... once it has dropped through the floor

bool Inside(const engine::Collider& c, const glm::vec3& p) { return glm::distance(c.ClosestPoint(p), p) < 1e-4f; }

class HoleOpening : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* weapons = g.assets.Instantiate("Services/WeaponManager");
        ASSERT_NE(weapons, nullptr);
        g.world->KeepAcrossScenes(weapons);
        game::GameConstants::SetCurrentLevel(3);
        const auto loaded = g.scenes.LoadSceneNow("level");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        // The arena's own pickups go, so that only the steps asked for grow the hole.
        engine::Object* arena = game::LevelManager::Instance().CurrentLevel();
        ASSERT_NE(arena, nullptr);
        for (engine::Transform* child : arena->transform().children())
            if (child->gameObject().tag() != "Untagged") g.world->Destroy(&child->gameObject());
        g.Frames(1);
        hole = g.world->FindObjectOfType<HoleManager>();
        ASSERT_NE(hole, nullptr);
    }

    // Free growth steps, each left to pop and settle on its goal.
    void Grow(int steps) {
        for (int i = 0; i < steps; ++i) hole->ApplySizeUpgrade(true);
        g.Run(3.0);
    }

    // The hole's swallowing triggers: those whose callbacks reach the hole manager.
    std::vector<engine::Collider*> SwallowTriggers() const {
        std::vector<engine::Collider*> out;
        for (engine::Collider* c : hole->gameObject().GetComponentsInChildren<engine::Collider>()) {
            const engine::Rigidbody* body = c->attachedRigidbody();
            if (c->isTrigger() && body && &body->gameObject() == &hole->gameObject()) out.push_back(c);
        }
        return out;
    }

    testing_support::GameWorld g;
    HoleManager* hole = nullptr;
};

TEST_F(HoleOpening, TheTriggerLiesUnderTheDrawnOpeningAndTheFieldHoldsItAtEverySize) {
    int grown = 0;
    for (const int steps : {0, 1, 6, 7, 12, 20, 30}) {
        SCOPED_TRACE(std::to_string(steps) + " size steps");
        Grow(steps - grown);
        grown = steps;
        engine::Object* visual = hole->holeGameObj.Get();
        ASSERT_NE(visual, nullptr);
        const auto* opening = visual->GetComponent<engine::FloorOpening>();
        ASSERT_NE(opening, nullptr);
        EXPECT_NEAR(opening->radius(), 0.5f * (1 + 0.3f * steps), 1e-3f);

        const std::vector<engine::Collider*> triggers = SwallowTriggers();
        ASSERT_EQ(triggers.size(), 1u) << "one catcher, so nothing counts twice";
        const engine::Collider& trigger = *triggers.front();
        engine::Object* field = hole->playermagnet.Get();
        ASSERT_NE(field, nullptr);
        const auto* magnet = field->GetComponent<engine::Collider>();
        ASSERT_NE(magnet, nullptr);

        // The field follows the opening by being carried by it: a size step leaves the field as it is.
        EXPECT_EQ(field->transform().localScale(), glm::vec3(1.0f));
        const glm::vec3 centre = visual->transform().position();
        const float reach = magnet->bounds().extents.x;  // the field's radius
        for (int i = 0; i < 16; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 16;
            const glm::vec3 dir(std::cos(a), 0, std::sin(a));
            SCOPED_TRACE("direction " + std::to_string(i));
            const glm::vec3 rim = centre + dir * 0.98f * opening->radius();
            EXPECT_TRUE(Inside(*magnet, rim + glm::vec3(0, kRestingHeight, 0))) << "a pickup on the opening is not pulled";
            EXPECT_TRUE(Inside(trigger, rim + glm::vec3(0, kFallenHeight, 0))) << "the opening's edge is not caught";
            const glm::vec3 fieldEdge = centre + dir * 0.98f * reach;
            EXPECT_TRUE(Inside(trigger, fieldEdge + glm::vec3(0, kFallenHeight, 0)))
                << "what the field lets fall at its edge is not caught";
        }
    }
}

TEST_F(HoleOpening, APickupOnTheFarSideOfAWideOpeningFallsInAndIsSwallowed) {
    Grow(10);
    game::WeaponManager& registry = game::WeaponManager::Instance();
    ASSERT_FALSE(registry.weaponsInLevel.empty());
    game::WeaponManager::Weapons* weapon = registry.Record(registry.weaponsInLevel.front());
    ASSERT_NE(weapon, nullptr);
    const auto* variant = weapon->SelectedWeaponLevelPrefab();
    ASSERT_NE(variant, nullptr);
    const float r = hole->holeGameObj.Get()->GetComponent<engine::FloorOpening>()->radius();
    const glm::vec3 at = hole->transform().position() + glm::vec3(0.9f * r, kRestingHeight, 0);
    engine::Object* pickup = g.assets.Instantiate(variant->weaponPrefab.path, at, glm::quat(1, 0, 0, 0));
    ASSERT_NE(pickup, nullptr);
    const engine::Ref<engine::Object> ref = pickup->ref();
    const int before = hole->collectedItems;
    g.Run(1.5);
    EXPECT_FALSE(ref.Get()) << "still at y " << pickup->transform().position().y;
    EXPECT_GT(hole->collectedItems, before);
}

}  // namespace
