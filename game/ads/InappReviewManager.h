#pragma once
// InappReviewManager: the in-app review component that the ad controller's start-up makes sure of
// on its own object. There is no app store here, so it asks for no review; it only marks the spot.
#include "engine/core/Component.h"

namespace game {

class InappReviewManager : public engine::Component {
    QM_COMPONENT(InappReviewManager)
};

}  // namespace game
