/*
 * Keeps components sorted by class order, then by creation index, in runs that are themselves
 * sorted. Add and Remove find the run and then the slot by binary search on those two keys, so
 * Remove must be given the values that Add was given, or it finds nothing.
 */
#include "engine/core/PhaseList.h"

#include <algorithm>

namespace engine {

void PhaseList::Add(Component* c, int classOrder, std::uint64_t creationIndex) {
    auto run = std::lower_bound(m_runs.begin(), m_runs.end(), classOrder,
                                [](const Run& r, int order) { return r.classOrder < order; });
    // Inserting at the lower bound keeps the runs sorted: with orders 1 and 4 present, 3 goes in
    // before 4.
    if (run == m_runs.end() || run->classOrder != classOrder) run = m_runs.insert(run, Run{classOrder, {}});
    std::vector<Entry>& entries = run->entries;
    if (entries.empty() || entries.back().creationIndex < creationIndex) {
        entries.push_back({c, creationIndex});
        return;
    }
    // An older component joining late goes to its place by age: 7 lands between 5 and 9.
    const auto at = std::upper_bound(entries.begin(), entries.end(), creationIndex,
                                     [](std::uint64_t index, const Entry& e) { return index < e.creationIndex; });
    entries.insert(at, {c, creationIndex});
}

void PhaseList::Remove(const Component* c, int classOrder, std::uint64_t creationIndex) {
    const auto run = std::lower_bound(m_runs.begin(), m_runs.end(), classOrder,
                                      [](const Run& r, int order) { return r.classOrder < order; });
    if (run == m_runs.end() || run->classOrder != classOrder) return;
    std::vector<Entry>& entries = run->entries;
    const auto at = std::lower_bound(entries.begin(), entries.end(), creationIndex,
                                     [](const Entry& e, std::uint64_t index) { return e.creationIndex < index; });
    if (at == entries.end() || at->component != c) return;
    // An emptied run stays in the list, and the next Add of that class order reuses it.
    entries.erase(at);
}

std::size_t PhaseList::size() const {
    std::size_t n = 0;
    for (const Run& run : m_runs) n += run.entries.size();
    return n;
}

}  // namespace engine
