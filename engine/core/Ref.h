#pragma once
// Ref<T>: a weak handle to an Object or Component. It reads as absent (Get() == nullptr) from the
// moment its target is destroyed, though the memory lives to the end of that frame. A default Ref
// is null. Resolve on every use; never keep the raw pointer past the current call.
#include <memory>

#include "engine/base/Lifetime.h"

namespace engine {

template <class T>
class Ref {
public:
    using target_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<const LiveToken> token) : m_target(target), m_token(std::move(token)) {}
    // From a live object or component (anything with token()).
    Ref(T* target) : m_target(target), m_token(target ? target->token() : nullptr) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_target(other.Unchecked()), m_token(other.Token()) {}

    T* Get() const { return IsAlive(m_token) ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was set, even if its target is gone since.
    bool WasSet() const { return m_token != nullptr; }
    void Reset() { *this = Ref(); }

    T* Unchecked() const { return m_target; }
    const std::shared_ptr<const LiveToken>& Token() const { return m_token; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_target = nullptr;
    std::shared_ptr<const LiveToken> m_token;
};

}  // namespace engine
