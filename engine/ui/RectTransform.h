#pragma once
// RectTransform: the rectangle of a user-interface element, placed by anchors in its parent's
// rectangle. The anchors (anchorMin, anchorMax: fractions of the parent's rectangle) give a
// reference area; sizeDelta is what the element adds to that area's size (so with equal anchors it
// is the element's size); the pivot (a fraction of the element's own rectangle) sits at the point
// of the reference area given by the same fractions, moved by anchoredPosition. Units are canvas
// units: screen pixels divided by the canvas's scale factor.
//
// Relation to the object's Transform: the Transform stays the one pose of the object, and its local
// position x and y are where the element is: anchoredPosition is read from it (its offset from the
// anchors' reference point). The layout keeps that offset when the reference point moves (anchors,
// sizes, pivot or the screen change): at once in the setters below and for every canvas in the
// layout pass (Canvas::ForceUpdateCanvases, run by the UI system each frame, by raycasts and by the
// draw list). So code may move an element through its Transform too (a tween, SetPosition): the
// move becomes its new anchoredPosition. A new parent keeps the Transform's local position and
// takes the offset from there, as a re-parent keeps the pose. Its local z, rotation and scale are
// the Transform's own: the element turns and scales about its pivot, its children with it.
// A new element that wakes under a rectangle (instantiated under its parent) is placed from its
// designer-set anchoredPosition; one that wakes outside keeps its Transform, also when it is put
// under a parent later. To put a new element at a world position, set it after instantiating.
//
// An element whose parent has no rectangle (the root of a world-space canvas, or any object outside
// a canvas) is not placed by anchors: its Transform is its position, anchoredPosition reads and
// writes the Transform's local x and y, and its rectangle is sizeDelta around its pivot. The root
// object of a screen-space canvas is placed by its Canvas (screen-sized, pivot in the middle).
//
// Designer fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta" (each [x, y];
// defaults (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (100, 100)).
#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
    QM_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    const glm::vec2& anchorMin() const { return m_anchorMin; }
    const glm::vec2& anchorMax() const { return m_anchorMax; }
    const glm::vec2& pivot() const { return m_pivot; }
    const glm::vec2& sizeDelta() const { return m_sizeDelta; }
    glm::vec2 anchoredPosition() const;
    // Each setter lays the element out again at once (and its descendants when sizes change).
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    // Gives the element this width or height whatever its anchors stretch over.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The element's rectangle in its own space: relative to its pivot, before its scale.
    Rect rect() const;
    // The same for a parent rectangle already known (a walk down the tree has it); not for the
    // root of a screen-space canvas, whose rectangle its Canvas gives.
    Rect RectWithin(const std::optional<Rect>& parentRect) const;
    // The next three first lay out this element's own line of parents (root canvas included), so
    // they are current whatever changed since the last layout pass.
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetWorldCorners();
    // Bounding rectangle in its root canvas's units, origin at the canvas's lower-left corner.
    // Nothing when the element is under no canvas.
    std::optional<Rect> CanvasRect();
    // Bounding rectangle in screen pixels (origin lower-left). Nothing when under no canvas, or on
    // a world-space canvas without a camera or behind its camera.
    std::optional<Rect> ScreenRect();

    // The outermost enabled Canvas above or on this object, or nullptr.
    Canvas* rootCanvas() const;

    void Fields(FieldVisitor& v) override;

    // Layout: keeps the Transform at anchoredPosition from the current reference point (see the top
    // of this file); the second also lays out every descendant. The layout pass calls it parents
    // first.
    void ApplyLayout();
    void ApplyLayoutRecursive();
    // Every element below t, parents first.
    static void LayoutDescendants(Transform& t);
    // The rectangle t's children are placed in: t's RectTransform's, or a screen-space root
    // canvas's; nothing otherwise.
    static std::optional<Rect> RectForChildrenOf(const Transform& t);

private:
    void Awake() override { ApplyLayout(); }
    // The parent's rectangle in the parent's space, when the parent has one (a RectTransform or a
    // screen-space canvas).
    std::optional<Rect> ParentRect() const;
    const Canvas* PlacingCanvas() const;  // the screen-space root canvas on this object, if any
    // The point of the parent's rectangle that anchoredPosition counts from; 0 without a parent
    // rectangle.
    glm::vec2 ReferencePoint() const;
    glm::vec2 ReferenceIn(const std::optional<Rect>& parent) const;
    void ApplyLayoutWithin(const std::optional<Rect>& parentRect);
    static void LayoutBelow(Transform& t, const std::optional<Rect>& tRect);
    // Places the root canvas and lays out every element from it down to this one.
    void LayOutLineOfParents();
    std::array<glm::vec3, 4> CornersAsLaidOut() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f};
    glm::vec2 m_anchoredPosition{0.0f};  // until the first layout; then the Transform holds it
    glm::vec2 m_reference{0.0f};          // ReferencePoint() at the last layout
    const Transform* m_layoutParent = nullptr;  // the parent at the last layout; never dereferenced
    bool m_placed = false;
};

}  // namespace engine
