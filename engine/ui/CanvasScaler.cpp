/*
 * Computes screen pixels per canvas unit, either as a fixed factor or by blending the width and
 * height ratios between screen and reference.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending on a log scale treats "twice as wide" and "half as tall" alike.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // A 1080x960 screen against a 1080x1920 reference gives logs 0 and -1; a match of 0.5 yields
    // exp2(-0.5), about 0.71.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Fields(FieldVisitor& v) {
    Field(v, "uiScaleMode", uiScaleMode);
    Field(v, "referenceResolution", referenceResolution);
    Field(v, "matchWidthOrHeight", matchWidthOrHeight);
    Field(v, "scaleFactor", scaleFactor);
}

}  // namespace engine
