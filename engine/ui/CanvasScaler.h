#pragma once
// CanvasScaler: how large a screen-space canvas's units are, next to its Canvas on the root.
//   ScaleWithScreenSize (default): the canvas keeps the reference resolution's size in units,
//     matched to the screen's width (matchWidthOrHeight 0), height (1), or between the two on a
//     log scale; a 1080x1920 reference on a 540x960 screen gives 0.5 screen pixels per unit.
//   ConstantPixelSize: scaleFactor pixels per unit; 1 makes a canvas whose units are screen pixels.
// Designer fields: "uiScaleMode", "referenceResolution" ([1080, 1920]), "matchWidthOrHeight" (0),
// "scaleFactor" (1).
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

class CanvasScaler final : public Component {
    QM_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    // Screen pixels per canvas unit on a screen of this size. A non-positive screen or reference
    // gives 1.
    float ScaleFor(glm::vec2 screen) const;

    void Fields(FieldVisitor& v) override;
};

template <>
struct EnumTraits<CanvasScaler::ScaleMode> {
    static constexpr EnumName names[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
};

}  // namespace engine
