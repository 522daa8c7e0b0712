/*
 * Drives MenuManager through a small world and checks how it keeps at most one menu and one popup
 * open. The fixture writes tiny screen prefabs to a temporary content directory and adds a loader;
 * the tests call LoadMenu, LoadPopUp or DestroyMenu and read back the slots currentMenu and
 * popUpMenu with the kinds recorded beside them. The slots are weak references that read null once
 * their object is destroyed, so many checks need no frame in between. Two helper components live
 * inside the prefabs: one closes its screen without telling the loader, the other reports the
 * popup slot from within the creation of a screen.
 */
#include <gtest/gtest.h>

#include "TempContent.h"
#include "engine/log/Log.h"
#include "game/Services.h"
#include "game/progress/MenuManager.h"
#include "tests/support/GameWorld.h"

namespace {

using game::MenuManager;
using Menu = MenuManager::Quagmora_MenuStates;
using PopUp = MenuManager::Quagmora_PopUpStates;

// A screen that closes itself by destroying its own object, as every menu and popup does.
class CloseSelf : public engine::Component {
    QM_COMPONENT(CloseSelf)
public:
    void Close() { world().Destroy(&gameObject()); }
};

// Records, when a screen is created, whether the loader's popup slot already read empty.
class OpenProbe : public engine::Component {
    QM_COMPONENT(OpenProbe)
public:
    // Static because the prefab creates the probe and the test holds no pointer to it. The values
    // outlive a test, so the fixture resets the counter each time; the flag means something only
    // once created is above zero.
    static inline int created = 0;
    static inline bool popUpSlotEmptyAtCreation = false;
    void Awake() override {
        ++created;
        // Awake runs while LoadPopUp is still working, the only moment at which the order can be
        // seen. Once LoadPopUp returns, the slot already holds the new screen.
        popUpSlotEmptyAtCreation = !MenuManager::instance->popUpMenu.Get();
    }
};

// Builds a root with one child, so each screen adds two objects to the world; the object counts
// further down rely on that. The text in extra lands right behind the first component, so it has
// to begin with a comma, as in `, {"type": "OpenProbe"}`.
std::string Screen(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": [1, 2, 3], "components": [{"type": "CloseSelf"})" + extra +
           R"(], "children": [{"name": "Panel"}]})";
}

class MenuManagerTest : public ::testing::Test {
protected:
    MenuManagerTest() {
        // Folder and file name together are the asset path the loader asks for, with the
        // enumerator's name as the file name. CanvasRevivePopUp and DailyRewardsLandscape get no
        // file on purpose: the missing asset test needs them absent.
        content.Write("Menus/CanvasShopMenu.json", Screen("CanvasShopMenu"));
        content.Write("Menus/CanvasHoleSelectionMenu.json", Screen("CanvasHoleSelectionMenu"));
        content.Write("PopUps/CanvasSettingsPopUp.json", Screen("CanvasSettingsPopUp"));
        content.Write("PopUps/SpinningWheel.json", Screen("SpinningWheel", R"(, {"type": "OpenProbe"})"));
        content.Write("PopUps/CanvasLevelCompletedPopUp.json", Screen("CanvasLevelCompletedPopUp"));
        game = std::make_unique<testing_support::GameWorld>(content.dir());
        world().registry().Register<CloseSelf>();
        world().registry().Register<OpenProbe>();
        OpenProbe::created = 0;
        // The loader sits deep in a canvas: screens still open at the top level.
        engine::Object* canvas = world().CreateObject("Canvas");
        engine::Object* holder = world().CreateObject("Loader", &canvas->transform());
        loader = holder->AddComponent<MenuManager>();
    }

    engine::World& world() { return *game->world; }
    static bool Alive(const engine::Ref<engine::Object>& ref) { return ref.Get() != nullptr; }

