#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"

namespace game {

void RegisterAnalytics(engine::World& world) { (void)world; }

void ResetAnalyticsStatics() {}

}  // namespace game
