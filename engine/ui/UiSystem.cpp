/*
 * Ties the user interface to one world: a host component owns the UiSystem, publishes it and its
 * EventSystem as services, and ticks it from Update. Canvases and selectables enter and leave
 * lists of Refs through Track and Untrack, and readers get plain pointers with the dead entries
 * left out. Tick lays out, then tints, then handles events, which are told to rely on that layout.
 * BeforeFrame moves the pointer-over-UI answer to a new Input when the world gets one.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

// Owns the world's UiSystem on an object kept across scenes, and drives it from the per-frame
// callbacks so that event handlers run with this frame's time.
class UiHost final : public Component {
    QM_COMPONENT(UiHost)
public:
    explicit UiHost(World& world) : system(world) {}
    ~UiHost() override {
        // Without Bind nothing was registered. This body runs before the member system is
        // destroyed, so the world lets go of it while it is still whole.
        if (!m_world) return;
        m_world->RemoveSystem(&system);
        // A UiSystem that has since taken over the service keeps its entries.
        if (m_world->Service<UiSystem>() == &system) {
            m_world->SetService<UiSystem>(nullptr);
            m_world->SetService<EventSystem>(nullptr);
        }
    }
    void Bind(World& world) {
        m_world = &world;
        world.SetService<UiSystem>(&system);
        world.SetService<EventSystem>(&system.eventSystem());
        world.AddSystem(&system);
    }
    void Update() override { system.Tick(); }

    UiSystem system;

private:
    World* m_world = nullptr;
};

}  // namespace

namespace {

template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
    // A second Track of the same item changes nothing: it keeps its first place in the order.
    for (const Ref<T>& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, const T& item) {
    // Also drops entries whose object has died, so an item that never untracked itself goes at the
    // next removal.
    std::erase_if(list, [&item](const Ref<T>& r) { return r.Get() == &item || !r.Get(); });
}

template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Ref<T>& r : list)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}

}  // namespace

UiSystem::UiSystem(World& world) : m_world(world), m_eventSystem(world) {
    // Those enabled before the UI system was made.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) Track(*c);
    for (Selectable* s : world.FindObjectsOfType<Selectable>())
        if (s->isActiveAndEnabled()) Track(*s);
    ConnectInput();
}

void UiSystem::Track(Canvas& canvas) { Add(m_canvases, canvas); }
void UiSystem::Untrack(Canvas& canvas) { Remove(m_canvases, canvas); }
void UiSystem::Track(Selectable& selectable) { Add(m_selectables, selectable); }
void UiSystem::Untrack(Selectable& selectable) { Remove(m_selectables, selectable); }
std::vector<Canvas*> UiSystem::canvases() const { return Live(m_canvases); }
std::vector<Selectable*> UiSystem::selectables() const { return Live(m_selectables); }

Graphic* UiSystem::AsGraphic(Component& component) {
    // typeid of a reference gives the object's actual class, so one dynamic_cast answers for every
    // later component of that class and the static_cast below rests on it.
    const std::type_info* type = &typeid(component);
    auto it = m_graphicClasses.find(type);
    if (it == m_graphicClasses.end()) it = m_graphicClasses.emplace(type, dynamic_cast<Graphic*>(&component) != nullptr).first;
    return it->second ? static_cast<Graphic*>(&component) : nullptr;
}

UiSystem::~UiSystem() {
    // Only the Input we registered with, and only while it is still the world's.
    if (m_input && m_world.Service<Input>() == m_input) m_input->SetPointerOverUIResolver({});
}

void UiSystem::ConnectInput() {
    Input* input = m_world.Service<Input>();
    if (!input || input == m_input) return;
    m_input = input;
    World& world = m_world;
    input->SetPointerOverUIResolver([&world](glm::vec2 position) {
        const int ui = world.NameToLayer("UI");
        // A negative layer index answers false without a raycast.
        return ui >= 0 && IsOverUiLayer(world, position, ui);
    });
}

void UiSystem::BeforeFrame() { ConnectInput(); }

void UiSystem::Tick() {
    Canvas::ForceUpdateCanvases(m_world);
    Selectable::UpdateAllTints(m_world);  // tints move nothing: the layout above still holds
    m_eventSystem.Process(/*canvasesLaidOut=*/true);
}

UiSystem& InstallUi(World& world) {
    if (UiSystem* existing = world.Service<UiSystem>()) return *existing;
    Object* holder = world.CreateObject("UiSystem");
    holder->SetKeepAcrossScenes(true);
    auto* host = static_cast<UiHost*>(holder->AddComponent(std::make_unique<UiHost>(world)));
    // The constructor registers nothing; only after Bind does the check at the top find this
    // system.
    host->Bind(world);
    return host->system;
}

}  // namespace engine