    // The world is declared after the content and so is destroyed before it. The world owns the
    // loader, so this raw pointer must not be used once the loader's object has been destroyed and
    // a frame has passed.
    services_test::TempContent content;
    std::unique_ptr<testing_support::GameWorld> game;
    MenuManager* loader = nullptr;
};

TEST_F(MenuManagerTest, OpensScreensAtTheTopLevelWithTheirOwnPose) {
    ASSERT_EQ(MenuManager::instance.Get(), loader);
    loader->LoadMenu(Menu::CanvasHoleSelectionMenu);
    loader->LoadPopUp(PopUp::CanvasSettingsPopUp);

    for (engine::Object* screen : {loader->currentMenu.Get(), loader->popUpMenu.Get()}) {
        ASSERT_NE(screen, nullptr);
        SCOPED_TRACE(screen->name());
        // The loader's own object is a child of Canvas, so a null parent shows that the screen was
        // not attached beneath it. The position is the one written by Screen().
        EXPECT_EQ(screen->transform().parent(), nullptr);
        EXPECT_EQ(screen->transform().position(), glm::vec3(1, 2, 3));
    }
    EXPECT_EQ(loader->currentMenu->name(), "CanvasHoleSelectionMenu");
    EXPECT_EQ(loader->popUpMenu->name(), "CanvasSettingsPopUp");
    EXPECT_EQ(loader->currentMenu_State, Menu::CanvasHoleSelectionMenu);
    EXPECT_EQ(loader->popUp_State, PopUp::CanvasSettingsPopUp);
}

TEST_F(MenuManagerTest, ANewMenuReplacesTheOldOneAndLeavesThePopUpAlone) {
    loader->LoadMenu(Menu::CanvasHoleSelectionMenu);
    // A copy of the reference, not an alias of the slot: it goes on naming the first menu after
    // LoadMenu puts another one in currentMenu.
    const engine::Ref<engine::Object> skins = loader->currentMenu;
    loader->LoadPopUp(PopUp::CanvasSettingsPopUp);
    const engine::Ref<engine::Object> settings = loader->popUpMenu;

    loader->LoadMenu(Menu::CanvasShopMenu);
    EXPECT_FALSE(Alive(skins));
    EXPECT_TRUE(Alive(settings));
    EXPECT_EQ(loader->popUpMenu, settings);
    ASSERT_TRUE(Alive(loader->currentMenu));
    EXPECT_EQ(loader->currentMenu->name(), "CanvasShopMenu");
    EXPECT_EQ(loader->currentMenu_State, Menu::CanvasShopMenu);

    // The checks above go through references; after a frame the world's own lookup by name has to
    // agree.
    game->Frames(1);
    EXPECT_EQ(world().Find("CanvasHoleSelectionMenu"), nullptr);
    EXPECT_NE(world().Find("CanvasSettingsPopUp"), nullptr);
    EXPECT_NE(world().Find("CanvasShopMenu"), nullptr);
}

TEST_F(MenuManagerTest, ANewPopUpDestroysTheOldOneBeforeItIsCreated) {
    loader->LoadMenu(Menu::CanvasShopMenu);
    const engine::Ref<engine::Object> shop = loader->currentMenu;
    loader->LoadPopUp(PopUp::CanvasSettingsPopUp);
    const engine::Ref<engine::Object> settings = loader->popUpMenu;

    loader->LoadPopUp(PopUp::SpinningWheel);
    // SpinningWheel is the only screen that carries the probe, so a count of 1 means it was
    // created exactly once.
    EXPECT_EQ(OpenProbe::created, 1);
    EXPECT_TRUE(OpenProbe::popUpSlotEmptyAtCreation);
    EXPECT_FALSE(Alive(settings));
    EXPECT_TRUE(Alive(shop));
    ASSERT_TRUE(Alive(loader->popUpMenu));
    EXPECT_EQ(loader->popUpMenu->name(), "SpinningWheel");
    EXPECT_EQ(loader->popUp_State, PopUp::SpinningWheel);
}

TEST_F(MenuManagerTest, AScreenThatClosesItselfLeavesAnEmptySlot) {
    loader->LoadMenu(Menu::CanvasShopMenu);
    loader->LoadPopUp(PopUp::CanvasLevelCompletedPopUp);
    const engine::Ref<engine::Object> popUp = loader->popUpMenu;

    // Close() destroys the object directly and the loader is not informed. The slot still reads
    // empty at once, because it is a reference and not an owning pointer.
    loader->popUpMenu->GetComponent<CloseSelf>()->Close();
    EXPECT_FALSE(Alive(loader->popUpMenu));
    game->Frames(2);
    EXPECT_FALSE(Alive(loader->popUpMenu));
    EXPECT_TRUE(Alive(loader->currentMenu));

    // The menu closes itself too; the next one opens without destroying anything.
    loader->currentMenu->GetComponent<CloseSelf>()->Close();
    game->Frames(1);
    // Taken after a frame, so the menu that closed itself no longer disturbs the count.
    const std::size_t before = world().Objects().size();
    loader->LoadMenu(Menu::CanvasHoleSelectionMenu);
    loader->LoadPopUp(PopUp::CanvasSettingsPopUp);
    EXPECT_EQ(world().Objects().size(), before + 4);  // two screens of two objects each
    game->Frames(1);
    // Destroyed objects leave at the end of a frame. Had either load destroyed something, the
    // count would now have dropped below before + 4.
    EXPECT_EQ(world().Objects().size(), before + 4);
}

TEST_F(MenuManagerTest, AMissingAssetOpensNothingAndKeepsTheRecordedKind) {
    loader->LoadPopUp(PopUp::CanvasSettingsPopUp);
    const engine::Ref<engine::Object> settings = loader->popUpMenu;
    engine::LogCapture log;

    loader->LoadPopUp(PopUp::CanvasRevivePopUp);
    EXPECT_FALSE(Alive(settings));  // already destroyed before the asset was looked for
    EXPECT_FALSE(Alive(loader->popUpMenu));
    // The kind is recorded only when a screen opens. It still names the settings popup although
    // that one is gone, so the recorded kind alone does not tell whether anything is open.
    EXPECT_EQ(loader->popUp_State, PopUp::CanvasSettingsPopUp);
    EXPECT_TRUE(log.ContainsError("PopUps/CanvasRevivePopUp"));

    loader->LoadMenu(Menu::DailyRewardsLandscape);
    EXPECT_FALSE(Alive(loader->currentMenu));
    // No menu was opened in this test, so CanvasShopMenu is simply the value the field starts
    // with.
    EXPECT_EQ(loader->currentMenu_State, Menu::CanvasShopMenu);
    EXPECT_TRUE(log.ContainsError("Menus/DailyRewardsLandscape"));
}

TEST_F(MenuManagerTest, DestroyMenuOpensLikeLoadMenu) {
    loader->LoadMenu(Menu::CanvasShopMenu);
    const engine::Ref<engine::Object> shop = loader->currentMenu;
    // The argument is the kind to open, not the one to destroy: the shop goes because it occupies
    // the slot.
    loader->DestroyMenu(Menu::CanvasHoleSelectionMenu);
    EXPECT_FALSE(Alive(shop));
    ASSERT_TRUE(Alive(loader->currentMenu));
    EXPECT_EQ(loader->currentMenu->name(), "CanvasHoleSelectionMenu");
    EXPECT_EQ(loader->currentMenu_State, Menu::CanvasHoleSelectionMenu);
}

TEST_F(MenuManagerTest, OneLoaderPerSceneAndTheNextRegistersOnceTheOldIsGone) {
    engine::Object* second = world().CreateObject("Second");
    second->AddComponent<MenuManager>();
    // The duplicate destroys its own object while it is being added, so the result of AddComponent
    // is not kept here.
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(MenuManager::instance.Get(), loader);

    world().Destroy(&loader->gameObject());
    EXPECT_EQ(MenuManager::instance.Get(), nullptr);
    game->Frames(1);
    auto* third = world().CreateObject("Third")->AddComponent<MenuManager>();
    EXPECT_EQ(MenuManager::instance.Get(), third);
}

TEST_F(MenuManagerTest, CallersWithoutALoaderGetAnErrorLineInsteadOfACrash) {
    engine::LogCapture log;
    EXPECT_EQ(game::Get<MenuManager>("HoleManager"), loader);
    EXPECT_TRUE(log.Lines().empty());

    // The lookup has to miss right after Destroy, with no frame run. The miss yields one error
    // line that names both the caller and the service.
    world().Destroy(&loader->gameObject());
    EXPECT_EQ(game::Get<MenuManager>("HoleManager"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("HoleManager"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("MenuManager"), std::string::npos);
}

}  // namespace
