#pragma once
// Internal to engine/render: what the drawing passes share (GL functions, shaders, meshes,
// textures, fonts, the vertex batch), owned by the Renderer, and the passes themselves.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/render/VertexBatch.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Assets;
class Camera;
class FloorOpening;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class RenderOverlay;

// How the renderer's one shader colours a fragment (its uMode).
enum class ShadeMode { Lit = 0, Unlit = 1, Pit = 2, Rim = 3, SoftDot = 4 };

struct RenderContext {
    RendererConfig config;
    GlApi gl;
    std::optional<ShaderProgram> program;
    // By PrimitiveMesh, then level of detail: round meshes fill every level, the others the finest.
    std::array<std::array<std::unique_ptr<GpuMesh>, kDetailLevels>, 7> primitives;
    std::array<std::array<MeshData, kDetailLevels>, 7> primitiveData;  // the same, on the CPU, for the batch
    static int Level(PrimitiveMesh mesh, int detail) { return IsRound(mesh) ? detail : kFinestDetail; }
    const GpuMesh& Primitive(PrimitiveMesh mesh, int detail = kFinestDetail) const {
        return *primitives[std::size_t(mesh)][std::size_t(Level(mesh, detail))];
    }
    const MeshData& PrimitiveData(PrimitiveMesh mesh, int detail = kFinestDetail) const {
        return primitiveData[std::size_t(mesh)][std::size_t(Level(mesh, detail))];
    }
    std::unique_ptr<GpuMesh> pit;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<FontAtlas> fonts;
    std::unique_ptr<VertexBatch> batch;
    std::unique_ptr<MeshBatch> meshBatch;
};

// What one frame draws, gathered once for every camera.
struct FrameScene {
    Assets* assets = nullptr;
    std::vector<MeshRenderer*> meshes;
    std::vector<FloorOpening*> openings;
    std::vector<ParticleEffect*> particles;
    std::vector<LineRenderer*> lines;
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{1.0f};
    float ambient = 0.35f;
    glm::vec2 uiScreen{540.0f, 960.0f};   // the Platform's screen, which the canvases are laid out for
    std::vector<UiDrawCanvas> canvases;
};

FrameScene GatherFrameScene(World& world);
// One camera's pass into the bound framebuffer of the frame's size.
void DrawCameraPass(RenderContext& rc, const FrameScene& scene, const Camera& camera, glm::ivec2 frame);
// Screen-overlay canvases, then the overlay's layers, over the whole frame.
void DrawScreenOverlays(RenderContext& rc, const FrameScene& scene, const RenderOverlay* overlay, glm::ivec2 frame);
// One canvas's graphics through viewProjection onto a viewport of that many pixels (the batch is
// begun here and flushed at the end). A world-space canvas's texts are rasterised at the size this
// view shows them, whichever camera (if any) the canvas names for its hits.
void DrawCanvas(RenderContext& rc, const FrameScene& scene, const UiDrawCanvas& canvas, const glm::mat4& viewProjection,
                glm::vec2 viewport);

}  // namespace engine
