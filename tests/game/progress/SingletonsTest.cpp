/*
 * Checks how singleton components are found, created, kept or dropped as scenes change. Tracker
 * stands for anything built on GenericSingletonClass, EarlyAsker requests it in the middle of a
 * batch, and the last two tests cover KeepAcrossScenesScript and TextureManager. The fixture
 * starts in scene A, and SwitchScene moves to another one so that a test can see which objects
 * survive. Since Tracker::instance is static, it is cleared before and after each test.
 */
#include <gtest/gtest.h>

#include "TempContent.h"
#include "engine/log/Log.h"
#include "game/progress/GenericSingletonClass.h"
#include "game/progress/KeepAcrossScenesScript.h"
#include "game/progress/TextureManager.h"
#include "tests/support/GameWorld.h"

namespace {

// Adds nothing of its own, so whatever the tests observe comes from the base template.
class Tracker : public game::GenericSingletonClass<Tracker> {
    QM_COMPONENT(Tracker)
};

// Asks for the singleton while its own batch is still being created.
class EarlyAsker : public engine::Component {
    QM_COMPONENT(EarlyAsker)
public:
    static inline Tracker* found = nullptr;
    void Awake() override { found = Tracker::Instance(); }
};

class SingletonsTest : public ::testing::Test {
protected:
    SingletonsTest() {
        content.Write("scenes/A.json", R"({"objects": [{"name": "InA"}]})");
        content.Write("scenes/B.json", R"({"objects": [{"name": "InB"}]})");
        // Empty files are enough, as the tests look only at the paths of the sprites and not at
        // their pixels.
        content.Write("Sprites/Skins/Skin_0.png", "");
        content.Write("Sprites/Skins/Skin_1.png", "");
        content.Write("Sprites/Bosses/Boss_1.png", "");
        game = std::make_unique<testing_support::GameWorld>(content.dir());
        world().registry().Register<Tracker>();
        world().registry().Register<EarlyAsker>(-200);
        Tracker::instance.Reset();
        EarlyAsker::found = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(game->scenes.LoadSceneNow("A"));
    }
    // A destructor body runs before the members are destroyed, so the reference is dropped while
    // its world still exists.
    ~SingletonsTest() override { Tracker::instance.Reset(); }

    engine::World& world() { return *game->world; }
    // LoadScene only asks for the switch; the frame carries it out. A failed ASSERT in here leaves
    // this helper, not the test that called it.
    void SwitchScene(const char* name) {
        game->scenes.LoadScene(name);
        game->Frames(1);
        ASSERT_EQ(game->scenes.activeSceneName(), name);
    }

    services_test::TempContent content;
    std::unique_ptr<testing_support::GameWorld> game;
};

TEST_F(SingletonsTest, InstanceCreatesOneKeptObjectNamedAfterTheType) {
    Tracker* t = Tracker::Instance();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject().name(), "Tracker");
    EXPECT_EQ(Tracker::instance.Get(), t);
    EXPECT_EQ(Tracker::Instance(), t);
    SwitchScene("B");
    EXPECT_EQ(Tracker::Instance(), t);
    // Counts every Tracker in the world, which would expose a second one created during the switch
    // even if Instance() still returned the first.
    EXPECT_EQ(world().FindObjectsOfType<Tracker>().size(), 1u);
}

TEST_F(SingletonsTest, InstanceFindsAnExistingOneBeforeCreatingAny) {
    auto* existing = world().CreateObject("Analytics")->AddComponent<Tracker>();
    // With the reference empty, Instance() has to search the world. The existing component sits on
    // an object called Analytics, so finding no object called Tracker proves that none was
    // created.
    Tracker::instance.Reset();  // as if it had not registered yet
    EXPECT_EQ(Tracker::Instance(), existing);
    EXPECT_EQ(world().Find("Tracker"), nullptr);
}

TEST_F(SingletonsTest, ALaterCopyDestroysItsOwnObject) {
    auto* first = world().CreateObject("First")->AddComponent<Tracker>();
    engine::Object* second = world().CreateObject("Second");
    second->AddComponent<Tracker>();
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(Tracker::instance.Get(), first);
    SwitchScene("B");
    EXPECT_EQ(Tracker::instance.Get(), first);  // the base keeps it across scenes
}

