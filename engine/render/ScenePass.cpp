// The 3D part of a frame: what it draws, gathered once, and one camera's pass over it.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/assets/Assets.h"
#include "engine/view/Camera.h"
#include "engine/view/FloorOpening.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticleEffect.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The share of its depth a rim is drawn nearer than the floor it lies on: about eighty steps of a
// 24-bit depth buffer, a centimetre or so of the world at the camera's distance from the floor.
constexpr double kRimNearer = 5e-6;

// Model matrix from position and rotation with a scale of our own choosing.
glm::mat4 PoseMatrix(const Transform& t, const glm::vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()), scale);
}

struct Pass {
    RenderContext& rc;
    const FrameScene& scene;
    glm::mat4 viewProjection;
    glm::vec3 eye;
    glm::vec3 right, up;
    float pixelsPerUnit;  // on screen, for a length one unit from the eye (or anywhere, orthographic)

    // The radius in pixels a round mesh's outline is drawn at, from its largest half size.
    float RadiusInPixels(const glm::mat4& model) const {
        const float half = 0.5f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                            glm::length(glm::vec3(model[2]))});
        const float w = (viewProjection * model[3]).w;  // the distance along the view, or 1
        return w > 1e-4f ? half * pixelsPerUnit / w : std::numeric_limits<float>::infinity();
    }

    void Mesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color, ShadeMode mode, GLuint texture) {
        ShaderProgram& p = *rc.program;
        p.Set("uMvp", viewProjection * model);
        p.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(model)));
        p.Set("uColor", color);
        p.Set("uMode", int(mode));
        p.Set("uTextured", int(texture != rc.textures->white().id));
        rc.gl.ActiveTexture(GL_TEXTURE0);
        rc.gl.BindTexture(GL_TEXTURE_2D, texture);
        // Triangles wind so that, seen from the front, they run clockwise on screen; a mirroring
        // scale turns that round.
        rc.gl.FrontFace(glm::determinant(glm::mat3(model)) >= 0 ? GL_CW : GL_CCW);
        mesh.Draw();
    }

    // Through the mesh batch: flush it before anything else is drawn.
    void MeshRendererDraw(const MeshRenderer& mr) {
        const Material& m = mr.material;
        const GLuint texture = rc.textures->Sprite(scene.assets, m.texture.path).id;
        const glm::mat4 model = mr.transform().localToWorldMatrix();
        const int detail = IsRound(mr.mesh) ? DetailForRadius(RadiusInPixels(model)) : kFinestDetail;
        rc.meshBatch->Add(rc.PrimitiveData(mr.mesh, detail), model, ToVec(m.color), texture,
                          int(m.unlit ? ShadeMode::Unlit : ShadeMode::Lit));
    }
};

}  // namespace

// Picks out the renderers that are enabled and have something to draw. Whether an object is active
// in its hierarchy is tested later, in each camera's pass.
FrameScene GatherFrameScene(World& world) {
    FrameScene scene;
    scene.assets = world.Service<Assets>();
    for (MeshRenderer* m : world.FindObjectsOfType<MeshRenderer>())
        if (m->enabled()) scene.meshes.push_back(m);
    for (FloorOpening* o : world.FindObjectsOfType<FloorOpening>())
        if (o->enabled() && o->radius() > 0) scene.openings.push_back(o);
    for (ParticleEffect* p : world.FindObjectsOfType<ParticleEffect>())
        if (p->enabled() && !p->particles().empty()) scene.particles.push_back(p);
    for (LineRenderer* l : world.FindObjectsOfType<LineRenderer>())
        if (l->enabled() && l->positions.size() >= 2) scene.lines.push_back(l);
    // One light serves the whole scene. If the one found is disabled, the default direction below
    // applies, with FrameScene's initial colour and ambient.
    if (const Light* light = world.FindObjectOfType<Light>(); light && light->enabled()) {
        scene.lightDirection = light->transform().forward();
        scene.lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        scene.ambient = light->ambient;
    } else {
        // From above, a little from the front and the left, as a designer's default sun.
        scene.lightDirection = QuatFromEuler({50.0f, -30.0f, 0.0f}) * glm::vec3(0, 0, 1);
    }
    if (const Platform* platform = world.Service<Platform>(); platform && platform->screenWidth > 0 && platform->screenHeight > 0)
        scene.uiScreen = {float(platform->screenWidth), float(platform->screenHeight)};
    scene.canvases = BuildUiDrawList(world);
    return scene;
}

