// The interface part of a frame: canvases from the UI draw list, and the overlay's layers.
#include <algorithm>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/view/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RenderOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Maps points normalised to an element's rectangle onto its four world corners.
struct CornerMap {
    const std::array<glm::vec3, 4>& c;  // lower-left, upper-left, upper-right, lower-right
    glm::vec3 operator()(glm::vec2 q) const {
        const glm::vec3 bottom = c[0] + (c[3] - c[0]) * q.x, top = c[1] + (c[2] - c[1]) * q.x;
        return bottom + (top - bottom) * q.y;
    }
};

glm::vec2 Normalised(const Rect& within, glm::vec2 p) {
    return {within.width != 0 ? (p.x - within.x) / within.width : 0.0f,
            within.height != 0 ? (p.y - within.y) / within.height : 0.0f};
}

// Screen pixels per unit of a world-space element as this view shows it: the larger of its two
// axes, so that a text leaning away is still sharp across; 0 when its centre is behind the view.
float ProjectedPixelsPerUnit(const UiDrawItem& item, const glm::mat4& viewProjection, glm::vec2 viewport) {
    const CornerMap map{item.worldCorners};
    const auto pixels = [&](glm::vec2 q) -> std::optional<glm::vec2> {
        const glm::vec4 clip = viewProjection * glm::vec4(map(q), 1.0f);
        if (clip.w <= 1e-6f) return std::nullopt;
        return glm::vec2(clip.x, clip.y) / clip.w * 0.5f * viewport;
    };
    if (!pixels({0.5f, 0.5f})) return 0;
    float best = 0;
    const auto across = [&](glm::vec2 from, glm::vec2 to, float units) {
        const auto a = pixels(from), b = pixels(to);
        if (a && b && units > 0) best = std::max(best, glm::length(*b - *a) / units);
    };
    across({0, 0.5f}, {1, 0.5f}, item.localRect.width);
    across({0.5f, 0}, {0.5f, 1}, item.localRect.height);
    return best;
}

void DrawText(RenderContext& rc, std::string_view text, float fontSize, float pixelsPerUnit, bool bold,
              const Rect& box, TextAnchor alignment, const glm::vec4& color, const CornerMap& map, const Rect& mapRect) {
    if (text.empty() || fontSize <= 0 || color.a <= 0) return;
    FontAtlas::Face* face = rc.fonts->Get(bold, fontSize * pixelsPerUnit);
    if (!face) return;
    rc.batch->Use(rc.fonts->Texture(*face), int(ShadeMode::Unlit));
    // Glyphs new to the face can make its texture taller, which moves every glyph already in it:
    // what was batched from it (this text's canvas or layer so far) is drawn before that.
    const auto drawBatched = [&] { rc.batch->Flush(); };
    for (const GlyphQuad& g : rc.fonts->Layout(*face, text, fontSize, box, alignment, drawBatched)) {
        const auto at = [&](float x, float y) { return map(Normalised(mapRect, {x, y})); };
        rc.batch->Quad({at(g.min.x, g.min.y), {g.uvMin.x, g.uvMin.y}, color},
                       {at(g.max.x, g.min.y), {g.uvMax.x, g.uvMin.y}, color},
                       {at(g.max.x, g.max.y), {g.uvMax.x, g.uvMax.y}, color},
                       {at(g.min.x, g.max.y), {g.uvMin.x, g.uvMax.y}, color});
    }
}

void DrawImage(RenderContext& rc, const FrameScene& scene, const UiDrawItem& item) {
    const Image& image = *item.image;
    const std::vector<glm::vec2> fan = image.FillPolygon();
    if (fan.size() < 3 || item.color.a <= 0) return;
    const TextureCache::Texture& texture = rc.textures->Sprite(scene.assets, image.sprite.path);
    Rect drawn = item.localRect;
    if (image.preserveAspect && texture.loaded)
        drawn = Image::FitAspect(item.localRect, float(texture.size.x) / float(texture.size.y));
    const CornerMap map{item.worldCorners};
    const glm::vec4 color = ToVec(item.color);
    const auto vertex = [&](glm::vec2 p) {
        const glm::vec2 local{drawn.x + p.x * drawn.width, drawn.y + p.y * drawn.height};
        return BatchVertex{map(Normalised(item.localRect, local)), p, color};
    };
    rc.batch->Use(texture.id, int(ShadeMode::Unlit));
    const BatchVertex hub = vertex(fan[0]);
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) rc.batch->Triangle(hub, vertex(fan[i]), vertex(fan[i + 1]));
}

}  // namespace

