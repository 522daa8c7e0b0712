/*
 * Holds the world's objects and takes their components through Awake, OnEnable, Start, the
 * per-frame phases, OnDisable and OnDestroy. Objects enter through Adopt, which numbers them and
 * makes the first callbacks; their components then wait in m_newComponents and m_pendingStart
 * until Frame merges and starts them. Destroy only marks and queues: FlushDestroys makes the
 * callbacks later and FreeDead releases the memory, so Destroy itself frees nothing under a
 * running callback. Alive tokens, per-component flags and one shared creation counter tie these
 * steps together, because callbacks can re-enter them.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/log/Log.h"

namespace engine {
namespace {

World* g_active = nullptr;  // the running world; see World::Active()

bool OrderLess(const Component* a, const Component* b);

}  // namespace

// Friend access is granted to World only, so the ordering key is read through it.
struct ComponentOrder {
    static int ClassOrder(const Component& c);
    static std::uint64_t Index(const Component& c);
};

namespace {
// Class order decides first, then creation index: (2, 9) sorts before (3, 4), which sorts before
// (3, 7).
bool OrderLess(const Component* a, const Component* b) {
    const int oa = ComponentOrder::ClassOrder(*a), ob = ComponentOrder::ClassOrder(*b);
    if (oa != ob) return oa < ob;
    return ComponentOrder::Index(*a) < ComponentOrder::Index(*b);
}
}  // namespace

World::World(std::uint64_t seed) : m_scheduler(m_time), m_random(seed) {
    // The position in the list is the layer number, so the empty string holds slot 3 open and
    // keeps "Water" at 4 and "UI" at 5.
    m_layers = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    g_active = this;
}

World::~World() {
    for (const auto& o : m_objects) o->m_keep = false;
    DestroyUnkeptObjects();  // not a scene switch: systems may be gone already
    m_systems.clear();
    while (!m_keptModules.empty()) m_keptModules.pop_back();
    if (g_active == this) g_active = nullptr;
}

World* World::Active() { return g_active; }

// The order of adding is the order in which each hook visits the systems. Hooks run inside loops
// over m_systems itself, so the list must not change from within one.
void World::AddSystem(System* system) { m_systems.push_back(system); }

void World::RemoveSystem(System* system) {
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

int World::AddLayer(std::string_view name) {
    const int existing = NameToLayer(name);
    if (existing >= 0) return existing;
    // The six built-in slots grow to eight, the two new ones empty, so the first added layer
    // becomes 8 and the next 9.
    if (m_layers.size() < 8) m_layers.resize(8);  // user layers start at 8
    m_layers.emplace_back(name);
    return static_cast<int>(m_layers.size()) - 1;
}

int World::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string World::LayerToName(int layer) const {
    return layer >= 0 && static_cast<std::size_t>(layer) < m_layers.size() ? m_layers[layer] : std::string();
}

Object* World::CreateObject(std::string name, Transform* parent) {
    std::vector<std::unique_ptr<Object>> batch;
    batch.push_back(NewStagedObject(std::move(name)));
    // The pointer stays good after the move below: ownership passes to m_objects, but the object
    // itself doesn't move.
    Object* raw = batch.back().get();
    Adopt(std::move(batch), parent);
    return raw;
}

std::unique_ptr<Object> World::NewStagedObject(std::string name) {
    return std::make_unique<Object>(*this, std::move(name));
}

// Works in passes: every object is placed and numbered before any component is, and all components
// are registered before the first Awake. A callback can therefore reach any object of its batch,
// whatever their order.
void World::Adopt(std::vector<std::unique_ptr<Object>> batch, Transform* parent) {
    std::vector<Object*> objects;
    objects.reserve(batch.size());
    for (auto& o : batch) {
        Object* raw = o.get();
        if (!raw->transform().parent() && parent) raw->transform().SetParent(parent, false);
        raw->m_inWorld = true;
        // The counter only rises and objects are appended, which keeps m_objects sorted by index;
        // the binary search in FreeDead depends on it.
        raw->m_creationIndex = m_nextCreationIndex++;
        objects.push_back(raw);
        m_objects.push_back(std::move(o));
    }
    std::vector<Component*> created;
    for (Object* o : objects) {
        // Roots of the batch refresh their whole subtree; their children come later in the batch.
        const Transform* p = o->transform().parent();
        // A parent numbered below the batch's first object was in the world already. With a first
        // index of 40, an object under parent 12 is refreshed here, while one under parent 41 is
        // reached through its root.
        if (!p || p->gameObject().m_creationIndex < objects.front()->m_creationIndex) o->RefreshActiveInHierarchy();
        for (auto& c : o->m_components) {
            c->m_classOrder = m_registry.OrderOf(c->TypeName());
            c->m_creationIndex = m_nextCreationIndex++;
            c->m_phases = c->framePhases();
            m_newComponents.push_back(c.get());
            created.push_back(c.get());
        }
    }
    std::stable_sort(created.begin(), created.end(), [](const Component* a, const Component* b) {
        return ComponentOrder::ClassOrder(*a) < ComponentOrder::ClassOrder(*b);
    });
    // The batch's Awake loop ends before its OnEnable loop begins. Both test each component again
    // at its turn, since an earlier callback may have destroyed or deactivated it.
    for (Component* c : created)
        if (c->IsAlive() && c->gameObject().activeInHierarchy()) Awaken(*c);
    for (Component* c : created)
        if (c->isActiveAndEnabled()) CallEnable(*c);
}

void World::OnComponentAttached(Component& c) {
    c.m_classOrder = m_registry.OrderOf(c.TypeName());
    c.m_creationIndex = m_nextCreationIndex++;
    c.m_phases = c.framePhases();
    m_newComponents.push_back(&c);
    // Registration comes before this return: a component on an inactive object gets no callbacks
    // now, but OnActiveChanged can wake it later and the phases must know it by then.
    if (!c.m_token->alive || !c.gameObject().activeInHierarchy()) return;
    Awaken(c);
    if (c.isActiveAndEnabled()) CallEnable(c);
}

void World::Awaken(Component& c) {
    if (c.m_awoken) return;
    // Set before the call, so an Awake that leads back here, say by toggling its own object,
    // doesn't run twice.
    c.m_awoken = true;
    c.Awake();
}

void World::CallEnable(Component& c) {
    if (c.m_enabledCalled || !c.m_awoken) return;
    c.m_enabledCalled = true;
    c.OnEnable();
    // Until Start has run, each enabling queues the component again, so it can be listed twice;
    // RunPendingStarts skips the second entry through m_started.
    if (!c.m_started) m_pendingStart.push_back(&c);
}

void World::CallDisable(Component& c) {
    if (!c.m_enabledCalled) return;
    c.m_enabledCalled = false;
    c.OnDisable();
}

// A component whose Awake never ran, as on an object that was never active, gets no OnDestroy
// either.
void World::CallDestroy(Component& c) {
    // A component destroyed on its own and then with its object in the same frame is told once.
    if (!c.m_awoken || c.m_destroyCalled) return;
    c.m_destroyCalled = true;
    c.OnDestroy();
}

void World::OnActiveChanged(Object& root, bool nowActive) {
    // Gather the subtree whose state really changes, parents first.
    std::vector<Object*> changed;
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        const bool parentActive = !o->transform().parent() || o->transform().parent()->gameObject().m_activeInHierarchy;
        // The root takes the state it is given; a descendant is active only if its own flag is set
        // and its parent, already updated, is active.
        const bool now = o == &root ? nowActive : (o->m_activeSelf && parentActive);
        // An unchanged object ends the descent: when a root is switched off, a child already off
        // by itself is skipped with everything below it.
        if (now == o->m_activeInHierarchy && o != &root) continue;
        o->m_activeInHierarchy = now;
        changed.push_back(o);
        const auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    if (nowActive) {
        // The list is complete before any callback runs, since an Awake may add components to the
        // very vectors being read.
        std::vector<Component*> comps;
        for (Object* o : changed)
            for (auto& c : o->m_components) comps.push_back(c.get());
        std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
            return ComponentOrder::ClassOrder(*a) < ComponentOrder::ClassOrder(*b);
        });
        for (Component* c : comps)
            if (c->IsAlive() && c->gameObject().activeInHierarchy()) Awaken(*c);
        for (Component* c : comps)
            if (c->isActiveAndEnabled()) CallEnable(*c);
    } else {
        for (Object* o : changed)
            for (auto& c : o->m_components) {
                CallDisable(*c);
                // Deactivation also ends the component's routines; merely disabling it, in
                // OnComponentEnabledChanged, doesn't call StopAll.
                m_scheduler.StopAll(c->m_token.get());
            }
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    if (!c.gameObject().activeInHierarchy() || !c.gameObject().m_inWorld) return;
    if (c.m_enabled) {
        // During Adopt, one Awake may enable a component whose own Awake is still to come. It is
        // brought forward here, or CallEnable would refuse it.
        Awaken(c);
        CallEnable(c);
    } else {
        CallDisable(c);
    }
}

void World::Destroy(Object* object, double delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0) {
        // The object may die during the delay, so the call holds a Ref instead of the raw pointer,
        // and the guard at the top stops a null one.
        Ref<Object> ref = object->ref();
        m_scheduler.Delay(object->token(), "", delay, [this, ref] { Destroy(ref.Get()); });
        return;
    }
    if (!object->m_inWorld) return;
    // Marked at once, so a second Destroy in the same frame stops at the alive test. Just this
    // object is queued; FlushDestroys finds its descendants.
    MarkDestroyed(*object);
    m_destroyQueue.push_back(object);
}

void World::Destroy(Component* component, double delay) {
    if (!component || !component->IsAlive()) return;
    if (delay > 0) {
        Ref<Component> ref(component);
        m_scheduler.Delay(component->token(), "", delay, [this, ref] { Destroy(ref.Get()); });
        return;
    }
    component->m_token->alive = false;
    m_componentDestroyQueue.push_back(component);
    m_deadComponents.push_back(component);
}

// A child destroyed before its parent in the same frame is listed again here. That does no harm:
// FreeDead removes duplicate components and takes just the lowest index from the objects.
void World::MarkDestroyed(Object& o) {
    o.m_token->alive = false;
    m_deadObjects.push_back(&o);
    for (auto& c : o.m_components) {
        c->m_token->alive = false;
        m_deadComponents.push_back(c.get());
    }
    for (Transform* child : o.transform().children()) MarkDestroyed(child->gameObject());
}

void World::KeepAcrossScenes(Object* object) {
    // The mark goes on the root because DestroyUnkeptObjects tests roots only, sparing everything
    // below a kept one.
    if (object && object->IsAlive()) object->transform().root().gameObject().m_keep = true;
}

Object* World::Find(std::string_view name) const {
    for (const auto& o : m_objects)
        if (o->IsAlive() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : m_objects)
        if (o->IsAlive() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<Object*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& o : m_objects)
        if (o->IsAlive() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

std::vector<Object*> World::Objects() const {
    std::vector<Object*> out;
    for (const auto& o : m_objects)
        if (o->IsAlive()) out.push_back(o.get());
    return out;
}

void World::MergeNewComponents() {
    if (m_newComponents.empty()) return;
    std::vector<Component*> fresh;
    fresh.swap(m_newComponents);
    std::sort(fresh.begin(), fresh.end(), OrderLess);
    for (Component* c : fresh) {
        // A dead one would never run, and its memory may go before the phase forgets it.
        if (!c->m_token->alive || !c->m_object->m_token->alive) continue;
        if (c->m_phases.fixedUpdate) m_fixedUpdates.Add(c, c->m_classOrder, c->m_creationIndex);
        if (c->m_phases.update) m_updates.Add(c, c->m_classOrder, c->m_creationIndex);
        if (c->m_phases.lateUpdate) m_lateUpdates.Add(c, c->m_classOrder, c->m_creationIndex);
    }
}

void World::RunPendingStarts() {
    // Starts may create objects whose starts are due too; a bound keeps a runaway chain finite.
    for (int round = 0; round < 16 && !m_pendingStart.empty(); ++round) {
        std::vector<Component*> due;
        // A Start may add to m_pendingStart, so each round works on its own list. In a chain where
        // each Start creates the next object, one call runs 16 links and the rest wait for the
        // next call.
        due.swap(m_pendingStart);
        std::stable_sort(due.begin(), due.end(), OrderLess);
        for (Component* c : due) {
            // One that is inactive now is dropped but not lost: m_started stays false, so
            // CallEnable queues it again at the next enabling.
            if (c->m_started || !c->isActiveAndEnabled()) continue;
            c->m_started = true;
            c->Start();
        }
    }
}

template <class F>
void World::ForEachRunnable(const PhaseList& phase, F&& f) {
    // A phase doesn't change while we walk it: new components wait in m_newComponents.
    phase.ForEach([&](Component& c) {
        // Tested at each turn, because an earlier callback of the same phase may have disabled or
        // destroyed this one. m_started keeps phase callbacks from coming before Start.
        if (c.m_started && c.m_enabled && c.m_token->alive && c.m_object->m_activeInHierarchy) f(c);
    });
}

void World::Frame(double realDelta) {
    World* previous = g_active;
    g_active = this;

    for (System* s : m_systems) s->BeforeFrame();

    const int steps = m_time.BeginFrame(realDelta);
    for (int i = 0; i < steps; ++i) {
        MergeNewComponents();
        RunPendingStarts();
        m_time.BeginFixedStep();
        ForEachRunnable(m_fixedUpdates, [](Component& c) { c.FixedUpdate(); });
        for (System* s : m_systems) s->FixedStep(Time::kFixedDeltaTime);
        m_scheduler.AfterFixedStep();
        m_time.EndFixedStep();
    }

    MergeNewComponents();
    RunPendingStarts();
    // The first merge admits what existed before the Start callbacks, this one what they created,
    // so both can get an Update this frame. Components created during Update aren't merged until
    // the next frame and so miss this LateUpdate.
    MergeNewComponents();
    ForEachRunnable(m_updates, [](Component& c) { c.Update(); });

    m_scheduler.RunDue();

    for (System* s : m_systems) s->Animate(m_time.deltaTime());

    ForEachRunnable(m_lateUpdates, [](Component& c) { c.LateUpdate(); });

    for (System* s : m_systems) s->Render();

    FlushDestroys();
    FreeDead();
    for (System* s : m_systems) s->EndOfFrame();
    for (System* s : m_systems) s->SceneSwitch();

    g_active = previous ? previous : this;
}

void World::FlushDestroys() {
    // Callbacks may destroy more; keep going until the queues are empty.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        std::vector<Component*> comps;
        comps.swap(m_componentDestroyQueue);
        for (Component* c : comps) {
            CallDisable(*c);
            m_scheduler.StopAll(c->m_token.get());  // as its object's destroy would, below
            CallDestroy(*c);
            m_anyDead = true;
        }
        std::vector<Object*> objects;
        objects.swap(m_destroyQueue);
        for (Object* root : objects) {
            if (root->m_destroyQueued) continue;
            // Children before parents, the last created first.
            std::vector<Object*> subtree;
            std::vector<Object*> stack{root};
            // For a root R with children A and B, where A has a child C, the walk gives R, B, A,
            // C; read backwards that is C, A, B, R.
            while (!stack.empty()) {
                Object* o = stack.back();
                stack.pop_back();
                subtree.push_back(o);
                for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
            }
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
                Object* o = *it;
                if (o->m_destroyQueued) continue;
                o->m_destroyQueued = true;
                for (auto& c : o->m_components) {
                    CallDisable(*c);
                    // Routines end now, before the destroy callbacks and the freeing of the memory
                    // they may point at.
                    m_scheduler.StopAll(c->m_token.get());
                }
                for (auto& c : o->m_components) CallDestroy(*c);
                for (System* s : m_systems) s->ObjectDestroyed(*o);
            }
            // Without this, a living parent would keep a pointer to a freed child.
            root->transform().Detach();
            m_anyDead = true;
        }
    }
}

void World::FreeDead() {
    if (!m_anyDead) return;
    m_anyDead = false;
    // Taken first: whatever dies while the scheduler drops the dead's calls (their captures'
    // destructors may destroy more) has had no callbacks yet and waits for the next frame.
    std::vector<Component*> deadComponents;
    deadComponents.swap(m_deadComponents);
    std::vector<Object*> deadObjects;
    deadObjects.swap(m_deadObjects);
    // Left to the scheduler's next pass, the delayed calls of the dead would lose their captures,
    // and any routine still held its locals, on freed memory.
    m_scheduler.DropDead();
    // A component destroyed on its own and then with its object is listed twice.
    std::sort(deadComponents.begin(), deadComponents.end());
    deadComponents.erase(std::unique(deadComponents.begin(), deadComponents.end()), deadComponents.end());

    for (Component* c : deadComponents) {
        // Has to happen while the components still exist: the phase lists hold raw pointers,
        // looked up by the same key that MergeNewComponents added them with.
        if (c->m_phases.fixedUpdate) m_fixedUpdates.Remove(c, c->m_classOrder, c->m_creationIndex);
        if (c->m_phases.update) m_updates.Remove(c, c->m_classOrder, c->m_creationIndex);
        if (c->m_phases.lateUpdate) m_lateUpdates.Remove(c, c->m_classOrder, c->m_creationIndex);
    }
    auto deadComponent = [](const Component* c) { return !c->m_token->alive || !c->m_object->m_token->alive; };
    // Tested by token, not against the list above, so components that died during DropDead leave
    // these two lists as well.
    std::erase_if(m_newComponents, deadComponent);
    std::erase_if(m_pendingStart, deadComponent);
    // Components destroyed on their own leave their living objects (the others go with theirs).
    for (Component* c : deadComponents) {
        Object& o = *c->m_object;
        if (!o.m_token->alive) continue;
        auto& comps = o.m_components;
        const auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
        if (it == comps.end()) continue;
        comps.erase(it);
        ++o.m_componentsVersion;
    }
    if (deadObjects.empty()) return;
    // Objects sit in creation order: only the part from the earliest dead one on is walked.
    // Children are freed with the same pass as their dead parents; nothing points at them after.
    std::uint64_t earliest = deadObjects.front()->m_creationIndex;
    for (const Object* o : deadObjects) earliest = std::min(earliest, o->m_creationIndex);
    const auto from = std::lower_bound(m_objects.begin(), m_objects.end(), earliest,
                                       [](const auto& o, std::uint64_t index) { return o->m_creationIndex < index; });
    // Both tests matter: an object that died during DropDead has a dead token but no callbacks
    // yet, and the unset m_destroyQueued keeps it for a later pass.
    m_objects.erase(std::remove_if(from, m_objects.end(),
                                   [](const auto& o) { return !o->m_token->alive && o->m_destroyQueued; }),
                    m_objects.end());
}

void World::DestroySceneObjects() {
    for (System* s : m_systems) s->LeavingScene();
    DestroyUnkeptObjects();
}

// Only roots without a keep mark are queued; their descendants die through MarkDestroyed. No
// callback runs inside the loop, so m_objects can't change under it.
void World::DestroyUnkeptObjects() {
    for (const auto& o : m_objects)
        if (o->IsAlive() && !o->transform().parent() && !o->m_keep) {
            MarkDestroyed(*o);
            m_destroyQueue.push_back(o.get());
        }
    FlushDestroys();
    FreeDead();
}

// Reaches live components that have had their Awake, even disabled ones. The alive test comes at
// each turn since an earlier callback may have destroyed the component.
void World::SetFocus(bool focused) {
    for (const auto& o : Objects())
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {  // callbacks may add components
            Component* c = o->m_components[i].get();
            if (c->IsAlive() && c->m_awoken) c->OnApplicationFocus(focused);
        }
    for (System* s : m_systems) s->Focus(focused);
}

void World::SetPause(bool paused) {
    for (const auto& o : Objects())
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {  // callbacks may add components
            Component* c = o->m_components[i].get();
            if (c->IsAlive() && c->m_awoken) c->OnApplicationPause(paused);
        }
    for (System* s : m_systems) s->Pause(paused);
}

void World::Quit() {
    if (m_quitDone) return;
    // Set first, so a Quit called from one of the callbacks returns at once.
    m_quitDone = true;
    for (const auto& o : Objects())
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {  // callbacks may add components
            Component* c = o->m_components[i].get();
            if (c->IsAlive() && c->m_awoken) c->OnApplicationQuit();
        }
    for (System* s : m_systems) s->Quit();
}

int ComponentOrder::ClassOrder(const Component& c) { return c.m_classOrder; }
std::uint64_t ComponentOrder::Index(const Component& c) { return c.m_creationIndex; }

}  // namespace engine
