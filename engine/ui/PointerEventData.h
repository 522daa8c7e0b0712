#pragma once
// The data handed to user-interface event handlers: BaseEventData for the selected element's
// per-frame callback, PointerEventData for one finger's pointer events. The EventSystem owns them;
// a handler may read them during its call only.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;
class Object;

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
};

struct PointerEventData : BaseEventData {
    int pointerId = -1;                 // the finger's id
    glm::vec2 position{0.0f};           // screen pixels, origin lower-left
    glm::vec2 delta{0.0f};              // since the previous frame
    glm::vec2 pressPosition{0.0f};      // where the finger went down
    RaycastResult pointerCurrentRaycast;  // the topmost element under the finger now
    RaycastResult pointerPressRaycast;    // ... when it went down
    Ref<Object> pointerEnter;           // the topmost element the finger is over
    Ref<Object> pointerPress;           // the object that took the pointer down (or would take the click)
    Ref<Object> rawPointerPress;        // the topmost element under the finger when it went down
    std::vector<Ref<Object>> hovered;   // every object the finger has entered and not left
    bool eligibleForClick = false;      // between down and up
};

}  // namespace engine
