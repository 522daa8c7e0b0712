/*
 * Keeps a number within two bounds and mirrors it onto the anchors of the fill and handle
 * rectangles. The value setters and the setters for the bounds and whole numbers go through Set,
 * which clamps, stores, redraws and then may notify. Fields loads the value without drawing or
 * notifying, and OnEnable brings the rectangles in line afterwards.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed bounds still work: from 10 to 0, a value of 2
    // gives -8 / -10 = 0.8.
    if (m_maxValue == m_minValue) return 0;
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

float Slider::Clamp(float v) const {
    // A maximum below the minimum holds the value between the two all the same.
    float out = std::clamp(v, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    // Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4.
    if (m_wholeNumbers) out = std::nearbyint(out);
    return out;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    // Comparing after the clamp means that pushing further past an end neither redraws nor
    // notifies.
    if (next == m_value) return;
    m_value = next;
    UpdateVisuals();
    // Comes last, so listeners find the new value and anchors in place.
    if (notify) onValueChanged.Invoke();
}

void Slider::SetMinValue(float v) {
    m_minValue = v;
    Set(m_value, true);
    // Set returns early when the value stays, yet its share of the range moves: 5 in 0..10 is 0.5,
    // but in 4..10 about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_maxValue = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float v) { Set(m_minValue + (m_maxValue - m_minValue) * v, true); }

void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        Image* image = fill->gameObject().GetComponent<Image>();
        // A Filled image shows the amount itself, so its anchors stay at the full 0..1. Otherwise
        // one edge moves: 0.3 spans 0..0.3, or 0.7..1 when reversed.
        if (image && image->type == Image::Type::Filled) image->SetFillAmount(n);
        else if (reverse) lo[axis] = 1 - n;
        else hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Equal anchors along the axis pin the handle to a point; across it, it stays stretched.
        lo[axis] = hi[axis] = reverse ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    Field(v, "minValue", m_minValue);
    Field(v, "maxValue", m_maxValue);
    Field(v, "wholeNumbers", m_wholeNumbers);
    Field(v, "value", m_value);
    Field(v, "direction", m_direction);
    Field(v, "fillRect", fillRect);
    Field(v, "handleRect", handleRect);
    Field(v, "onValueChanged", onValueChanged);
    // Must follow the bounds and wholeNumbers above, which Clamp reads.
    m_value = Clamp(m_value);  // a designer value out of range means the nearest end
}

}  // namespace engine
