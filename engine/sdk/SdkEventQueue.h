#pragma once
// SdkEventQueue: how the SDK stand-ins answer asynchronously. An answer posted now is delivered on
// the main thread at the start of a later frame (the frame pumps the queue in BeforeFrame), never
// inside the call that asked, and not before its real-time latency has passed. Answers that come
// due together run in order of due time, then of posting. A world service and a system: the app
// adds it once and every stand-in posts to it.
#include <cstdint>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/System.h"

namespace engine {

class Time;

class SdkEventQueue final : public System {
public:
    explicit SdkEventQueue(const Time& clock);  // the world's clock; it must outlive this

    // Delivers answer at the start of the next frame, or of the first frame that starts at least
    // latencySeconds of real time from now. An answer may post again; that one waits a frame more.
    void Post(std::function<void()> answer, double latencySeconds = 0);
    std::size_t pending() const { return m_items.size(); }

    void BeforeFrame() override;

private:
    struct Item {
        std::function<void()> answer;
        double due = 0;
        std::uint64_t pass = 0;   // delivery passes done when it was posted
        std::uint64_t order = 0;  // posting order
    };

    const Time& m_clock;
    std::vector<Item> m_items;
    std::uint64_t m_passes = 0;
    std::uint64_t m_posted = 0;
};

}  // namespace engine
