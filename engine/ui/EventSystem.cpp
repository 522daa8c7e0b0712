/*
 * Turns each frame's touches into enter, exit, down, up and click calls on the objects under the
 * fingers. Process first serves the selected object, then takes the touches one by one: it finds
 * the topmost element, and passes it through Press, Release or ExitAndEnter, which update that
 * finger's entry in m_pointers. Handlers are called through Send, which raises m_handlerRan so
 * that the next touch is tested against freshly collected targets. Objects are kept between frames
 * as Refs, and a destroyed one then reads as null.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Asks the same question as Execute without calling anything, so a click's receiver can be found
// before it is decided whether to send the click.
template <class Handler>
bool Answers(const Object& o) {
    for (const auto& c : o.components())
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// Calls every active and enabled handler on target; true when there was one.
template <class Handler, class Call>
bool Execute(Object* target, Call&& call) {
    if (!target || !target->IsAlive()) return false;
    // Handlers may add or destroy components: take the list first, and skip the destroyed.
    std::vector<Component*> list;
    for (const auto& c : target->components())
        if (dynamic_cast<Handler*>(c.get())) list.push_back(c.get());
    bool any = false;
    for (Component* c : list) {
        // Checked again just before each call, because an earlier handler in this loop may have
        // destroyed or disabled this component. One added during the loop is not in the list and
        // misses this event.
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<Handler*>(c));
        any = true;
    }
    return any;
}

// The nearest object at or above start with a handler.
template <class Handler>
Object* HandlerAbove(Object* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (Answers<Handler>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// A disabled Selectable is passed over, and the walk goes on to its parents.
Object* SelectableAbove(Object* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (const Selectable* s = t->gameObject().GetComponent<Selectable>(); s && s->isActiveAndEnabled())
            return &t->gameObject();
    return nullptr;
}

Object* CommonAncestor(Object* a, Object* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent())
        if (b->transform().IsChildOf(*t)) return &t->gameObject();
    return nullptr;
}

// Also sweeps out entries whose object has been destroyed, so they don't pile up in the list.
void Forget(std::vector<Ref<Object>>& list, const Object* o) {
    std::erase_if(list, [o](const Ref<Object>& r) { return r.Get() == o || !r.Get(); });
}

}  // namespace

EventSystem* EventSystem::current() {
    World* w = World::Active();
    return w ? w->Service<EventSystem>() : nullptr;
}

void EventSystem::SetSelectedGameObject(Object* selected) { m_selected = selected ? Ref<Object>(selected) : Ref<Object>(); }

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPosition) const {
    return RaycastUi(m_world, screenPosition);
}

// The result points into the map, so it holds only until the finger's entry is erased, on release
// or when a new contact reuses the id.
const PointerEventData* EventSystem::FindPointer(int pointerId) const {
    const auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

template <class Handler, class Call>
bool EventSystem::Send(Object* target, Call&& call) {
    const bool any = Execute<Handler>(target, std::forward<Call>(call));
    if (any) m_handlerRan = true;
    return any;
}

void EventSystem::Process(bool canvasesLaidOut) {
    m_handlerRan = false;
    // Comes before the Input check, so the selected object gets its callback even in a world
    // without input.
    if (Object* selected = m_selected.Get()) {
        BaseEventData data{this};
        Send<IUpdateSelectedHandler>(selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
    const Input* input = m_world.Service<Input>();
    if (!input) return;
    // A copy: handlers may open or close things, but the frame's touches stay what they were.
    const std::vector<Touch> touches(input->touches().begin(), input->touches().end());
    UiRaycastTargets targets;
    bool collected = false;
    for (const Touch& touch : touches) {
        const bool began = touch.phase == TouchPhase::Began;
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Erasing first makes the lookup below build a default entry, so no press or hover state
        // carries over from the earlier contact.
        if (began) m_pointers.erase(touch.fingerId);  // a finger id reused by a new contact
        PointerEventData& p = m_pointers[touch.fingerId];
        p.eventSystem = this;
        p.pointerId = touch.fingerId;
        p.position = touch.position;
        p.delta = touch.deltaPosition;
        // With two fingers down and no handler run, both use one collection. If the first finger's
        // down handler runs, the second collects again, and passes false for the layout because
        // that handler may have moved things. A selected object's handler that ran above has the
        // same effect on the first touch.
        if (!collected || m_handlerRan) {
            targets.Collect(m_world, canvasesLaidOut && !m_handlerRan);
            collected = true;
            canvasesLaidOut = false;
            m_handlerRan = false;
        }
        p.pointerCurrentRaycast = targets.Topmost(touch.position);
        Object* over = p.pointerCurrentRaycast.gameObject.Get();
        if (began) Press(p, over);
        if (ended) {
            Release(p);
            // Erased only after Release returns, since p refers to this entry.
            m_pointers.erase(touch.fingerId);
        } else {
            // For a touch that just began, Press has already entered over, so this returns early
            // while pointerEnter still resolves to it.
            ExitAndEnter(p, over);
        }
    }
}

void EventSystem::Press(PointerEventData& p, Object* over) {
    p.eligibleForClick = true;
    p.delta = glm::vec2(0.0f);
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // Pressing a child of the selected Selectable keeps the selection, since the walk up finds the
    // same object. Nothing here selects the pressed object; the press only clears.
    if (SelectableAbove(over) != m_selected.Get()) SetSelectedGameObject(nullptr);
    ExitAndEnter(p, over);
    // The down climbs from the touched element and stops at the first object where a handler ran:
    // a press on a plain label inside a button reaches the button. If none ran, the nearest click
    // handler is recorded and gets no down call.
    Object* pressed = nullptr;
    for (Transform* t = over ? &over->transform() : nullptr; t && !pressed; t = t->parent())
        if (Send<IPointerDownHandler>(&t->gameObject(), [&](IPointerDownHandler& h) { h.OnPointerDown(p); }))
            pressed = &t->gameObject();
    if (!pressed) pressed = HandlerAbove<IPointerClickHandler>(over);
    // Set after the down handlers have run, so inside OnPointerDown both press fields are still
    // empty.
    p.pointerPress = pressed ? Ref<Object>(pressed) : Ref<Object>();
    p.rawPointerPress = over ? Ref<Object>(over) : Ref<Object>();
}

void EventSystem::Release(PointerEventData& p) {
    Object* pressed = p.pointerPress.Get();
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The up handler may have destroyed it or what is under the finger.
    pressed = p.pointerPress.Get();
    // The click needs the nearest click handler under the finger now to be the very object
    // recorded at the press. An object that took the down but has no click handler therefore gets
    // no click, and neither does a parent that has one.
    if (pressed && p.eligibleForClick && HandlerAbove<IPointerClickHandler>(p.pointerCurrentRaycast.gameObject.Get()) == pressed)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    // Cleared before the exits below, so an exit handler called by the lift sees no press in
    // progress.
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    ExitAndEnter(p, nullptr);  // a lifted finger is over nothing
}

void EventSystem::ExitAndEnter(PointerEventData& p, Object* over) {
    Object* entered = p.pointerEnter.Get();
    // The list is emptied before any handler runs, and the loop works on its own copy. When a new
    // element follows, control goes on with entered null, so the element's whole chain up to the
    // root is entered.
    if (!over || !entered) {
        // Leaving everything, or coming from nothing (or from a destroyed object): clear the rest.
        const std::vector<Ref<Object>> hovered = std::exchange(p.hovered, {});
        for (const Ref<Object>& h : hovered)
            Send<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        if (!over) {
            p.pointerEnter.Reset();
            return;
        }
    }
    if (entered == over) return;
    // Moving between two buttons on one panel exits the first and enters the second, while the
    // panel and its parents hear nothing. Without a common ancestor both chains run up to their
    // roots.
    Object* common = CommonAncestor(entered, over);
    // Exit from the old element up to (not including) the common ancestor, enter the new one's
    // chain up to the same point.
    for (Transform* t = entered ? &entered->transform() : nullptr; t; t = t->parent()) {
        if (common && &common->transform() == t) break;
        Send<IPointerExitHandler>(&t->gameObject(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        Forget(p.hovered, &t->gameObject());
    }
    // Changed between the two loops: exit handlers still see the old element here, enter handlers
    // the new one.
    p.pointerEnter = Ref<Object>(over);
    for (Transform* t = &over->transform(); t; t = t->parent()) {
        if (common && &common->transform() == t) break;
        Send<IPointerEnterHandler>(&t->gameObject(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
        // Recorded whether or not a handler answered, so the list covers the full chain under the
        // finger, child before parent.
        p.hovered.push_back(Ref<Object>(&t->gameObject()));
    }
}

}  // namespace engine
