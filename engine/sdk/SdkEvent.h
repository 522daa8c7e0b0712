#pragma once
// SdkEvent: one event a platform SDK stand-in raises, with its listeners. The game subscribes a
// handler under an owner (usually its component) and removes everything of that owner when it is
// disabled or destroyed, so no event reaches a dead object. The stand-ins raise only from the
// frame's SdkEventQueue, never from inside a call the game made; tests may raise directly to drive
// a handler. A raise calls the listeners present when it began, in the order they were added.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* owner, Handler handler) {
        if (!handler) return;
        auto next = std::make_shared<std::vector<Entry>>(m_entries ? *m_entries : std::vector<Entry>{});
        next->push_back({owner, std::move(handler)});
        m_entries = std::move(next);
    }
    // Removes every listener of that owner; nothing when it has none.
    void Unsubscribe(const void* owner) {
        if (!m_entries) return;
        auto next = std::make_shared<std::vector<Entry>>(*m_entries);
        std::erase_if(*next, [&](const Entry& e) { return e.owner == owner; });
        m_entries = std::move(next);
    }
    void Raise(Args... args) const {
        const auto snapshot = m_entries;  // listeners changed by a handler count from the next raise
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    std::size_t size() const { return m_entries ? m_entries->size() : 0; }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::shared_ptr<const std::vector<Entry>> m_entries;
};

}  // namespace engine
