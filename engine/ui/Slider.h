#pragma once
// Slider: a value between minValue and maxValue shown by a fill and a handle. The value is always
// held in range (and whole with wholeNumbers); setting it, or a bound that moves it, runs
// onValueChanged when it changes (its listeners read value()). The fill rectangle is stretched
// from the start edge to the value (or, when it carries a Filled Image, keeps its rectangle and
// gets the fill amount); the handle is anchored at the value. Sliders don't follow drags: the game
// only shows values with them.
//
// Designer fields: those of Selectable, "minValue" (0), "maxValue" (1), "wholeNumbers" (false),
// "value" (0), "direction" ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"),
// "fillRect", "handleRect" (paths to objects with a RectTransform), "onValueChanged" (calls).
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
    QM_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event onValueChanged;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    float value() const { return m_value; }
    // 0 at minValue, 1 at maxValue; 0 when the two are equal.
    float normalizedValue() const;
    Direction direction() const { return m_direction; }

    // Each keeps the value in range and runs onValueChanged when the value changes.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    void SetValue(float v);
    void SetNormalizedValue(float v);
    void SetDirection(Direction d);
    void SetValueWithoutNotify(float v);

    void OnEnable() override;
    void Fields(FieldVisitor& v) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();

    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    Direction m_direction = Direction::LeftToRight;
};

template <>
struct EnumTraits<Slider::Direction> {
    static constexpr EnumName names[] = {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
};

}  // namespace engine
