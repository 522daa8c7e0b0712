#pragma once
// Camera: a view into the world, drawn by the renderer when enabled (the highest depth draws last,
// on top). Perspective by default; the projection maps the left-handed world so that a camera
// looking along +z sees +x on its right.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
    QM_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0;

    void Fields(FieldVisitor& v) override;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Screen pixels with the origin at the bottom left; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
    // A ray from a screen point (pixels, origin bottom left): origin and unit direction.
    void ScreenPointToRay(const glm::vec2& screen, int screenWidth, int screenHeight, glm::vec3& origin,
                          glm::vec3& direction) const;
};

}  // namespace engine
