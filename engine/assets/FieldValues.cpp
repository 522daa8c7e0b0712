#include "engine/assets/FieldValues.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Follows the component's visit along the recorded values: a field the file left out has no
// value, so the next value belongs to a later field and the visit passes this one by.
class FieldValueWriter final : public FieldVisitor {
public:
    FieldValueWriter(const FieldValues& values, std::span<Object* const> objects)
        : m_values(values), m_objects(objects) {}

    // The first fault, or a value the visit never reached.
    std::string Finish() {
        if (m_error.empty() && m_next < m_values.size())
            Broken(m_values[m_next].name, "the recorded value is not one of the component's fields");
        return m_error;
    }

    void Leaf(std::string_view name, bool& value) override { Take(name, value); }
    void Leaf(std::string_view name, int& value) override { Take(name, value); }
    void Leaf(std::string_view name, float& value) override { Take(name, value); }
    void Leaf(std::string_view name, double& value) override { Take(name, value); }
    void Leaf(std::string_view name, std::string& value) override { Take(name, value); }
    void Leaf(std::string_view name, glm::vec2& value) override { Take(name, value); }
    void Leaf(std::string_view name, glm::vec3& value) override { Take(name, value); }
    void Leaf(std::string_view name, glm::vec4& value) override { Take(name, value); }
    void Leaf(std::string_view name, Color& value) override { Take(name, value); }
    void Leaf(std::string_view name, Curve& value) override { Take(name, value); }

    void LeafEnum(std::string_view name, int& value, std::span<const EnumName>) override {
        if (const FieldValue* v = Next(name, FieldValue::Kind::Enum)) Read(*v, value);
    }
    void LeafAsset(std::string_view name, std::string& path, AssetKind) override {
        if (const FieldValue* v = Next(name, FieldValue::Kind::Asset)) Read(*v, path);
    }
    void LeafObject(std::string_view name, Ref<Object>& ref) override {
        const FieldValue* v = Next(name, FieldValue::Kind::Object);
        if (!v) return;
        if (v->object < 0) return ref.Reset();
        if (Object* o = ObjectAt(name, v->object)) ref = o->ref();
    }
    void LeafComponent(std::string_view name, ComponentSlot& slot) override {
        const FieldValue* v = Next(name, FieldValue::Kind::Component);
        if (!v) return;
        if (v->object < 0) return slot.Clear();
        Object* o = ObjectAt(name, v->object);
        if (o && !slot.AssignFrom(*o)) Broken(name, "the object has no " + std::string(slot.TypeName()));
    }
    void LeafEvent(std::string_view name, Event& event) override {
        const FieldValue* v = Next(name, FieldValue::Kind::Event);
        if (!v) return;
        const auto* calls = std::get_if<std::vector<FieldValue::Call>>(&v->data);
        if (!calls) return Broken(name, "the value is not a list of calls");
        std::vector<Event::Call> out;
        out.reserve(calls->size());
        for (const FieldValue::Call& c : *calls) {
            Object* o = ObjectAt(name, c.target);
            if (!o) return;
            out.push_back({o->ref(), c.component, c.method, c.argument});
        }
        event.calls() = std::move(out);
    }

    bool EnterRecord(std::string_view name) override { return Next(name, FieldValue::Kind::Record) != nullptr; }
    void ExitRecord() override { End(FieldValue::Kind::EndRecord); }
    std::optional<std::size_t> EnterArray(std::string_view name, std::size_t) override {
        const FieldValue* v = Next(name, FieldValue::Kind::Array);
        if (!v) return std::nullopt;
        return v->count;
    }
    void EnterElement(std::size_t) override {}
    void ExitElement() override {}
    void ExitArray() override { End(FieldValue::Kind::EndArray); }

private:
    // The value recorded for this field, consumed, or nullptr when the file left it out.
    const FieldValue* Next(std::string_view name, FieldValue::Kind kind) {
        if (!m_error.empty() || m_next >= m_values.size()) return nullptr;
        const FieldValue& v = m_values[m_next];
        if (v.name != name || v.kind == FieldValue::Kind::EndRecord || v.kind == FieldValue::Kind::EndArray)
            return nullptr;
        if (v.kind != kind) {
            Broken(name, "the recorded value is of another kind");
            return nullptr;
        }
        ++m_next;
        return &v;
    }

    void End(FieldValue::Kind kind) {
        if (!m_error.empty()) return;
        if (m_next >= m_values.size() || m_values[m_next].kind != kind)
            return Broken("", "the recorded values end the record or array elsewhere");
        ++m_next;
    }

    template <class T>
    void Take(std::string_view name, T& value) {
        if (const FieldValue* v = Next(name, FieldValue::Kind::Leaf)) Read(*v, value);
    }

    template <class T>
    void Read(const FieldValue& v, T& value) {
        if (const T* x = std::get_if<T>(&v.data)) value = *x;
        else Broken(v.name, "the recorded value is of another type");
    }

    Object* ObjectAt(std::string_view name, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_objects.size() || !m_objects[index]) {
            Broken(name, "object index " + std::to_string(index) + " is outside the objects built");
            return nullptr;
        }
        return m_objects[static_cast<std::size_t>(index)];
    }

    void Broken(std::string_view name, const std::string& what) {
        if (m_error.empty()) m_error = (name.empty() ? std::string("(element)") : std::string(name)) + ": " + what;
    }

    const FieldValues& m_values;
    std::span<Object* const> m_objects;
    std::size_t m_next = 0;
    std::string m_error;
};

}  // namespace

Result<void> ApplyFieldValues(Component& component, const FieldValues& values, std::span<Object* const> objects) {
    FieldValueWriter writer(values, objects);
    component.Fields(writer);
    if (std::string error = writer.Finish(); !error.empty()) return Fail(std::move(error));
    return {};
}

}  // namespace engine
