#pragma once
// Lifetime: the liveness token shared by an object or component and every handle to it. The owner
// clears it the moment it is destroyed, so handles read as absent at once even though the memory
// lives to the end of the frame. Below core, so that time's routines can hold one.
#include <memory>

namespace engine {

struct LiveToken {
    bool alive = true;
};

using LiveTokenPtr = std::shared_ptr<LiveToken>;

inline LiveTokenPtr MakeLiveToken() { return std::make_shared<LiveToken>(); }

inline bool IsAlive(const std::shared_ptr<const LiveToken>& t) { return t && t->alive; }

}  // namespace engine