void DrawCanvas(RenderContext& rc, const FrameScene& scene, const UiDrawCanvas& canvas, const glm::mat4& viewProjection,
                glm::vec2 viewport) {
    // The draw list sizes texts through the canvas's event camera, which a world canvas need not
    // have (and which need not be the camera drawing it); this view says how large they show.
    const bool inWorld = canvas.renderMode == Canvas::RenderMode::WorldSpace;
    rc.gl.Enable(GL_BLEND);
    rc.gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    rc.gl.DepthMask(GL_FALSE);
    rc.gl.Disable(GL_CULL_FACE);
    rc.batch->Begin(viewProjection);
    for (const UiDrawItem& item : canvas.items) {
        if (item.image) {
            DrawImage(rc, scene, item);
        } else if (item.text) {
            const Text& text = *item.text;
            const float pixelsPerUnit =
                inWorld ? ProjectedPixelsPerUnit(item, viewProjection, viewport) : item.pixelsPerUnit;
            DrawText(rc, text.text(), float(text.fontSize), pixelsPerUnit, rc.config.boldInterfaceText,
                     item.localRect, text.alignment, ToVec(item.color), CornerMap{item.worldCorners}, item.localRect);
        }
    }
    rc.batch->Flush();
}

void DrawScreenOverlays(RenderContext& rc, const FrameScene& scene, const RenderOverlay* overlay, glm::ivec2 frame) {
    const GlApi& gl = rc.gl;
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_STENCIL_TEST);
    gl.Viewport(0, 0, frame.x, frame.y);
    const glm::mat4 screen = glm::ortho(0.0f, scene.uiScreen.x, 0.0f, scene.uiScreen.y, -1.0e4f, 1.0e4f);
    for (const UiDrawCanvas& canvas : scene.canvases) {
        // A camera canvas whose camera draws nothing shows as an overlay would.
        const bool orphan = canvas.renderMode == Canvas::RenderMode::ScreenSpaceCamera &&
                            (!canvas.camera || !canvas.camera->enabled() || !canvas.camera->object() ||
                             !canvas.camera->object()->activeInHierarchy());
        if (orphan || canvas.renderMode == Canvas::RenderMode::ScreenSpaceOverlay)
            DrawCanvas(rc, scene, canvas, screen, glm::vec2(frame));
    }

    if (!overlay || overlay->layers().empty()) return;
    std::vector<const RenderOverlay::Layer*> layers;
    for (const auto& [name, layer] : overlay->layers()) layers.push_back(&layer);
    std::stable_sort(layers.begin(), layers.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
    const glm::vec2 size = RenderOverlay::Size(glm::vec2(frame));
    const float pixelsPerUnit = float(frame.x) / RenderOverlay::kReferenceWidth;
    rc.batch->Begin(glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f));
    const GLuint white = rc.textures->white().id;
    for (const RenderOverlay::Layer* layer : layers)
        for (const RenderOverlay::Item& item : layer->items()) {
            const glm::vec4 color = ToVec(item.color);
            const Rect& a = item.area;
            if (item.kind == RenderOverlay::Item::Kind::Rect) {
                rc.batch->Use(white, int(ShadeMode::Unlit));
                rc.batch->Quad({{a.x, a.y, 0}, {0, 0}, color}, {{a.x + a.width, a.y, 0}, {1, 0}, color},
                               {{a.x + a.width, a.y + a.height, 0}, {1, 1}, color}, {{a.x, a.y + a.height, 0}, {0, 1}, color});
            } else {
                const std::array<glm::vec3, 4> corners{glm::vec3(a.x, a.y, 0), glm::vec3(a.x, a.y + a.height, 0),
                                                       glm::vec3(a.x + a.width, a.y + a.height, 0),
                                                       glm::vec3(a.x + a.width, a.y, 0)};
                DrawText(rc, item.text, item.fontSize, pixelsPerUnit, item.bold, a, item.alignment, color,
                         CornerMap{corners}, a);
            }
        }
    rc.batch->Flush();
}

}  // namespace engine
