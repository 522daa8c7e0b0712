#pragma once
// UiSystem: the user interface's part in the frame. InstallUi makes it once per world; it lives on
// a small object "UiSystem" kept across scenes and goes with the world. Each frame, among the
// per-frame callbacks, it lays the canvases out, updates the selectables' tints and runs the
// EventSystem (the selected object's callback, then this frame's touches). It also answers
// Input::IsPointerOverUI: true when any element hit at the position is on the layer "UI"; the
// answer is registered with the world's Input as soon as there is one, and cleared when the UI
// system goes.
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/base/System.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Input;
class Selectable;
class World;

class UiSystem final : public System {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    EventSystem& eventSystem() { return m_eventSystem; }

    // The frame's work (see above); the host calls it once a frame.
    void Tick();

    void BeforeFrame() override;  // registers the pointer-over-UI answer with a new Input

    // Canvases and selectables enter this list while they are enabled, so that the frame's work
    // never searches the whole world for them. They do it themselves.
    void Track(Canvas& canvas);
    void Untrack(Canvas& canvas);
    void Track(Selectable& selectable);
    void Untrack(Selectable& selectable);
    // The live ones, in the order they were enabled.
    std::vector<Canvas*> canvases() const;
    std::vector<Selectable*> selectables() const;

    // The component as a Graphic, or nullptr. The answer is kept for each class: the walks over the
    // interface ask it of every component of every canvas each frame.
    Graphic* AsGraphic(Component& component);

private:
    void ConnectInput();

    World& m_world;
    EventSystem m_eventSystem;
    Input* m_input = nullptr;  // the Input the answer is registered with
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Ref<Selectable>> m_selectables;
    std::unordered_map<const std::type_info*, bool> m_graphicClasses;  // by the component's class
};

// Makes this world's UI system, once (a later call returns the same one): UiSystem and EventSystem
// become services and UiSystem a system.
UiSystem& InstallUi(World& world);

}  // namespace engine
