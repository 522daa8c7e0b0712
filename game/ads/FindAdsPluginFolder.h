#pragma once
// FindAdsPluginFolder: an empty marker the ads layer's tooling looks for; no fields, no behaviour.
#include "engine/core/Component.h"

namespace game {

class FindAdsPluginFolder : public engine::Component {
    QM_COMPONENT(FindAdsPluginFolder)
};

}  // namespace game
