#pragma once
// WheelBulbs: the light bulbs around the spin wheel. Its animator calls Blink while the wheel
// turns, lighting every other bulb in turn.
#include "engine/core/Component.h"

namespace game {

class WheelBulbs : public engine::Component {
    QM_COMPONENT(WheelBulbs)
public:
    void Blink();
    void Methods(engine::MethodVisitor& m) override;

private:
    bool m_evenLit = false;
};

}  // namespace game
