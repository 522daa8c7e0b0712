// The reward collect effect: icons of a burst fly from the start point to the counter.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/menus/RoyalCollectingController.h"
#include "game/menus/RoyalItemDisplayer.h"
#include "tests/support/GameWorld.h"

namespace {

using game::RoyalCollectingAnimation;
using game::RoyalCollectingController;

// The start object carries the controller and is also its pop position. The counter lies 400 to
// the right and 800 up, so an icon that never flew would fail the distance check. The world owns
// the objects, and the raw pointers hold only as long as it does.
struct CollectEffectScene {
    CollectEffectScene() {
        engine::World& w = *game.world;
        engine::Object* start = w.CreateObject("Start");
        start->transform().SetPosition({100, 100, 0});
        target = w.CreateObject("Counter");
        target->transform().SetPosition({500, 900, 0});
        controller = start->AddComponent<RoyalCollectingController>();
        controller->popPosition = start;
        controller->itemDisplayer = target;
        controller->itemPrefab.path = "UI/CoinIcon";
    }
    testing_support::GameWorld game;
    engine::Object* target = nullptr;
    RoyalCollectingController* controller = nullptr;
};

TEST(CollectEffect, FiveIconsReachTheCounterAtHalfTheirScale) {
    CollectEffectScene s;
    s.controller->CollectItem(5);
    s.game.Frames(1);
    s.game.Run(0.9);
    // Five icons launched 0.2 s apart leave at 0, 0.2, 0.4, 0.6 and 0.8 s, so by 0.9 s the list is
    // full.
    ASSERT_EQ(s.controller->_itemList.size(), 5u);
    s.game.Run(1.15);  // the last icon, launched at 0.8 s, arrives at 2.0 s
    for (const auto& icon : s.controller->_itemList) {
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->_animationRunning);
        EXPECT_LT(glm::distance(icon->transform().position(), s.target->transform().position()), 0.01f);
        EXPECT_NEAR(icon->transform().localScale().x, 0.5f, 1e-3f);
    }
    s.game.Run(1.0);  // 2.2 s after its creation every icon is gone
    for (const auto& icon : s.controller->_itemList) EXPECT_FALSE(icon);
}

TEST(CollectEffect, AGoneIconIsReplacedAndAReusedOneKeepsItsEnd) {
    CollectEffectScene s;
    s.controller->CollectItem(2);
    // The second icon leaves at 0.2 s and flies 1.2 s, arriving at 1.4 s; the first is not due to
    // go before 2.2 s.
    s.game.Run(1.5);  // both arrived, neither destroyed
    s.game.world->Destroy(&s.controller->_itemList[0]->gameObject());
    s.game.Frames(1);
    // Holds the icon apart from the list. A Ref turns false once its object is destroyed, which
    // the last checks rely on.
    const engine::Ref<RoyalCollectingAnimation> reused = s.controller->_itemList[1];
    s.controller->CollectItem(2);
    s.game.Frames(1);
    ASSERT_EQ(s.controller->_itemList.size(), 2u);
    EXPECT_TRUE(s.controller->_itemList[0]);  // a new icon in the gone one's place
    s.game.Run(0.5);
    EXPECT_TRUE(reused);
    s.game.Run(0.45);  // 2.2 s after it was first created, in flight
    EXPECT_FALSE(reused);
    EXPECT_TRUE(s.controller->_itemList[0]);
}

}  // namespace

namespace {

// Two additions with no frame between them must add up to 3 + 4 = 7, and the label shows the total
// at once. The second starts while the first pulse is fresh, yet the scale has to come back to 1
// and not keep some of the growth.
TEST(CollectEffect, TheCounterCountsUpWithAPulseThatSettles) {
    testing_support::GameWorld game;
    engine::Object* counter = game.world->CreateObject("Counter");
    auto* label = counter->AddComponent<engine::Text>();
    auto* displayer = counter->AddComponent<game::RoyalItemDisplayer>();
    displayer->_itemDisplay = label;
    displayer->nameItem = "x";
    displayer->AddItem(3);
    displayer->AddItem(4);
    EXPECT_EQ(label->text(), "x7");
    game.Run(0.5);
    EXPECT_GT(counter->transform().localScale().x, 1.0f);
    game.Run(2.0);
    EXPECT_NEAR(counter->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
