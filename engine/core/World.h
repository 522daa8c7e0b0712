#pragma once
// World: every live object, the frame loop that calls their components, and the engine services
// (time, routines, random, registry, layers, and whatever modules the app adds). One thread.
//
// A frame, in order: systems' BeforeFrame (platform events); fixed steps of 0.02 s game time, each
// the physics-step callbacks then the systems' FixedStep; start callbacks still due; per-frame
// callbacks in class creation order, then object creation order (each phase visits only the
// components whose class overrides it); due delayed calls and routines;
// systems' Animate; after-all-updates callbacks; Render; end of frame: deferred destroys (disable
// and destroy callbacks), systems' EndOfFrame, then SceneSwitch.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/PhaseList.h"
#include "engine/base/System.h"
#include "engine/random/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();  // destroys every object (callbacks run) and clears Active() if it was this one
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running, for code that has no object to ask (static helpers). The most
    // recently made world is active until it is destroyed.
    static World* Active();

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Scheduler& scheduler() { return m_scheduler; }
    Random& random() { return m_random; }
    ComponentRegistry& registry() { return m_registry; }

    // Services: engine modules and app-provided facilities, looked up by type. Not owned.
    template <class T>
    void SetService(T* service) { m_services[std::type_index(typeid(T))] = service; }
    template <class T>
    T* Service() const {
        const auto it = m_services.find(std::type_index(typeid(T)));
        return it == m_services.end() ? nullptr : static_cast<T*>(it->second);
    }

    void AddSystem(System* system);  // not owned; must outlive the world or be removed
    // Keeps a module alive until the world ends, after every object's destroy callbacks (for
    // modules that install themselves as services and systems).
    void KeepUntilEnd(std::shared_ptr<void> module) { m_keptModules.push_back(std::move(module)); }
    void RemoveSystem(System* system);

    // Layers by name. "Default" is 0 and "UI" is 5; others are added by the game.
    int AddLayer(std::string_view name);         // its number; the same one when it exists
    int NameToLayer(std::string_view name) const;  // -1 when unknown
    std::string LayerToName(int layer) const;

    // Creates an active, empty object at the top level (or under parent), in the world at once.
    Object* CreateObject(std::string name, Transform* parent = nullptr);
    // Staged objects are built outside the world (no callbacks); Adopt puts a whole batch in:
    // creation callbacks for all its components in class order then file order, then enable
    // callbacks the same way. roots are parented under parent when given.
    std::unique_ptr<Object> NewStagedObject(std::string name);
    void Adopt(std::vector<std::unique_ptr<Object>> batch, Transform* parent = nullptr);

    // Destroys at the end of this frame (or after delay seconds of game time). The object and its
    // descendants read as absent at once. Destroying twice is harmless.
    void Destroy(Object* object, double delay = 0);
    void Destroy(Component* component, double delay = 0);
    // Marks the object's root to survive scene switches.
    void KeepAcrossScenes(Object* object);

    // Lookups skip destroyed objects. Find and FindWithTag see active objects only.
    Object* Find(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : m_objects)
            if (o->IsAlive() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : m_objects)
            if (o->IsAlive() && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    std::vector<Object*> Objects() const;  // live objects in creation order

    // One whole frame that took realDelta seconds of real time.
    void Frame(double realDelta);
    // Destroys every object not kept across scenes, now: systems' LeavingScene first, then disable
    // and destroy callbacks, memory freed. Used by the scene switch, before the next scene's
    // objects are created.
    void DestroySceneObjects();

    // Platform changes, passed to every component and system.
    void SetFocus(bool focused);
    void SetPause(bool paused);
    void Quit();
    bool quitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    // Engine-internal: the component lifecycle.
    void OnComponentAttached(Component& c);
    void OnActiveChanged(Object& root, bool nowActive);
    void OnComponentEnabledChanged(Component& c);

private:
    void DestroyUnkeptObjects();
    void RunPendingStarts();
    void MergeNewComponents();
    void MarkDestroyed(Object& o);
    void FlushDestroys();
    void FreeDead();
    void Awaken(Component& c);
    void CallEnable(Component& c);
    void CallDisable(Component& c);
    void CallDestroy(Component& c);
    template <class F>
    void ForEachRunnable(const PhaseList& phase, F&& f);

    Time m_time;
    Scheduler m_scheduler;
    Random m_random;
    ComponentRegistry m_registry;
    std::map<std::type_index, void*> m_services;
    std::vector<System*> m_systems;
    std::vector<std::shared_ptr<void>> m_keptModules;  // released last, in reverse
    std::vector<std::string> m_layers;

    std::vector<std::unique_ptr<Object>> m_objects;  // creation order
    // Those that override each per-frame phase, by (class order, creation index).
    PhaseList m_fixedUpdates;
    PhaseList m_updates;
    PhaseList m_lateUpdates;
    std::vector<Component*> m_newComponents;         // merged into the phases between phases
    std::vector<Component*> m_pendingStart;
    std::vector<Object*> m_destroyQueue;             // marked dead, callbacks due at frame end
    std::vector<Component*> m_componentDestroyQueue;
    // Everything marked dead since the last FreeDead, which frees these alone rather than
    // searching every object for them.
    std::vector<Object*> m_deadObjects;
    std::vector<Component*> m_deadComponents;
    std::uint64_t m_nextCreationIndex = 1;
    bool m_anyDead = false;
    bool m_quitRequested = false;
    bool m_quitDone = false;
};

}  // namespace engine
