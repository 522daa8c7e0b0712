// Reaching a service: what Find reads as absent, and the error line Get writes instead.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/Services.h"
#include "game/ads/ZorvAnalysisManager.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/WeaponManager.h"
#include "tests/support/GameWorld.h"

namespace {

using game::Find;
using game::HapticFeedbackManager;
using game::WeaponManager;

class Services : public ::testing::Test {
protected:
    testing_support::GameWorld g;
};

// Callers skip their step on nullptr, so nothing that cannot serve may come back: not the
// placeholder a lazy accessor registered, not an instance whose object is being destroyed.
TEST_F(Services, FindGivesOnlyALiveRegisteredInstance) {
    WeaponManager::Instance();  // registers its placeholder
    HapticFeedbackManager::Instance();
    EXPECT_EQ(Find<WeaponManager>(), nullptr);
    EXPECT_EQ(Find<HapticFeedbackManager>(), nullptr);

    auto* registry = g.world->CreateObject("WeaponManager")->AddComponent<WeaponManager>();
    auto* startUp = g.world->CreateObject("Analytics")->AddComponent<game::ZorvAnalysisManager>();
    EXPECT_EQ(Find<WeaponManager>(), registry);
    EXPECT_EQ(Find<game::ZorvAnalysisManager>(), startUp);  // the one registered as `Instance`

    g.world->Destroy(&registry->gameObject());
    EXPECT_EQ(Find<WeaponManager>(), nullptr);  // at once, though its memory lives to the frame's end
}

TEST_F(Services, GetNamesTheCallerAndTheServiceOnAMiss) {
    engine::LogCapture log;
    EXPECT_EQ(game::Get<HapticFeedbackManager>("BossMananger.PlayAttackEffect"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("BossMananger.PlayAttackEffect: no HapticFeedbackManager"), std::string::npos);

    auto* haptics = g.world->CreateObject("Haptics")->AddComponent<HapticFeedbackManager>();
    EXPECT_EQ(game::Get<HapticFeedbackManager>("BossMananger.PlayAttackEffect"), haptics);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
