#pragma once
// Camera: a view into the world, drawn by the renderer when enabled (the highest depth draws last,
// on top), into its viewport `rect` (fractions of the screen: x, y from the lower left, width,
// height). Perspective by default; the projection maps the left-handed world so that a camera
// looking along +z sees +x on its right. Screen points below are pixels of the whole screen with
// the origin at the lower left; a camera with a partial rect maps into its part of the screen.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

class Camera : public Component {
    QM_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    enum class ClearFlags { SolidColor, Depth, Nothing };

    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0;
    // What is cleared before this camera draws: colour and depth, depth only (to draw over the
    // cameras below), or nothing.
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

    void Fields(FieldVisitor& v) override;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The viewport in pixels of a screen of this size: x, y of its lower-left corner, width, height
    // (at least 1 x 1).
    glm::ivec4 PixelRect(int screenWidth, int screenHeight) const;
    // Screen pixels with the origin at the bottom left; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
    // A ray from a screen point (pixels, origin bottom left): origin and unit direction.
    void ScreenPointToRay(const glm::vec2& screen, int screenWidth, int screenHeight, glm::vec3& origin,
                          glm::vec3& direction) const;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::Camera::ClearFlags> {
    static constexpr engine::EnumName names[] = {{"SolidColor", 0}, {"Depth", 1}, {"Nothing", 2}};
};
