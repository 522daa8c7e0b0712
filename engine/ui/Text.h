#pragma once
// Text: a text label. Designer fields "text", "color", "fontSize" (in canvas units: points at the
// 1080x1920 reference of a scaled canvas), "alignment" (a TextAnchor name, "UpperLeft" by default)
// and "raycastTarget" (false by default: labels don't take touches from the buttons they sit on).
// Code changes it through SetText; nothing is drawn headless, so the label's text is what tests and
// the scripted player read.
#include <string>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumTraits<TextAnchor> {
    static constexpr EnumName names[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                         {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                         {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
};

class Text : public Graphic {
    QM_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }

    int fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    void Fields(FieldVisitor& v) override {
        Graphic::Fields(v);
        Field(v, "text", m_text);
        Field(v, "fontSize", fontSize);
        Field(v, "alignment", alignment);
    }

private:
    std::string m_text;
};

}  // namespace engine
