#pragma once
// AdEvent: a process-wide list of handlers, the ad layer's static events. A handler is known by
// its owner and a name, so one owner can remove exactly what it added. Raising calls the handlers
// present when the raise began, in the order they were added; changes made during a raise count
// from the next one. Adding and removing swap the whole list atomically, retried until the swap
// holds, so updates from several threads are never lost. A handler whose owner is a component is
// skipped once that component is destroyed, even if it never removed itself.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace game {

template <class... Args>
class AdEventList {
public:
    using Handler = std::function<void(Args...)>;

    AdEventList() = default;
    AdEventList(const AdEventList&) = delete;
    AdEventList& operator=(const AdEventList&) = delete;

    // `name` is the handler's method name, a literal that is never freed.
    template <class Owner>
    void Add(const Owner* owner, std::string_view name, Handler handler) {
        Entry entry{static_cast<const void*>(owner), name, std::move(handler), nullptr};
        if constexpr (std::is_base_of_v<engine::Component, Owner>)
            if (owner) entry.ownerToken = owner->token();
        Update([&](List& list) { list.push_back(entry); return true; });
    }

    // Removes the last handler added with this owner and name; nothing when there is none.
    template <class Owner>
    void Remove(const Owner* owner, std::string_view name) {
        const void* key = static_cast<const void*>(owner);
        Update([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (it->owner == key && it->name == name) {
                    list.erase(std::next(it).base());
                    return true;
                }
            return false;
        });
    }

    void Raise(Args... args) const {
        const auto snapshot = m_entries.load();  // handlers may add or remove while this raise runs
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (e.ownerToken && !e.ownerToken->alive) continue;
            e.handler(args...);
        }
    }

    std::size_t size() const {
        const auto list = m_entries.load();
        return list ? list->size() : 0;
    }
    bool empty() const { return size() == 0; }
    void Clear() { m_entries.store(nullptr); }

private:
    struct Entry {
        const void* owner;
        std::string_view name;
        Handler handler;
        std::shared_ptr<const engine::LiveToken> ownerToken;  // null: the owner is not a component
    };
    using List = std::vector<Entry>;

    // change edits a copy of the list and says whether it changed anything.
    template <class Change>
    void Update(Change&& change) {
        auto current = m_entries.load();
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            if (!change(*next)) return;
            std::shared_ptr<const List> replacement = std::move(next);
            if (m_entries.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> m_entries;
};

using AdEvent = AdEventList<>;

}  // namespace game
