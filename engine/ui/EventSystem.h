#pragma once
// EventSystem: turns the fingers of engine::Input into pointer events on user-interface elements,
// and keeps the selected object. A world service made by InstallUi; the UI system runs Process()
// once a frame among the per-frame callbacks (so handlers see this frame's time), in this order:
//   1. OnUpdateSelected to the selected object's handlers (IUpdateSelectedHandler);
//   2. for each of this frame's touches, in the order the fingers went down, against the topmost
//      element under the finger (RaycastUi): on Began, pointer enter, then pointer down to the
//      nearest object at or above it with a down handler (the object that would take the click
//      when none has one; pressing anywhere but the selected object's Selectable clears the
//      selection first); while it moves, exit and enter as it crosses elements; on Ended or
//      Canceled, pointer up to the object that took the down, pointer click to it when the finger
//      is over it (or a child of it) again, then exit from everything entered.
// The fingers share one layout and one collection of raycast targets until a handler runs: only
// handlers run inside Process, so until then the interface is as it was.
// Events reach every active and enabled component of the target object that answers them, so a
// game component next to a Button gets the same downs and ups. Events go out whatever the
// interactable flags say; Selectables check them themselves (no clicks, no selection, disabled
// look), and a canvas group with blocksRaycasts off hides its elements from the raycast altogether.
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

class Object;
class World;

class EventSystem {
public:
    explicit EventSystem(World& world) : m_world(world) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The active world's event system, or nullptr when it has none.
    static EventSystem* current();

    // nullptr when nothing is selected or the selected object was destroyed.
    Object* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(Object* selected);

    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition) const;
    // The pointer state of a finger that is down, or nullptr.
    const PointerEventData* FindPointer(int pointerId) const;

    // canvasesLaidOut: the caller has just laid out every canvas and nothing has run since.
    void Process(bool canvasesLaidOut = false);

private:
    // Sends to target's handlers (see Execute in the .cpp), and notes that code ran when any did.
    template <class Handler, class Call>
    bool Send(Object* target, Call&& call);

    void Press(PointerEventData& p, Object* over);
    void Release(PointerEventData& p);
    void ExitAndEnter(PointerEventData& p, Object* over);

    World& m_world;
    Ref<Object> m_selected;
    std::map<int, PointerEventData> m_pointers;  // by finger id, while the finger is down
    bool m_handlerRan = false;  // since the raycast targets were collected
};

}  // namespace engine
