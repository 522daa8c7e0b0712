#pragma once
// RaycastResult: one user-interface element under a screen position, as pointer raycasts report it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Graphic;
class Object;

struct RaycastResult {
    Ref<Object> gameObject;  // the hit graphic's object; read its layer() for "is this the UI layer"
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;      // the root canvas it belongs to
    glm::vec2 screenPosition{0.0f};
    glm::vec3 worldPosition{0.0f};  // where the ray met the element's plane
    float distance = 0;      // along the camera ray for world-space canvases; 0 for screen space
    int sortingOrder = 0;    // its canvas's
    int depth = 0;           // its place in its canvas's draw order (0 drawn first)

    bool isValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace engine
