#pragma once
// FPSScript: a frame-rate readout on the text label of its own object, "16.7 ms (60 fps)", from
// the real frame time smoothed over about ten frames. It also asks the platform for 60 frames a
// second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class FPSScript : public engine::Component {
    QM_COMPONENT(FPSScript)
public:
    float deltaTime = 0;              // smoothed frame time, seconds
    engine::Ref<engine::Text> text;  // the label on this object, taken at start

    void Start() override;
    void Update() override;
};

}  // namespace game
