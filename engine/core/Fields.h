#pragma once
// Designer-set fields and named methods. Every component declares its fields once, in
// Fields(FieldVisitor&), and its callable methods once, in Methods(MethodVisitor&); the one
// declaration serves asset loading, delayed calls by name, animation events and button wiring.
//
//   void Fields(engine::FieldVisitor& v) override {
//       engine::Field(v, "delay", delay);
//       engine::Field(v, "sceneName", sceneName);
//   }
//   void Methods(engine::MethodVisitor& m) override {
//       m.Method("LoadScene", [this] { LoadScene(); });
//       m.Method("AddCoins", [this](int amount) { AddCoins(amount); });
//   }
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/Values.h"

namespace engine {

class Object;
class Component;
class Event;

// The inclusive range a designer's number must lie in (a count or health is never negative, and
// some have a largest value the game can use). A loader refuses a value outside it.
struct FieldRange {
    double min;
    double max;
};

// What kind of asset a reference names; it decides the file extension searched for.
enum class AssetKind { Prefab, Scene, Sprite, AudioClip, Controller, Any };

// A reference to an asset by path ("Levels/Level 3"). Empty path: none.
template <AssetKind K>
struct AssetRef {
    static constexpr AssetKind kind = K;
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};
using PrefabRef = AssetRef<AssetKind::Prefab>;
using SpriteRef = AssetRef<AssetKind::Sprite>;
using AudioClipRef = AssetRef<AssetKind::AudioClip>;
using ControllerRef = AssetRef<AssetKind::Controller>;

// How a visitor fills a component reference without knowing its C++ type.
class ComponentSlot {
public:
    virtual ~ComponentSlot() = default;
    virtual std::string_view TypeName() const = 0;
    // Looks for a component of the slot's type on the object; false when there is none.
    virtual bool AssignFrom(Object& object) = 0;
    virtual void Clear() = 0;
    virtual Component* Current() const = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Leaves. An empty name means the node the visitor stands on (an array element).
    virtual void Leaf(std::string_view name, bool& value) = 0;
    virtual void Leaf(std::string_view name, int& value) = 0;
    virtual void Leaf(std::string_view name, float& value) = 0;
    virtual void Leaf(std::string_view name, double& value) = 0;
    virtual void Leaf(std::string_view name, std::string& value) = 0;
    virtual void Leaf(std::string_view name, glm::vec2& value) = 0;
    virtual void Leaf(std::string_view name, glm::vec3& value) = 0;
    virtual void Leaf(std::string_view name, glm::vec4& value) = 0;
    virtual void Leaf(std::string_view name, Color& value) = 0;
    virtual void Leaf(std::string_view name, Curve& value) = 0;
    virtual void LeafEnum(std::string_view name, int& value, std::span<const EnumName> names) = 0;
    virtual void LeafAsset(std::string_view name, std::string& path, AssetKind kind) = 0;
    virtual void LeafObject(std::string_view name, Ref<Object>& ref) = 0;
    virtual void LeafComponent(std::string_view name, ComponentSlot& slot) = 0;
    virtual void LeafEvent(std::string_view name, Event& event) = 0;
    // Numbers with a declared range: visitors that only copy values need not check it.
    virtual void LeafBounded(std::string_view name, int& value, FieldRange) { Leaf(name, value); }
    virtual void LeafBounded(std::string_view name, float& value, FieldRange) { Leaf(name, value); }

    // Structure. Enter* return false when the node is absent: the visit skips it.
    virtual bool EnterRecord(std::string_view name) = 0;
    virtual void ExitRecord() = 0;
    // Returns the element count to resize to, or nothing when absent.
    virtual std::optional<std::size_t> EnterArray(std::string_view name, std::size_t currentSize) = 0;
    virtual void EnterElement(std::size_t index) = 0;
    virtual void ExitElement() = 0;
    virtual void ExitArray() = 0;
};

// Records (plain structs with their own Fields(v)) nest inside fields.
template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) { t.Fields(v); } && !std::derived_from<T, Component>;

template <class T>
struct IsAssetRef : std::false_type {};
template <AssetKind K>
struct IsAssetRef<AssetRef<K>> : std::true_type {};

template <class T>
class TypedComponentSlot final : public ComponentSlot {
public:
    explicit TypedComponentSlot(Ref<T>& ref) : m_ref(ref) {}
    std::string_view TypeName() const override { return T::kTypeName; }
    bool AssignFrom(Object& object) override;  // defined in Object.h, which knows Object
    void Clear() override { m_ref.Reset(); }
    Component* Current() const override { return m_ref.Get(); }

private:
    Ref<T>& m_ref;
};

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value);

