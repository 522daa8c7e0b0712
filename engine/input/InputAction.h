#pragma once
// InputAction: a named input binding that code polls every frame (pressed, pressed this frame,
// released this frame, value), with bindings a designer sets and the player can override. It reads
// the Input service of the running world, or the one it is given; with none it reads as idle.
//
// A binding names one control: "Key/<name>" (a key by the front end's name, any case) or
// "Mouse/Left", "Mouse/Right", "Mouse/Middle". Designer-set as a record:
//   "magnetButtonInput": {"name": "Magnet", "bindings": ["Key/M", "Mouse/Right"]}
// A binding that names no control never actuates; it is reported once (again after a rebinding),
// with the action's name.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Input;

class InputAction {
public:
    InputAction() = default;
    InputAction(std::string name, std::vector<std::string> bindings);

    const std::string& name() const { return m_name; }

    // Bindings: the designer's path, or the override when one is applied.
    std::size_t bindingCount() const { return m_bindings.size(); }
    std::string_view binding(std::size_t index) const;  // "" when out of range
    void AddBinding(std::string path);
    // Rebinding: replaces what binding `index` reads until the override is removed. Out of range:
    // an error line, nothing changes.
    void ApplyBindingOverride(std::size_t index, std::string path);
    void RemoveBindingOverride(std::size_t index);
    void RemoveAllBindingOverrides();

    // A disabled action reads as idle. Actions start enabled.
    bool enabled() const { return m_enabled; }
    void Enable() { m_enabled = true; }
    void Disable() { m_enabled = false; }

    // Pressed: some binding is held this frame. Pressed this frame: pressed now and not at the
    // previous frame (another binding already held keeps it from triggering again). Value: 1 while
    // pressed, else 0.
    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool triggered() const { return WasPressedThisFrame(); }
    float ReadValue() const { return IsPressed() ? 1.0f : 0.0f; }

    bool IsPressed(const Input& input) const;
    bool WasPressedThisFrame(const Input& input) const;
    bool WasReleasedThisFrame(const Input& input) const;

    void Fields(FieldVisitor& v);

private:
    // Whether some binding is held, this frame or at the previous one.
    bool AnyHeld(const Input& input, bool previousFrame) const;
    static const Input* RunningInput();

    std::string m_name;
    std::vector<std::string> m_bindings;   // as the designer set them
    std::vector<std::string> m_overrides;  // by binding index; empty: none
    bool m_enabled = true;
    mutable std::vector<bool> m_reported;  // by binding index: named no control, and was logged
};

}  // namespace engine
