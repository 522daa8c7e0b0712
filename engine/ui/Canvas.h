#pragma once
// Canvas: the root of a user-interface tree. Its render mode says how its units reach the screen:
//   ScreenSpaceOverlay: the canvas covers the screen, drawn over everything; it is placed so that
//     world x, y of its elements are screen pixels (its Transform is set by the layout pass).
//   ScreenSpaceCamera: laid out, hit and reported exactly like an overlay; the renderer draws it
//     with worldCamera at planeDistance in front of it, under the overlays.
//   WorldSpace: a rectangle in the 3D world (its RectTransform's sizeDelta, placed by its
//     Transform); worldCamera turns screen positions into rays for hits and gives screen rects.
// Screen-space canvases are screen-sized in canvas units: screen pixels / scaleFactor(), the factor
// coming from a CanvasScaler on the same object (1 without one; always 1 for world space).
// A Canvas below another is just an element of the outer one (its settings are not used, and
// disabling it hides its part); only the outermost canvas is drawn, sorted and hit as a canvas.
// Children draw in hierarchy order, later siblings over earlier ones. A screen-space canvas is
// placed as soon as it is enabled: code that builds a world-space canvas sets renderMode first.
//
// Designer fields: "renderMode" ("ScreenSpaceOverlay" by default, "ScreenSpaceCamera",
// "WorldSpace"), "worldCamera" (path to an object with a Camera), "sortingOrder" (higher draws
// over lower among canvases of the same kind), "planeDistance" (100).
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

class Camera;
class World;

class Canvas final : public Component {
    QM_COMPONENT(Canvas)
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    float planeDistance = 100;

    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // No enabled Canvas above it.
    bool isRootCanvas() const;
    // Screen pixels per canvas unit (see the top of this file).
    float scaleFactor() const;
    // The screen, in pixels, from the world's Platform (540x960 when there is none).
    glm::vec2 screenSize() const;
    // The canvas's size in canvas units: the screen for screen space, sizeDelta for world space.
    glm::vec2 canvasSize() const;
    // The camera that turns screen positions into rays: worldCamera for world space when set;
    // nullptr otherwise (screen-space hits need none).
    Camera* eventCamera() const;
    // A world point of this canvas's elements on the screen, in pixels; nothing for a world-space
    // canvas without a camera, or a point behind its camera.
    std::optional<glm::vec2> WorldToScreen(const glm::vec3& world) const;

    // Lays out every active canvas now: places the screen-space roots, then every element below
    // them, parents first. Positions read after it are current.
    static void ForceUpdateCanvases(World& world);
    // Every active and enabled canvas of the world (the UI system's list when it has one).
    static std::vector<Canvas*> ActiveCanvases(World& world);
    // This canvas alone (a root canvas and its tree).
    void UpdateLayout();
    // Only the root's own pose and size (screen space); nothing for a nested or world-space canvas.
    void Place();

    void Fields(FieldVisitor& v) override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

template <>
struct EnumTraits<Canvas::RenderMode> {
    static constexpr EnumName names[] = {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}};
};

}  // namespace engine
