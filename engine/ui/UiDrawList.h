#pragma once
// The user interface as a renderer draws it: BuildUiDrawList lays every canvas out, brings the
// selectables' tints up to date, and lists the root canvases in draw order, each with its graphics
// back to front. A renderer draws camera and world-space canvases with their camera (the list puts
// them first) and the overlays last, over everything, in list order.
//
// Per graphic it gives what drawing needs: the four world corners (for overlay and camera canvases
// world x, y are screen pixels), the screen rectangle, the colour to draw with, and the element:
//   image: sprite (image->sprite.path), the shape as a triangle fan normalised to the rectangle
//     (image->FillPolygon(), also the texture coordinates), preserveAspect (Image::FitAspect with
//     the sprite's aspect gives the part of the rectangle to draw in);
//   text: text->text(), alignment, and fontSize x pixelsPerUnit as the pixel size.
// Pointers are valid until the world changes (the end of the current frame at the latest).
#include <array>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Values.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Graphic;
class Image;
class Object;
class Text;
class World;

struct UiDrawItem {
    const Object* object = nullptr;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set when the graphic is an Image
    const Text* text = nullptr;    // set when the graphic is a Text
    std::array<glm::vec3, 4> worldCorners{};  // lower-left, upper-left, upper-right, lower-right
    Rect localRect;                   // the element's rectangle in its own units (relative to its pivot)
    std::optional<Rect> screenRect;   // pixels; none for a world canvas without a camera
    Color color;                      // graphic colour x state tint, alpha x groupAlpha
    float groupAlpha = 1;             // what the canvas groups above give
    float pixelsPerUnit = 1;          // screen pixels per unit of the element's own space, upwards
};

struct UiDrawCanvas {
    const Canvas* canvas = nullptr;
    Canvas::RenderMode renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    const Camera* camera = nullptr;   // worldCamera, when set
    int sortingOrder = 0;
    float scaleFactor = 1;
    float planeDistance = 100;
    std::vector<UiDrawItem> items;    // back to front
};

std::vector<UiDrawCanvas> BuildUiDrawList(World& world);

}  // namespace engine
