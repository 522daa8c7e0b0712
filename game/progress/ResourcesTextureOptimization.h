#pragma once
// ResourcesTextureOptimization: placed in scenes by designers; it does nothing.
#include "engine/core/Component.h"

namespace game {

class ResourcesTextureOptimization : public engine::Component {
    QM_COMPONENT(ResourcesTextureOptimization)
};

}  // namespace game
