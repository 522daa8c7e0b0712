/*
 * Builds the view and projection matrices from the object's transform and the camera's fields,
 * then uses their product to carry points between world and screen. WorldToScreenPoint applies it
 * forwards and ScreenPointToRay inverts it, so both follow a change to either matrix. Nothing is
 * cached: each call reads the current transform and fields.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

void Camera::Fields(FieldVisitor& v) {
    Field(v, "fieldOfView", fieldOfView);
    Field(v, "nearClipPlane", nearClipPlane);
    Field(v, "farClipPlane", farClipPlane);
    Field(v, "orthographic", orthographic);
    Field(v, "orthographicSize", orthographicSize);
    Field(v, "backgroundColor", backgroundColor);
    Field(v, "depth", depth);
}

glm::mat4 Camera::ViewMatrix() const {
    // World to camera space, keeping the left-handed axes: x right, y up, z forward.
    const Transform& t = transform();
    const glm::mat4 rot = glm::mat4_cast(glm::inverse(t.rotation()));
    // glm::translate multiplies on the right, so a point is first moved by -position and then
    // turned. The transform's scale plays no part.
    return glm::translate(rot, -t.position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Left-handed, depth 0..1 would also do; GL wants -1..1, so use the LH_NO forms.
    if (orthographic) {
        // orthographicSize is half the visible height: 5 at aspect 2 shows 10 units by 20.
        const float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    const float aspect = screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.0f;
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // In perspective w equals view.z, so it is 0 in the camera's own plane, where the divide has
    // no result. Behind the camera w is negative and x and y come out mirrored; callers can tell
    // by the negative z.
    if (clip.w == 0) return {0, 0, view.z};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screenWidth, (ndc.y * 0.5f + 0.5f) * screenHeight, view.z};
}

void Camera::ScreenPointToRay(const glm::vec2& screen, int screenWidth, int screenHeight, glm::vec3& origin,
                              glm::vec3& direction) const {
    const float aspect = screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.0f;
    const glm::mat4 inv = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    const float x = screen.x / screenWidth * 2.0f - 1.0f, y = screen.y / screenHeight * 2.0f - 1.0f;
    // Unprojects the pixel at both clip depths, so the ray starts on the near plane, not at the
    // camera's position.
    glm::vec4 nearP = inv * glm::vec4(x, y, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(x, y, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    origin = glm::vec3(nearP);
    direction = glm::normalize(glm::vec3(farP - nearP));
}

}  // namespace engine
