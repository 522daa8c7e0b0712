/*
 * Holds posted answers until a frame starts at or after their due time, then runs them in order.
 * Post stamps each with a due time and a posting number, and BeforeFrame splits off the due ones,
 * sorts them and calls them.
 */
#include "engine/sdk/SdkEventQueue.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

SdkEventQueue::SdkEventQueue(const Time& clock) : m_clock(clock) {}

void SdkEventQueue::Post(std::function<void()> answer, double latencySeconds) {
    if (!answer) return;
    // Zero, negative and NaN latencies all become 0, meaning the next pass.
    const double latency = latencySeconds > 0 ? latencySeconds : 0;
    m_items.push_back({std::move(answer), m_clock.unscaledTime() + latency, m_passes, m_posted++});
}

void SdkEventQueue::BeforeFrame() {
    ++m_passes;
    // Taken out before any runs: an answer may post more, and those belong to a later pass.
    std::vector<Item> due;
    const double now = m_clock.unscaledTime();
    // Waiting items move to the front in their old order, leaving the due ones as one tail to move
    // out and erase. The small margin lets a due time that rounding puts just above now still
    // count as reached.
    auto keep = std::stable_partition(m_items.begin(), m_items.end(),
                                      [&](const Item& i) { return i.pass >= m_passes || i.due > now + 1e-9; });
    std::move(keep, m_items.end(), std::back_inserter(due));
    m_items.erase(keep, m_items.end());
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Item& item : due) item.answer();
}

}  // namespace engine
