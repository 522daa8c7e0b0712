/*
 * Turns queued platform events into a per-frame snapshot of touches, mouse buttons and keys, and
 * calls finger handlers from it. BeforeFrame ages the old snapshot, applies the events,
 * dispatches, then compacts the handler lists; the query methods read the same snapshot until the
 * next frame. A button, key or finger contact begins or ends at most once a frame, and events that
 * would change it again wait in m_carried, so a quick tap is seen both down and up. The Input
 * lives inside a component on a kept object, which registers it with the world and withdraws it
 * when destroyed.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // A plain char may be negative, which tolower doesn't accept apart from EOF; hence the cast to
    // unsigned.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The control an event changes, for the once-a-frame rule; empty for mouse moves, which only move.
std::string ControlOf(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::FingerDown:
    case K::FingerMove:
    case K::FingerUp:
    case K::FingerCancel: return "finger " + std::to_string(e.id);
    case K::MouseDown:
    case K::MouseUp: return "mouse " + std::to_string(e.id);
    case K::KeyDown:
    case K::KeyUp: return "key " + Lower(e.key);
    case K::MouseMove: return {};
    }
    return {};
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// Owns the world's Input on an object kept across scenes, so the service goes with the world.
class InputHost final : public Component {
    QM_COMPONENT(InputHost)
public:
    ~InputHost() override {
        if (!m_world) return;
        m_world->RemoveSystem(&input);
        // The services are cleared only while they still point here; another Input set since then
        // stays.
        if (m_world->Service<Input>() == &input) {
            m_world->SetService<Input>(nullptr);
            m_world->SetService<InputQueue>(nullptr);
        }
    }
    // The world gets pointers into this component, so they hold only as long as it lives; the
    // destructor takes them back.
    void Bind(World& world) {
        m_world = &world;
        world.SetService<Input>(&input);
        world.SetService<InputQueue>(&input.queue());
        world.AddSystem(&input);
    }

    Input input;

private:
    World* m_world = nullptr;
};

}  // namespace

Touch Input::GetTouch(int index) const {
    // A bad index gives a canceled touch instead of reading past the list, so a caller that tests
    // the phase sees a finished contact.
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touchCount()) + " touches this frame)");
        Touch none;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return m_touches[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : m_touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Input::ButtonState* Input::Mouse(int button) const {
    if (button < 0 || button >= kMouseButtons) return nullptr;
    return &m_mouse[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButton(int button) const {
    const ButtonState* b = Mouse(button);
    return b && b->held;
}
// Compares this frame with the last: for a button pressed in frame 10 and released in frame 12,
// this is true in 10, GetMouseButton in 10 and 11, and GetMouseButtonUp in 12.
bool Input::GetMouseButtonDown(int button) const {
    const ButtonState* b = Mouse(button);
    return b && b->held && !b->wasHeld;
}
bool Input::GetMouseButtonUp(int button) const {
    const ButtonState* b = Mouse(button);
    return b && !b->held && b->wasHeld;
}

const Input::ButtonState* Input::Key(std::string_view name) const {
    // A key missing from the map counts as released. Names are looked up in lower case, as
    // ApplyQueued stores them.
    const auto it = m_keys.find(Lower(name));
    return it == m_keys.end() ? nullptr : &it->second;
}

bool Input::GetKey(std::string_view name) const {
    const ButtonState* k = Key(name);
    return k && k->held;
}
bool Input::GetKeyDown(std::string_view name) const {
    const ButtonState* k = Key(name);
    return k && k->held && !k->wasHeld;
}
bool Input::GetKeyUp(std::string_view name) const {
    const ButtonState* k = Key(name);
    return k && !k->held && k->wasHeld;
}

Input::HandlerId Input::Subscribe(std::vector<Handler>& list, FingerHandler handler, const Component* owner) {
    Handler h;
    h.id = m_nextHandler++;
    h.call = std::move(handler);
    // With an owner, the handler lapses when that component dies; without one it stays until
    // Unsubscribe.
    if (owner) {
        h.owner = owner->token();
        h.tied = true;
    }
    list.push_back(std::move(h));
    return list.back().id;
}

Input::HandlerId Input::OnFingerDown(FingerHandler handler, const Component* owner) {
    return Subscribe(m_down, std::move(handler), owner);
}
Input::HandlerId Input::OnFingerMove(FingerHandler handler, const Component* owner) {
    return Subscribe(m_move, std::move(handler), owner);
}
Input::HandlerId Input::OnFingerUp(FingerHandler handler, const Component* owner) {
    return Subscribe(m_up, std::move(handler), owner);
}

void Input::Unsubscribe(HandlerId id) {
    if (id == 0) return;
    // Only marked here: the list may be in the middle of a dispatch. BeforeFrame compacts it.
    for (auto* list : {&m_down, &m_move, &m_up})
        for (Handler& h : *list)
            if (h.id == id) h.removed = true;
}

bool Input::IsPointerOverUI(glm::vec2 screenPosition) const {
    return m_overUI && m_overUI(screenPosition);
}

void Input::BeforeFrame() {
    // Ageing must come first: it saves the old held state in wasHeld before new events overwrite
    // it, and the down and up queries compare the two.
    AgeSnapshot();
    ApplyQueued();
    // Copies: a handler may queue input or change subscriptions, never this frame's snapshot.
    const std::vector<Touch> touches = m_touches;
    // Runs once all events are applied, so each handler sees the finished snapshot. Stationary
    // touches reach no handler.
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) Dispatch(m_down, t);
        else if (t.phase == TouchPhase::Moved) Dispatch(m_move, t);
        else if (IsOver(t.phase)) Dispatch(m_up, t);
    }
    Compact(m_down);
    Compact(m_move);
    Compact(m_up);
}

// Old finger events are dropped before the cancels are made, so nothing stale follows them. A
// cancel needs no position: ApplyQueued leaves the touch where it was.
void Input::LeavingScene() {
    m_queue.DropFingerEvents();
    std::erase_if(m_carried, InputQueue::IsFingerEvent);
    // Applied first next frame, so every handler and the interface see each contact end.
    for (const Touch& t : m_touches)
        if (!IsOver(t.phase)) m_carried.push_back({InputEvent::Kind::FingerCancel, t.fingerId, {}, {}});
}

void Input::AgeSnapshot() {
    std::erase_if(m_touches, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    for (ButtonState& b : m_mouse) b.wasHeld = b.held;
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        it->second.wasHeld = it->second.held;
        // A released key stays for one frame so that GetKeyUp can see it, then its entry goes.
        it = it->second.held ? std::next(it) : m_keys.erase(it);
    }
}

void Input::ApplyQueued() {
    using K = InputEvent::Kind;
    // Carried events are older than the queued ones, so they go first. Emptying m_carried here
    // lets this call refill it for the next frame.
    std::vector<InputEvent> events = std::exchange(m_carried, {});
    for (InputEvent& e : m_queue.Take()) events.push_back(std::move(e));

    std::vector<std::string> changed;  // controls that changed state this frame
    std::vector<std::string> held;     // controls whose remaining events wait for the next frame
    auto findTouch = [this](int id) -> Touch* {
        for (Touch& t : m_touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    // The position at the previous frame is what the touch reported then: position - delta.
    auto moveTo = [](Touch& t, glm::vec2 p) {
        // Several moves in one frame add up: from x = 10, moves to 14 and then 19 give a delta of
        // 9, since 14 - 4 is 10 again. Moving back to 10 gives Stationary.
        const glm::vec2 previous = t.position - t.deltaPosition;
        t.position = p;
        if (t.phase == TouchPhase::Began) return;  // a Began touch has no previous frame
        t.deltaPosition = p - previous;
        t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    };
    // Press, release and press of one button queued together take three frames: the first is
    // applied and the others carried, then the release is applied and the last press carried once
    // more.
    auto setButton = [&](ButtonState& b, bool down, const std::string& control, InputEvent& e) {
        if (b.held == down) return;  // repeats and releases of what isn't held change nothing
        if (Contains(changed, control)) {
            held.push_back(control);
            m_carried.push_back(std::move(e));
            return;
        }
        b.held = down;
        changed.push_back(control);
    };

    for (InputEvent& e : events) {
        const std::string control = ControlOf(e);
        // Once one event of a control waits, its later ones wait too, a finger's moves included,
        // or they would overtake it.
        if (!control.empty() && Contains(held, control)) {
            m_carried.push_back(std::move(e));
            continue;
        }
        switch (e.kind) {
        case K::FingerDown: {
            Touch* t = findTouch(e.id);
            if (Contains(changed, control)) {  // it ended this frame: the new contact begins next
                held.push_back(control);
                m_carried.push_back(std::move(e));
            } else if (t) {
                moveTo(*t, e.position);  // down twice without an up: the front end lost an up
            } else {
                m_touches.push_back(Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began});
                changed.push_back(control);
            }
            break;
        }
        case K::FingerMove: {
            Touch* t = findTouch(e.id);
            if (t && !IsOver(t->phase)) moveTo(*t, e.position);
            break;
        }
        case K::FingerUp:
        case K::FingerCancel: {
            Touch* t = findTouch(e.id);
            if (!t || IsOver(t->phase)) break;  // an up without a down changes nothing
            // A tap queued whole shows Began in this frame and Ended in the next.
            if (Contains(changed, control)) {   // it began this frame: it ends in the next
                held.push_back(control);
                m_carried.push_back(std::move(e));
                break;
            }
            const glm::vec2 previous = t->position - t->deltaPosition;
            // A cancel keeps the last known position; the delta is still measured from the
            // previous frame.
            if (e.kind == K::FingerUp) t->position = e.position;
            t->deltaPosition = t->position - previous;
            t->phase = e.kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            changed.push_back(control);
            break;
        }
        case K::MouseMove: m_mousePosition = e.position; break;
        case K::MouseDown:
        case K::MouseUp:
            if (e.id >= 0 && e.id < kMouseButtons)
                setButton(m_mouse[static_cast<std::size_t>(e.id)], e.kind == K::MouseDown, control, e);
            break;
        case K::KeyDown:
        case K::KeyUp: {
            // Releasing an unknown key adds an entry that isn't held; AgeSnapshot erases it next
            // frame.
            ButtonState& k = m_keys[Lower(e.key)];
            setButton(k, e.kind == K::KeyDown, control, e);
            break;
        }
        }
    }
}

void Input::Dispatch(std::vector<Handler>& list, const Touch& touch) {
    const std::size_t n = list.size();  // handlers added meanwhile wait for the next event
    for (std::size_t i = 0; i < n; ++i) {
        if (list[i].removed) continue;
        // The owner's life is checked at each call, because an earlier handler may have destroyed
        // it.
        if (list[i].tied && !IsAlive(list[i].owner)) {
            list[i].removed = true;
            continue;
        }
        const FingerHandler call = list[i].call;  // the list may grow while it runs
        call(touch);
    }
}

void Input::Compact(std::vector<Handler>& list) {
    std::erase_if(list, [](const Handler& h) { return h.removed || (h.tied && !IsAlive(h.owner)); });
}

// Repeated calls return the Input already registered. A new one sits on a kept object, so it
// outlasts scene switches and goes with the world.
Input& InstallInput(World& world) {
    if (Input* existing = world.Service<Input>()) return *existing;
    Object* holder = world.CreateObject("Input");
    holder->SetKeepAcrossScenes(true);
    auto* host = holder->AddComponent<InputHost>();
    host->Bind(world);
    return host->input;
}

}  // namespace engine
