/*
 * Keeps lists of ad callbacks as immutable shared vectors: adding or removing builds a changed
 * copy and swaps the pointer, while raising walks whichever vector was current when it began.
 */
#include "game/ads/AdController.h"

#include <algorithm>

namespace game {

void AdEvent::Add(const void* owner, std::string_view name, Handler handler) {
    auto next = m_entries ? std::make_shared<std::vector<Entry>>(*m_entries) : std::make_shared<std::vector<Entry>>();
    next->push_back({owner, name, std::move(handler)});
    m_entries = std::move(next);
}

// Searches from the back, so when one owner added the same name twice, the newer entry goes first.
void AdEvent::Remove(const void* owner, std::string_view name) {
    if (!m_entries) return;
    const auto it = std::find_if(m_entries->rbegin(), m_entries->rend(),
                                 [&](const Entry& e) { return e.owner == owner && e.name == name; });
    if (it == m_entries->rend()) return;
    auto next = std::make_shared<std::vector<Entry>>(*m_entries);
    // The distance to rend is one more than the forward index: a match on the last of three
    // entries gives 3, so index 2 is erased.
    next->erase(next->begin() + (std::distance(it, m_entries->rend()) - 1));
    m_entries = std::move(next);
}

void AdEvent::Raise() const {
    const auto snapshot = m_entries;  // handlers may add or remove while this raise runs
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.handler();
}

void AdController::ResetStatics() {
    instance.Reset();
    rewardedAdShowingMethod.Clear();
    rewardedAdShowingFailedMethod.Clear();
    cancelRewardedAdMethod.Clear();
    noRewardedVideoMethod.Clear();
}

}  // namespace game
