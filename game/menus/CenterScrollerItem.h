#pragma once
// CenterScrollerItem: scrolls a scroll view so that one of its items sits in the middle of the
// view. Static, with shared scratch space for corners: main thread only.
#include <array>

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

class CenterScrollerItem {
public:
    struct Bounds {
        glm::vec3 center{0};
        glm::vec3 size{0};
    };

    // The box, in target's local space, around source's four world corners; an empty box at the
    // origin when source is absent.
    static Bounds TransformBoundsTo(engine::RectTransform* source, const engine::Transform& target);
    // distance (in view units) as a change of the normalised position along axis 0, 1 or 2. When
    // content and view are the same size there is nothing to scroll: a non-zero distance gives an
    // infinity of its sign (a clamp turns it into 0 or 1), a zero one gives 0. Another axis is an
    // error line and 0.
    static float NormalizeScrollDistance(engine::ScrollRect& scrollRect, int axis, float distance);
    // axis 1: vertical; any other value: horizontal.
    static void ScrollToCenter(engine::ScrollRect& scrollRect, engine::RectTransform* target, int axis);

private:
    static inline std::array<glm::vec3, 4> corners{};
};

}  // namespace game