TEST_F(SingletonsTest, OneFoundByInstanceBeforeItsCreationHandlerStaysRegistered) {
    // Staging puts both components in place before any creation handler runs. Adopt then runs the
    // handlers, and EarlyAsker's Awake calls Instance() before Tracker's own has run. When
    // Tracker's turn comes it finds itself already registered and must not take itself for a later
    // copy, or it would destroy its own object.
    engine::StagedObjects batch;
    batch.push_back(world().NewStagedObject("Asker"));
    batch.back()->AddComponent<EarlyAsker>();
    batch.push_back(world().NewStagedObject("Analytics"));
    auto* tracker = batch.back()->AddComponent<Tracker>();
    world().Adopt(std::move(batch));

    EXPECT_EQ(EarlyAsker::found, tracker);
    EXPECT_TRUE(tracker->IsAlive());
    EXPECT_EQ(Tracker::instance.Get(), tracker);
    EXPECT_EQ(world().Find("Tracker"), nullptr);  // nothing was created besides it
    SwitchScene("B");
    EXPECT_TRUE(tracker->IsAlive());
}

TEST_F(SingletonsTest, KeepAcrossScenesScriptKeepsItsWholeHierarchyFromItsStart) {
    engine::Object* registry = world().CreateObject("WeaponManager");
    engine::Object* child = world().CreateObject("Records", &registry->transform());
    // The script sits on the child, yet the parent has to survive too: keeping applies to the
    // whole hierarchy from its root.
    child->AddComponent<game::KeepAcrossScenesScript>();
    engine::Object* plain = world().CreateObject("Plain");
    const engine::Ref<engine::Object> registryRef = registry->ref(), childRef = child->ref(), plainRef = plain->ref();
    // This frame must come before the switch, since the script does its work on start and not when
    // it is added.
    game->Frames(1);  // the script starts
    SwitchScene("B");
    EXPECT_TRUE(registryRef.Get());
    EXPECT_TRUE(childRef.Get());
    EXPECT_FALSE(plainRef.Get());
    SwitchScene("A");
    EXPECT_TRUE(registryRef.Get());
}

TEST_F(SingletonsTest, TextureManagerRegistersOncePerSceneAndReadsSafely) {
    content.Write("Registry.json", R"({"name": "Registry", "components": [{"type": "TextureManager",
        "skins": ["Sprites/Skins/Skin_0", "Sprites/Skins/Skin_1"],
        "skinswithBlackbg": ["Sprites/Skins/Skin_1"],
        "bossSprites": ["Sprites/Bosses/Boss_1"]}]})");
    engine::Object* root = game->assets.Instantiate("Registry");
    ASSERT_NE(root, nullptr);
    auto* textures = root->GetComponent<game::TextureManager>();
    ASSERT_EQ(game::TextureManager::instance.Get(), textures);
    EXPECT_EQ(textures->skins.size(), 2u);
    EXPECT_EQ(textures->Skin(1).path, "Sprites/Skins/Skin_1");
    EXPECT_EQ(textures->SkinWithBlackBg(0).path, "Sprites/Skins/Skin_1");
    // Bosses are counted from 1, skins from 0: BossSprite(1) reads bossSprites[0], while Skin(1)
    // reads skins[1].
    EXPECT_EQ(textures->BossSprite(1).path, "Sprites/Bosses/Boss_1");

    engine::LogCapture log;
    // Out of range requests return an empty sprite and log the list index. With two skins, Skin(2)
    // is one past the end; BossSprite(0) becomes index -1, which is why the log shows -1 and not
    // 0.
    EXPECT_TRUE(textures->Skin(2).empty());
    EXPECT_TRUE(textures->BossSprite(0).empty());
    EXPECT_TRUE(log.ContainsError("skins[2] (it has 2)"));
    EXPECT_TRUE(log.ContainsError("bossSprites[-1]"));

    // A second copy goes with its own object only.
    engine::Object* parent = world().CreateObject("Parent");
    engine::Object* holder = world().CreateObject("Holder", &parent->transform());
    holder->AddComponent<game::TextureManager>();
    EXPECT_FALSE(holder->IsAlive());
    EXPECT_TRUE(parent->IsAlive());

    // It belongs to its scene: gone with it, and the next scene's copy registers.
    SwitchScene("B");
    EXPECT_EQ(game::TextureManager::instance.Get(), nullptr);
    auto* next = world().CreateObject("Next")->AddComponent<game::TextureManager>();
    EXPECT_EQ(game::TextureManager::instance.Get(), next);
}

}  // namespace
