#pragma once
// PhaseList: the components that take part in one per-frame phase, in class order and then in
// creation order. Kept in one run per class: a component joins at the end of its run (it is the
// latest created of its class) and leaves by a halving search of that run, so neither walks the
// whole phase, however many objects the world holds.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class PhaseList {
public:
    void Add(Component* c, int classOrder, std::uint64_t creationIndex);
    // Nothing when it isn't a member.
    void Remove(const Component* c, int classOrder, std::uint64_t creationIndex);
    std::size_t size() const;

    // Calls f on every member in order. Members join and leave between phases; should f make one
    // leave all the same, the walk reads no stale slot (by index, each bound read anew).
    template <class F>
    void ForEach(F&& f) const {
        for (std::size_t r = 0; r < m_runs.size(); ++r)
            for (std::size_t i = 0; i < m_runs[r].entries.size(); ++i) f(*m_runs[r].entries[i].component);
    }

private:
    struct Entry {
        Component* component;
        std::uint64_t creationIndex;
    };
    struct Run {
        int classOrder;
        std::vector<Entry> entries;  // by creation index
    };
    std::vector<Run> m_runs;  // by class order
};

}  // namespace engine
