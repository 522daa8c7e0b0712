#pragma once
// LayerManager: an empty marker designers put on scene objects; it does nothing.
#include "engine/core/Component.h"

namespace game {

class LayerManager : public engine::Component {
    QM_COMPONENT(LayerManager)
};

}  // namespace game