void DrawCameraPass(RenderContext& rc, const FrameScene& scene, const Camera& camera, glm::ivec2 frame) {
    const GlApi& gl = rc.gl;
    const glm::ivec4 vp = camera.PixelRect(frame.x, frame.y);
    gl.Viewport(vp.x, vp.y, vp.z, vp.w);
    gl.Scissor(vp.x, vp.y, vp.z, vp.w);
    gl.Enable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    GLbitfield clear = 0;
    if (camera.clearFlags != Camera::ClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        const Color& bg = camera.backgroundColor;
        gl.ClearColor(bg.r, bg.g, bg.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (clear) gl.Clear(clear);

    const Transform& ct = camera.transform();
    const glm::mat4 projection = camera.ProjectionMatrix(float(vp.z) / float(vp.w));
    Pass pass{rc, scene, projection * camera.ViewMatrix(), ct.position(), ct.right(), ct.up(),
              std::abs(projection[1][1]) * float(vp.w) * 0.5f};
    ShaderProgram& program = *rc.program;
    program.Use();
    program.Set("uTex", 0);
    program.Set("uLightDirection", glm::normalize(scene.lightDirection));
    program.Set("uLightColor", scene.lightColor);
    program.Set("uAmbient", scene.ambient);
    const GLuint white = rc.textures->white().id;

    gl.Disable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);

    std::vector<const FloorOpening*> openings;
    for (const FloorOpening* o : scene.openings)
        if (o->object()->activeInHierarchy()) openings.push_back(o);
    std::vector<const MeshRenderer*> opaque, seeThrough, cut;
    for (const MeshRenderer* mr : scene.meshes) {
        if (!mr->object()->activeInHierarchy()) continue;
        if (mr->material.color.a < 1.0f) seeThrough.push_back(mr);
        else if (mr->cutByOpenings && !openings.empty()) cut.push_back(mr);
        else opaque.push_back(mr);
    }

    // The openings, by depth alone: their discs hold the nearest depth while the floor is drawn,
    // so the floor stays out of them, then the farthest, so that the pits below and whatever fell
    // in show through. (The stencil would do the same with more pipeline states; a software
    // renderer compiles a shader for each one.)
    const auto discDepth = [&](double depth) {
        gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl.DepthFunc(GL_ALWAYS);
        gl.DepthRange(depth, depth);
        gl.Disable(GL_CULL_FACE);
        for (const FloorOpening* o : openings) {
            const float d = 2 * o->radius();
            pass.Mesh(rc.Primitive(PrimitiveMesh::Disc), PoseMatrix(o->transform(), {d, 1, d}),
                      glm::vec4(1.0f), ShadeMode::Unlit, white);
        }
        gl.DepthRange(0.0, 1.0);
        gl.DepthFunc(GL_LEQUAL);
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.Enable(GL_CULL_FACE);
    };
    if (!cut.empty()) {
        discDepth(0.0);
        rc.meshBatch->Begin(pass.viewProjection);
        for (const MeshRenderer* mr : cut) pass.MeshRendererDraw(*mr);
        rc.meshBatch->Flush();
        discDepth(1.0);
    }
    if (!openings.empty()) {
        gl.Disable(GL_CULL_FACE);  // seen from inside
        for (const FloorOpening* o : openings) {
            const float d = 2 * o->radius();
            pass.Mesh(*rc.pit, PoseMatrix(o->transform(), {d, std::max(o->pitDepth, 0.01f), d}), ToVec(o->pitColor),
                      ShadeMode::Pit, white);
        }
        gl.Enable(GL_CULL_FACE);
    }
    rc.meshBatch->Begin(pass.viewProjection);
    for (const MeshRenderer* mr : opaque) pass.MeshRendererDraw(*mr);
    rc.meshBatch->Flush();

    // Blended from here on: premultiplied alpha, depth tested, not written.
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);

    // Rims lie on the floor around their openings, drawn a hair nearer than it so that they win
    // its depth test. A depth range does that without polygon offset, which a software renderer
    // compiles a triangle set-up routine of its own for (at every start-up: it keeps no copy).
    if (!openings.empty()) {
        gl.Disable(GL_CULL_FACE);
        gl.DepthRange(0.0, 1.0 - kRimNearer);
        for (const FloorOpening* o : openings) {
            const float scale = std::max(o->rimScale, 1.0f);
            const float d = 2 * o->radius() * scale;
            program.Set("uInnerRadius", 1.0f / scale);
            const GLuint texture = rc.textures->Sprite(scene.assets, o->rimSprite.path).id;
            // The disc's texture coordinates span its square, so the sprite lies on the disc.
            pass.Mesh(rc.Primitive(PrimitiveMesh::Disc), PoseMatrix(o->transform(), {d, 1, d}),
                      ToVec(o->rimColor), ShadeMode::Rim, texture);
        }
        gl.DepthRange(0.0, 1.0);
        gl.Enable(GL_CULL_FACE);
    }

    std::sort(seeThrough.begin(), seeThrough.end(), [&](const MeshRenderer* a, const MeshRenderer* b) {
        const glm::vec3 pa = a->transform().position() - pass.eye, pb = b->transform().position() - pass.eye;
        return glm::dot(pa, pa) > glm::dot(pb, pb);
    });
    rc.meshBatch->Begin(pass.viewProjection);
    for (const MeshRenderer* mr : seeThrough) pass.MeshRendererDraw(*mr);
    rc.meshBatch->Flush();
    gl.Disable(GL_CULL_FACE);

    // Particles and lines through the batch.
    VertexBatch& batch = *rc.batch;
    batch.Begin(pass.viewProjection);
    for (const ParticleEffect* effect : scene.particles) {
        if (!effect->object()->activeInHierarchy()) continue;
        batch.Use(white, int(ShadeMode::SoftDot));
        const float half = effect->size * 0.5f;
        const glm::vec3 r = pass.right * half, u = pass.up * half;
        for (const ParticleEffect::Particle& p : effect->particles()) {
            const float life = effect->lifetime > 0 ? std::clamp(1.0f - p.age / effect->lifetime, 0.0f, 1.0f) : 1.0f;
            const glm::vec4 c{effect->color.r, effect->color.g, effect->color.b, effect->color.a * life};
            batch.Quad({p.position - r - u, {0, 0}, c}, {p.position + r - u, {1, 0}, c}, {p.position + r + u, {1, 1}, c},
                       {p.position - r + u, {0, 1}, c});
        }
    }
    for (const LineRenderer* line : scene.lines) {
        if (!line->object()->activeInHierarchy()) continue;
        batch.Use(white, int(ShadeMode::Unlit));
        const glm::vec4 c = ToVec(line->color);
        const float half = line->width * 0.5f;
        std::vector<glm::vec3> points;
        for (const glm::vec3& p : line->positions)
            points.push_back(line->useWorldSpace ? p : line->transform().TransformPoint(p));
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 a = points[i], b = points[i + 1];
            const glm::vec3 along = b - a;
            glm::vec3 side = glm::cross(along, pass.eye - (a + b) * 0.5f);
            if (glm::dot(side, side) < 1e-12f) continue;
            side = glm::normalize(side) * half;
            batch.Quad({a - side, {0, 0}, c}, {b - side, {1, 0}, c}, {b + side, {1, 1}, c}, {a + side, {0, 1}, c});
        }
    }
    batch.Flush();

    // World-space canvases in the scene, then the canvases this camera shows over its view.
    for (const UiDrawCanvas& canvas : scene.canvases)
        if (canvas.renderMode == Canvas::RenderMode::WorldSpace)
            DrawCanvas(rc, scene, canvas, pass.viewProjection, glm::vec2(vp.z, vp.w));
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, frame.x, frame.y);
    const glm::mat4 screen = glm::ortho(0.0f, scene.uiScreen.x, 0.0f, scene.uiScreen.y, -1.0e4f, 1.0e4f);
    for (const UiDrawCanvas& canvas : scene.canvases)
        if (canvas.renderMode == Canvas::RenderMode::ScreenSpaceCamera && canvas.camera == &camera)
            DrawCanvas(rc, scene, canvas, screen, glm::vec2(frame));
    gl.DepthMask(GL_TRUE);
}

}  // namespace engine
