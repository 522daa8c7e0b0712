/*
 * Turns anchors, pivot and size into a rectangle and keeps the object's Transform at the matching
 * local x and y. A layout compares the new reference point with m_reference, the one left by the
 * last layout, and shifts the Transform by the difference, so moves made through the Transform
 * survive. Rectangles come either from a recursive walk up the parents (rect, ParentRect) or
 * handed down in one pass (LayoutBelow). Corner queries lay out the line of parents first, because
 * the world matrix depends on every Transform above.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLookup.h"

namespace engine {
namespace {

Rect Bounds(const std::array<glm::vec2, 4>& points) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

const Canvas* ScreenRootCanvas(const Object& o) {
    const Canvas* c = ui_lookup::Find<Canvas>(o);
    return c && c->enabled() && c->isScreenSpace() && c->isRootCanvas() ? c : nullptr;
}

Rect Centred(glm::vec2 size) { return Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}; }

}  // namespace

// With a reference point at x = -100 and a local x of -70 this reads 30. Once placed,
// m_anchoredPosition is no longer read here, as it misses moves made through the Transform.
glm::vec2 RectTransform::anchoredPosition() const {
    if (!m_placed) return m_anchoredPosition;
    const glm::vec3& local = transform().localPosition();
    // Not laid out since a re-parent: the offset counts from the new parent's reference point.
    const glm::vec2 reference = m_layoutParent == transform().parent() ? m_reference : ReferencePoint();
    return glm::vec2(local.x, local.y) - reference;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    m_anchoredPosition = v;
    if (PlacingCanvas()) return;
    // Brings m_reference up to date and marks the element placed; any shift it makes to x and y is
    // overwritten below.
    ApplyLayout();
    glm::vec3 local = transform().localPosition();
    local.x = m_reference.x + v.x;
    local.y = m_reference.y + v.y;
    transform().SetLocalPosition(local);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    m_anchorMin = v;
    ApplyLayoutRecursive();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    m_anchorMax = v;
    ApplyLayoutRecursive();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
    ApplyLayoutRecursive();
}

// The children move too: on an unstretched element 100 wide, going from pivot 0.5 to 0 moves the
// rectangle's left edge from -50 to 0, and the children's reference points with it.
void RectTransform::SetPivot(glm::vec2 v) {
    m_pivot = v;
    ApplyLayoutRecursive();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    m_sizeDelta = v;
    ApplyLayoutRecursive();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const std::optional<Rect> parent = ParentRect();
    const float parentSize = parent ? parent->size()[i] : 0.0f;
    glm::vec2 delta = m_sizeDelta;
    // Inverts RectWithin: for size 300, a parent 400 wide and anchors 0.25 to 0.75, the delta is
    // 300 - 200 = 100.
    delta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

const Canvas* RectTransform::PlacingCanvas() const { return object() ? ScreenRootCanvas(gameObject()) : nullptr; }

std::optional<Rect> RectTransform::RectForChildrenOf(const Transform& t) {
    const Object& o = t.gameObject();
    if (const auto* rt = ui_lookup::Find<RectTransform>(o)) return rt->rect();
    if (const Canvas* c = ScreenRootCanvas(o)) return Centred(c->canvasSize());
    return std::nullopt;
}

// Recursive through rect(): it climbs until a parent has no rectangle or a screen-space root
// supplies one, so the cost grows with depth.
std::optional<Rect> RectTransform::ParentRect() const {
    if (!object()) return std::nullopt;
    const Transform* parent = transform().parent();
    return parent ? RectForChildrenOf(*parent) : std::nullopt;
}

Rect RectTransform::rect() const {
    if (const Canvas* c = PlacingCanvas()) return Centred(c->canvasSize());
    return RectWithin(ParentRect());
}

Rect RectTransform::RectWithin(const std::optional<Rect>& parentRect) const {
    glm::vec2 size = m_sizeDelta;
    if (parentRect) size += parentRect->size() * (m_anchorMax - m_anchorMin);
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::ReferencePoint() const { return ReferenceIn(ParentRect()); }

glm::vec2 RectTransform::ReferenceIn(const std::optional<Rect>& parent) const {
    if (!parent) return glm::vec2(0.0f);
    // For a parent from -200 to 200 and anchors 0.25 to 0.75, pivot 0.5 gives 0 and pivot 0 gives
    // -100.
    return parent->min() + parent->size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

void RectTransform::ApplyLayout() {
    if (!object() || PlacingCanvas()) return;  // a screen-space root is placed by its Canvas
    ApplyLayoutWithin(ParentRect());
}

// When the reference x goes from -100 to -150 under the same parent, a local x of -70 becomes -120
// and the offset stays 30. After a re-parent neither branch runs: the position stays and only the
// stored reference changes.
void RectTransform::ApplyLayoutWithin(const std::optional<Rect>& parentRect) {
    Transform& t = transform();
    const glm::vec2 reference = ReferenceIn(parentRect);
    glm::vec3 local = t.localPosition();
    if (!m_placed) {
        // A root keeps its Transform; an element starts at its designer-set offset.
        if (parentRect) {
            local.x = reference.x + m_anchoredPosition.x;
            local.y = reference.y + m_anchoredPosition.y;
        }
        // Set even without a parent rectangle, so that a later move under one counts as a
        // re-parent and doesn't jump to the designer-set offset.
        m_placed = true;
    } else if (m_layoutParent == t.parent()) {
        // Same parent, reference point moved (its size, our anchors or pivot, the screen): keep
        // the offset.
        local.x += reference.x - m_reference.x;
        local.y += reference.y - m_reference.y;
    }
    if (local != t.localPosition()) t.SetLocalPosition(local);  // unchanged: the world poses below stay worked out
    m_reference = reference;
    m_layoutParent = t.parent();
}

void RectTransform::ApplyLayoutRecursive() {
    if (!object()) return;
    // Does nothing on a screen-space root, but its descendants are still laid out below.
    ApplyLayout();
    LayoutDescendants(transform());
}

void RectTransform::LayoutDescendants(Transform& t) { LayoutBelow(t, RectForChildrenOf(t)); }

void RectTransform::LayoutBelow(Transform& t, const std::optional<Rect>& tRect) {
    // Parents first, each child given its parent's rectangle: one pass, no walks back up.
    for (Transform* child : t.children()) {
        auto* rt = ui_lookup::Find<RectTransform>(child->gameObject());
        if (!rt) {
            // An object without a RectTransform breaks the chain: elements under it get no parent
            // rectangle and aren't placed by anchors.
            LayoutBelow(*child, std::nullopt);
            continue;
        }
        rt->ApplyLayoutWithin(tRect);
        LayoutBelow(*child, rt->RectWithin(tRect));
    }
}

std::array<glm::vec3, 4> RectTransform::CornersAsLaidOut() const {
    const Rect r = rect();
    const glm::mat4 m = transform().localToWorldMatrix();
    const auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

// The line is gathered from this element upwards and laid out in reverse, since each ApplyLayout
// asks for its parent's rectangle. The root canvas goes first because ApplyLayout skips a
// screen-space root.
void RectTransform::LayOutLineOfParents() {
    std::vector<RectTransform*> line;
    Canvas* root = nullptr;
    for (Transform* t = &transform(); t; t = t->parent()) {
        Object& o = t->gameObject();
        if (auto* rt = ui_lookup::Find<RectTransform>(o)) line.push_back(rt);
        if (auto* c = ui_lookup::Find<Canvas>(o); c && c->enabled()) root = c;
    }
    if (root) root->Place();
    for (auto it = line.rbegin(); it != line.rend(); ++it) (*it)->ApplyLayout();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    if (!object()) return {};
    LayOutLineOfParents();
    return CornersAsLaidOut();
}

Canvas* RectTransform::rootCanvas() const {
    if (!object()) return nullptr;
    // Overwritten at each enabled canvas on the way up, so the outermost one wins over nested
    // ones.
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = ui_lookup::Find<Canvas>(t->gameObject()); c && c->enabled()) found = c;
    return found;
}

std::optional<Rect> RectTransform::CanvasRect() {
    const Canvas* canvas = rootCanvas();
    if (!canvas) return std::nullopt;
    // Must come before the canvas's matrix is read, as it may place the canvas anew.
    const auto corners = GetWorldCorners();
    glm::vec2 origin(0.0f);
    // A screen-space canvas has its origin in the middle: at 1080 x 1920 the origin is (-540,
    // -960), so the canvas's centre reads (540, 960).
    if (canvas->isScreenSpace()) origin = -canvas->canvasSize() * 0.5f;
    else if (const auto* canvasRect = ui_lookup::Find<RectTransform>(canvas->gameObject())) origin = canvasRect->rect().min();
    const glm::mat4 toCanvas = canvas->transform().worldToLocalMatrix();
    std::array<glm::vec2, 4> points;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec4 p = toCanvas * glm::vec4(corners[i], 1.0f);
        points[i] = glm::vec2(p.x, p.y) - origin;
    }
    return Bounds(points);
}

std::optional<Rect> RectTransform::ScreenRect() {
    const Canvas* canvas = rootCanvas();
    if (!canvas) return std::nullopt;
    const auto corners = GetWorldCorners();
    std::array<glm::vec2, 4> points;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<glm::vec2> p = canvas->WorldToScreen(corners[i]);
        // One corner that can't be projected drops the whole result, as bounds of the remaining
        // corners would be too small.
        if (!p) return std::nullopt;
        points[i] = *p;
    }
    return Bounds(points);
}

// Visits the members directly, so a value written through v triggers no layout by itself.
void RectTransform::Fields(FieldVisitor& v) {
    Field(v, "anchorMin", m_anchorMin);
    Field(v, "anchorMax", m_anchorMax);
    Field(v, "pivot", m_pivot);
    Field(v, "sizeDelta", m_sizeDelta);
    Field(v, "anchoredPosition", m_anchoredPosition);
}

}  // namespace engine
