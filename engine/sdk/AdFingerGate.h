#pragma once
// AdFingerGate: keeps fingers from the game while an ad covers it. A frame system added before
// Input (app/EngineModules), so it sees the frame's raw input first: while a receiver is set,
// every finger down, move and up queued for Input goes to the receiver instead (the ad's Close
// button); cancels still pass, so a finger that was down when the ad opened ends cleanly. Mouse
// and keys pass untouched. A world service; the AdPresenter sets and clears the receiver.
#include <functional>

#include "engine/base/System.h"
#include "engine/input/InputQueue.h"

namespace engine {

class World;

class AdFingerGate final : public System {
public:
    using Receiver = std::function<void(const InputEvent&)>;

    explicit AdFingerGate(World& world);  // finds Input as a service at each frame
    void SetReceiver(Receiver receiver) { m_receiver = std::move(receiver); }
    bool closed() const { return static_cast<bool>(m_receiver); }

    void BeforeFrame() override;

private:
    World& m_world;
    Receiver m_receiver;
};

}  // namespace engine
