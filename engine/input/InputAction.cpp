/*
 * Answers polls on a named action by turning each binding path into a key or mouse button and
 * reading that control's state from an Input snapshot. Paths are parsed again at each poll, so an
 * override counts from the next poll on. The polls without an argument find the running world's
 * Input and pass it to those that take one, which all rest on AnyHeld.
 */
#include "engine/input/InputAction.h"

#include <cctype>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Control {
    std::string key;  // empty for a mouse button
    int button = -1;
};

// Splits at the first slash: "mouse/LEFT" gives button 0, and "Key/M" gives key "M" with its case
// kept. "Key/" is refused, so a parsed key is never empty and AnyHeld can tell keys from buttons
// by that.
std::optional<Control> ParseBinding(std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) return std::nullopt;
    const std::string device = Lower(path.substr(0, slash));
    const std::string_view rest = path.substr(slash + 1);
    if (device == "key") return Control{std::string(rest), -1};
    if (device == "mouse") {
        const std::string which = Lower(rest);
        if (which == "left") return Control{{}, 0};
        if (which == "right") return Control{{}, 1};
        if (which == "middle") return Control{{}, 2};
    }
    return std::nullopt;
}

}  // namespace

InputAction::InputAction(std::string name, std::vector<std::string> bindings)
    : m_name(std::move(name)), m_bindings(std::move(bindings)) {}

std::string_view InputAction::binding(std::size_t index) const {
    if (index >= m_bindings.size()) return {};
    // m_overrides may be shorter than m_bindings, and an empty entry lets the designer's path
    // through.
    if (index < m_overrides.size() && !m_overrides[index].empty()) return m_overrides[index];
    return m_bindings[index];
}

void InputAction::AddBinding(std::string path) { m_bindings.push_back(std::move(path)); }

void InputAction::ApplyBindingOverride(std::size_t index, std::string path) {
    if (index >= m_bindings.size()) {
        Log::Error("input action \"" + m_name + "\": no binding " + std::to_string(index) + " to override (it has " +
                   std::to_string(m_bindings.size()) + ")");
        return;
    }
    // Overriding binding 2 first makes three entries; the two empty ones before it change nothing.
    if (m_overrides.size() <= index) m_overrides.resize(index + 1);
    m_overrides[index] = std::move(path);
    if (index < m_reported.size()) m_reported[index] = false;
}

void InputAction::RemoveBindingOverride(std::size_t index) {
    // Cleared rather than erased, so later overrides keep their index.
    if (index < m_overrides.size()) m_overrides[index].clear();
    if (index < m_reported.size()) m_reported[index] = false;
}

void InputAction::RemoveAllBindingOverrides() {
    m_overrides.clear();
    m_reported.clear();
}

const Input* InputAction::RunningInput() {
    const World* world = World::Active();
    return world ? world->Service<Input>() : nullptr;
}

bool InputAction::AnyHeld(const Input& input, bool previousFrame) const {
    bool any = false;
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        const std::string_view path = binding(i);
        const auto control = ParseBinding(path);
        if (!control) {
            if (m_reported.size() <= i) m_reported.resize(i + 1, false);
            if (!m_reported[i]) {
                m_reported[i] = true;
                Log::Error("input action \"" + m_name + "\": binding " + std::to_string(i) + " \"" + std::string(path) +
                           "\" names no control (expected Key/<name>, Mouse/Left, Mouse/Right or Mouse/Middle)");
            }
            continue;
        }
        const Input::ButtonState* state = control->key.empty() ? input.Mouse(control->button) : input.Key(control->key);
        // No early exit once a held binding is found: the loop goes on so that bad bindings
        // further along are still reported.
        if (state && (previousFrame ? state->wasHeld : state->held)) any = true;
    }
    return any;
}

bool InputAction::IsPressed(const Input& input) const { return m_enabled && AnyHeld(input, false); }

bool InputAction::WasPressedThisFrame(const Input& input) const {
    return m_enabled && AnyHeld(input, false) && !AnyHeld(input, true);
}

// The bindings act as one control. If Key/M goes up in the frame Mouse/Right goes down, both
// frames count as held and neither a press nor a release is seen. Disabling a held action gives no
// release either.
bool InputAction::WasReleasedThisFrame(const Input& input) const {
    return m_enabled && !AnyHeld(input, false) && AnyHeld(input, true);
}

bool InputAction::IsPressed() const {
    const Input* input = RunningInput();
    return input && IsPressed(*input);
}

bool InputAction::WasPressedThisFrame() const {
    const Input* input = RunningInput();
    return input && WasPressedThisFrame(*input);
}

bool InputAction::WasReleasedThisFrame() const {
    const Input* input = RunningInput();
    return input && WasReleasedThisFrame(*input);
}

void InputAction::Fields(FieldVisitor& v) {
    Field(v, "name", m_name);
    Field(v, "bindings", m_bindings);
}

}  // namespace engine