namespace detail {
template <class T>
void FieldSequence(FieldVisitor& v, std::string_view name, T& seq, bool resizable) {
    const auto size = v.EnterArray(name, seq.size());
    if (!size) return;
    if constexpr (requires { seq.resize(std::size_t{}); }) {
        if (resizable) seq.resize(*size);
    }
    const std::size_t n = std::min(*size, seq.size());
    for (std::size_t i = 0; i < n; ++i) {
        v.EnterElement(i);
        Field(v, std::string_view{}, seq[i]);
        v.ExitElement();
    }
    v.ExitArray();
}
}  // namespace detail

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                  std::is_same_v<T, glm::vec4> || std::is_same_v<T, Color> || std::is_same_v<T, Curve>) {
        v.Leaf(name, value);
    } else if constexpr (NamedEnum<T>) {
        int raw = static_cast<int>(value);
        v.LeafEnum(name, raw, EnumNames<T>());
        value = static_cast<T>(raw);
    } else if constexpr (IsAssetRef<T>::value) {
        v.LeafAsset(name, value.path, T::kind);
    } else if constexpr (std::is_same_v<T, Ref<Object>>) {
        v.LeafObject(name, value);
    } else if constexpr (std::is_same_v<T, Event>) {
        v.LeafEvent(name, value);
    } else if constexpr (requires { typename T::element_type; } && !FieldRecord<T>) {
        static_assert(sizeof(T) == 0, "unsupported field type");
    } else if constexpr (requires { value.Get(); value.Reset(); T::target_type::kTypeName; }) {
        TypedComponentSlot<typename T::target_type> slot(value);
        v.LeafComponent(name, slot);
    } else if constexpr (FieldRecord<T>) {
        if (v.EnterRecord(name)) {
            value.Fields(v);
            v.ExitRecord();
        }
    } else if constexpr (requires { value.push_back(value[0]); value.size(); }) {
        detail::FieldSequence(v, name, value, true);
    } else if constexpr (requires { std::tuple_size<T>::value; value[0]; }) {
        detail::FieldSequence(v, name, value, false);
    } else {
        static_assert(sizeof(T) == 0, "unsupported field type");
    }
}

// A number field that must lie within bounds: Field(v, "bossHealth", bossHealth, {0, kMaxHealth}).
template <class T>
    requires std::is_same_v<T, int> || std::is_same_v<T, float>
void Field(FieldVisitor& v, std::string_view name, T& value, FieldRange bounds) {
    v.LeafBounded(name, value, bounds);
}

// An argument given with a call by name: none, or one value.
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

// Finds one method by name and calls it, or lists every name. Lambdas taking no argument, or one
// bool, int, float, double or text argument, are accepted; a call whose argument doesn't fit
// the lambda is refused (Called() stays false and Mismatch() tells).
class MethodVisitor {
public:
    static MethodVisitor Caller(std::string_view name, const Argument& arg) { return MethodVisitor(name, &arg); }
    static MethodVisitor Lister() { return MethodVisitor({}, nullptr); }

    template <class F>
    void Method(std::string_view name, F&& f) {
        if (!m_arg) {
            m_names.emplace_back(name);
            return;
        }
        if (m_called || name != m_name) return;
        m_found = true;
        if constexpr (std::is_invocable_v<F>) {
            f();
            m_called = true;
        } else if constexpr (std::is_invocable_v<F, std::string>) {
            if (const auto* s = std::get_if<std::string>(m_arg)) {
                f(*s);
                m_called = true;
            }
        } else if constexpr (std::is_invocable_v<F, bool> || std::is_invocable_v<F, int> ||
                             std::is_invocable_v<F, float>) {
            CallNumeric(f);
        }
    }

    bool Found() const { return m_found; }
    bool Called() const { return m_called; }
    bool Mismatch() const { return m_found && !m_called; }
    const std::vector<std::string>& Names() const { return m_names; }

private:
    MethodVisitor(std::string_view name, const Argument* arg) : m_name(name), m_arg(arg) {}

    template <class F>
    void CallNumeric(F& f) {
        double x = 0;
        if (const auto* i = std::get_if<int>(m_arg)) x = *i;
        else if (const auto* fl = std::get_if<float>(m_arg)) x = *fl;
        else if (const auto* b = std::get_if<bool>(m_arg)) x = *b ? 1 : 0;
        else if (std::holds_alternative<std::monostate>(*m_arg)) x = 0;  // a designer left it unset
        else return;
        InvokeAs(f, x);
        m_called = true;
    }

    template <class F>
    static void InvokeAs(F& f, double x) {
        using Traits = decltype(&std::remove_reference_t<F>::operator());
        InvokeWith(f, x, static_cast<Traits>(nullptr));
    }
    template <class F, class C, class R, class A>
    static void InvokeWith(F& f, double x, R (C::*)(A) const) {
        f(static_cast<std::decay_t<A>>(x));
    }
    template <class F, class C, class R, class A>
    static void InvokeWith(F& f, double x, R (C::*)(A)) {
        f(static_cast<std::decay_t<A>>(x));
    }

    std::string_view m_name;
    const Argument* m_arg;
    bool m_found = false;
    bool m_called = false;
    std::vector<std::string> m_names;
};

}  // namespace engine
