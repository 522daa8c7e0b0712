/*
 * Maps between world space and screen pixels for one camera. Both directions share PixelRect for
 * the viewport and its aspect, and the same view and projection matrices, so ScreenPointToRay
 * undoes WorldToScreenPoint. Screen sizes are passed in on each call and nothing is cached, so
 * results follow the current fields and Transform.
 */
#include "engine/view/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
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
    Field(v, "clearFlags", clearFlags);
    Field(v, "rect", rect);
}

glm::ivec4 Camera::PixelRect(int screenWidth, int screenHeight) const {
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const int x = int(std::lround(r.x * float(screenWidth))), y = int(std::lround(r.y * float(screenHeight)));
    // The width is cut at the screen's right edge: x 0.5 with width 1 on 800 pixels gives x 400
    // and w 400.
    const int w = int(std::lround(std::min(r.z, 1.0f - r.x) * float(screenWidth)));
    const int h = int(std::lround(std::min(r.w, 1.0f - r.y) * float(screenHeight)));
    // At least one pixel, since callers divide by both sizes.
    return {x, y, std::max(w, 1), std::max(h, 1)};
}

glm::mat4 Camera::ViewMatrix() const {
    // World to camera space, keeping the left-handed axes: x right, y up, z forward.
    const Transform& t = transform();
    const glm::mat4 rot = glm::mat4_cast(glm::inverse(t.rotation()));
    // translate multiplies on the right, so a point is first moved by -position and then rotated.
    // The Transform's scale takes no part.
    return glm::translate(rot, -t.position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Left-handed, depth 0..1 would also do; GL wants -1..1, so use the LH_NO forms.
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    const glm::ivec4 vp = PixelRect(screenWidth, screenHeight);
    const float aspect = static_cast<float>(vp.z) / static_cast<float>(vp.w);
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // In perspective, a point in the camera's own plane has w 0 and cannot be divided; only its
    // depth is returned.
    if (clip.w == 0) return {0, 0, view.z};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {float(vp.x) + (ndc.x * 0.5f + 0.5f) * float(vp.z), float(vp.y) + (ndc.y * 0.5f + 0.5f) * float(vp.w),
            view.z};
}

void Camera::ScreenPointToRay(const glm::vec2& screen, int screenWidth, int screenHeight, glm::vec3& origin,
                              glm::vec3& direction) const {
    const glm::ivec4 vp = PixelRect(screenWidth, screenHeight);
    const float aspect = static_cast<float>(vp.z) / static_cast<float>(vp.w);
    const glm::mat4 inv = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    // Pixels to -1..1 within the viewport: with vp.x 0 and width 400, pixel 300 gives 0.5.
    const float x = (screen.x - float(vp.x)) / float(vp.z) * 2.0f - 1.0f;
    const float y = (screen.y - float(vp.y)) / float(vp.w) * 2.0f - 1.0f;
    // Depth -1 is the near plane and 1 the far plane, so the ray starts on the near plane and
    // distances along it count from there.
    glm::vec4 nearP = inv * glm::vec4(x, y, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(x, y, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    origin = glm::vec3(nearP);
    direction = glm::normalize(glm::vec3(farP - nearP));
}

}  // namespace engine
