#pragma once
// RectTransform: the rectangle of a user-interface element, placed by anchors in its parent's
// rectangle. The anchors (anchorMin, anchorMax: fractions of the parent's rectangle) give a
// reference area; sizeDelta is what the element adds to that area's size (so with equal anchors it
// is the element's size); the pivot (a fraction of the element's own rectangle) sits at the point
// of the reference area given by the same fractions, moved by anchoredPosition. Units are canvas
// units: screen pixels divided by the canvas's scale factor.
//
// Relation to the object's Transform: the Transform stays the one pose of the object. Its local
// position x and y are derived: the pivot's place in the parent's rectangle (whose origin is the
// parent's pivot), rewritten whenever anchors, sizes or the screen change, at once by the setters
// below and for every canvas by the layout pass (Canvas::ForceUpdateCanvases, run by the UI system
// each frame, by raycasts and by the draw list). Its local z, rotation and scale are left alone:
// the element is rotated and scaled about its pivot, and its children with it. Code that moves the
// Transform itself (a tween, SetPosition, a re-parent keeping the world pose) moves the element: the
// next read or layout takes the move into anchoredPosition, so the offset holds when the parent's
// size changes later.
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

class RectTransform : public Component {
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
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Bounding rectangle in its root canvas's units, origin at the canvas's lower-left corner.
    // Nothing when the element is under no canvas.
    std::optional<Rect> CanvasRect() const;
    // Bounding rectangle in screen pixels (origin lower-left). Nothing when under no canvas, or on
    // a world-space canvas without a camera or behind its camera.
    std::optional<Rect> ScreenRect() const;

    // The outermost Canvas above or on this object, or nullptr.
    Canvas* rootCanvas() const;

    void Fields(FieldVisitor& v) override;

    // Layout: puts the Transform where anchors and sizes say (see the top of this file); with
    // children, descendants too. The layout pass calls it parents first.
    void ApplyLayout();
    void ApplyLayoutRecursive();

private:
    friend class Canvas;
    // The parent's rectangle in the parent's space, when the parent has one (a RectTransform or a
    // screen-space canvas).
    std::optional<Rect> ParentRect() const;
    const Canvas* PlacingCanvas() const;  // the screen-space root canvas on this object, if any
    // Takes a move made through the Transform into anchoredPosition.
    void AdoptTransformMove();

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_written{0.0f};  // the local x, y the layout last wrote
    bool m_hasWritten = false;
};

}  // namespace engine
