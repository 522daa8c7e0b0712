/*
 * Sets up the GL state that the drawing passes share, then draws a world's frame into the window
 * or an offscreen target and can read the pixels back. Create loads the GL functions, builds the
 * shader, then fills one RenderContext with meshes, textures, fonts and batches, which every later
 * frame reuses. Render and RenderToImage both go through Impl::Draw, which gathers the scene once,
 * runs a pass per enabled camera and ends with the overlays. Reading takes whichever framebuffer
 * is bound, so binding comes before it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RenderOverlay.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// One program draws everything (meshes, pits, rims, particles, lines, the interface): a software
// renderer compiles a shader once per pipeline state it meets, so fewer programs and states make a
// quicker first frame. Meshes leave aColor at its constant white; the batch leaves aNormal at 0.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Textures hold premultiplied alpha; colours are straight; the output is premultiplied.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uMode;          // 0 lit, 1 unlit, 2 pit wall, 3 rim, 4 soft round dot
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uInnerRadius; // rim: the opening, as a fraction of the rim square's half size
uniform int uTextured;      // 0: the texture is plain white, so it is not read
out vec4 oColor;
void main() {
    vec4 tint = uColor * vColor;
    if (uMode == 4) {
        float a = tint.a * (1.0 - smoothstep(0.55, 1.0, length(vUv - 0.5) * 2.0));
        oColor = vec4(tint.rgb * a, a);
        return;
    }
    if (uMode == 2) {
        oColor = vec4(tint.rgb * mix(1.0, 0.12, clamp(vUv.y, 0.0, 1.0)), 1.0);
        return;
    }
    // Rims are blended and write no depth, so a clear fragment leaves what lies below as a discarded
    // one would; a shader that never discards lets a software renderer test depth before shading.
    if (uMode == 3 && length(vUv - 0.5) * 2.0 < uInnerRadius) {
        oColor = vec4(0.0);
        return;
    }
    // Reading a texture is most of a software renderer's cost per fragment.
    vec4 texel = vec4(1.0);
    if (uTextured != 0) texel = texture(uTex, vUv);
    vec3 rgb = tint.rgb * texel.rgb;
    float a = tint.a * texel.a;
    if (uMode == 3 && a < 0.004) {
        oColor = vec4(0.0);
        return;
    }
    if (uMode == 0) {
        // Ambient fills what the light leaves: a face turned full to a white light of intensity 1
        // shows its own colour, one turned away shows the ambient share of it.
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        rgb *= uAmbient + (1.0 - uAmbient) * diffuse * uLightColor;
    }
    oColor = vec4(rgb * tint.a, a);
}
)";

}  // namespace

// Owns the GL objects behind a Renderer but merely points at the window, whose context must still
// exist when this is destroyed.
struct Renderer::Impl {
    RenderContext rc;
    Window* window = nullptr;
    // Zero means no offscreen target exists; the three names are created and deleted together, and
    // fboSize holds the size they were allocated for.
    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    glm::ivec2 fboSize{0, 0};

    // GL names can be deleted only with their context current, hence MakeCurrent first. The
    // batches go before the textures and the program they were built with. This also runs when
    // Create fails halfway: members not yet made are null, and resetting those does nothing.
    ~Impl() {
        if (window) window->MakeCurrent();
        ReleaseTarget();
        rc.meshBatch.reset();
        rc.batch.reset();
        rc.fonts.reset();
        rc.textures.reset();
        rc.pit.reset();
        for (auto& levels : rc.primitives)
            for (auto& m : levels) m.reset();
        rc.program.reset();
    }

    void ReleaseTarget() {
        if (!fbo) return;
        rc.gl.DeleteFramebuffers(1, &fbo);
        rc.gl.DeleteRenderbuffers(1, &colorBuffer);
        rc.gl.DeleteRenderbuffers(1, &depthBuffer);
        fbo = colorBuffer = depthBuffer = 0;
        fboSize = {0, 0};
    }

    bool EnsureTarget(glm::ivec2 size) {
        if (fbo && fboSize == size) return true;
        ReleaseTarget();
        const GlApi& gl = rc.gl;
        gl.GenFramebuffers(1, &fbo);
        gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
        gl.GenRenderbuffers(1, &colorBuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        gl.GenRenderbuffers(1, &depthBuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        // One packed buffer serves the depth and stencil attachments. The 24 depth bits matter to
        // the rims in the camera pass: their depth share of 5e-6 is about 84 steps of 1/2^24, and
        // a coarser format would leave fewer.
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        fboSize = size;
        return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void Draw(World& world, glm::ivec2 frame, GLuint framebuffer) {
        window->MakeCurrent();
        const GlApi& gl = rc.gl;
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // glClear obeys the scissor box and the colour and depth masks, so state left by earlier
        // drawing could leave part of the old frame standing. The whole frame is cleared to opaque
        // black here because a camera's viewport may cover just part of it, or its clear flags may
        // ask for no clearing.
        gl.Disable(GL_SCISSOR_TEST);
        gl.Viewport(0, 0, frame.x, frame.y);
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.DepthMask(GL_TRUE);
        gl.ClearColor(0, 0, 0, 1);
        gl.ClearDepth(1.0);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        // Holds raw pointers into the world, so it must not outlive this call.
        const FrameScene scene = GatherFrameScene(world);
        std::vector<Camera*> cameras;
        for (Camera* c : world.FindObjectsOfType<Camera>())
            if (c->enabled()) cameras.push_back(c);
        // Later cameras paint over earlier ones. Stability keeps equal depths in the order they
        // were found: depths 1, 0, 0 draw as the two zeros in found order, then the 1 on top.
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        for (const Camera* camera : cameras) DrawCameraPass(rc, scene, *camera, frame);
        DrawScreenOverlays(rc, scene, world.Service<RenderOverlay>(), frame);
    }

    // Copies from the framebuffer bound at the time, so the caller binds it first. The byte count
    // is worked out in size_t, since a large frame could overflow int.
    RgbaImage Read(glm::ivec2 size) const {
        RgbaImage image{size.x, size.y, std::vector<std::uint8_t>(std::size_t(size.x) * std::size_t(size.y) * 4)};
        // Rows must be packed without padding to match the vector's size: under an alignment of 8,
        // a row 3 pixels wide (12 bytes) would take 16.
        rc.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        rc.gl.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        // GL's rows run bottom to top, the image's top to bottom: turned over in place.
        const std::size_t stride = std::size_t(size.x) * 4;
        // Stops at half the height, or each pair would be swapped back. With 5 rows, 0 swaps with
        // 4 and 1 with 3, and row 2 stays.
        for (int y = 0; y < size.y / 2; ++y)
            std::swap_ranges(image.pixels.begin() + std::ptrdiff_t(std::size_t(y) * stride),
                             image.pixels.begin() + std::ptrdiff_t(std::size_t(y + 1) * stride),
                             image.pixels.begin() + std::ptrdiff_t(std::size_t(size.y - 1 - y) * stride));
        // Meshes in the opaque pass are drawn without blending and write their texture's alpha, so
        // a half-clear texel would leave a half-clear pixel in the image. The frame is meant to be
        // seen as opaque.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
        return image;
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

// The order matters: a current context before loading functions, functions before any GL object,
// and the program and white texture before the batches that take them. An early return destroys
// the partly filled Impl.
Result<std::unique_ptr<Renderer>> Renderer::Create(Window& window, RendererConfig config) {
    window.MakeCurrent();
    auto impl = std::make_unique<Impl>();
    impl->window = &window;
    RenderContext& rc = impl->rc;
    rc.config = std::move(config);
    if (const char* missing = rc.gl.Load(&Window::GetProcAddress))
        return Fail(std::string("OpenGL 3.3: the context has no ") + missing);
    // Lives until Create returns, so the program must not hold on to its address.
    const ProgramCache cache(rc.config.programCacheDir);
    auto program = ShaderProgram::Build(rc.gl, "scene", kVertexShader, kFragmentShader, &cache);
    if (!program) return Fail(program.error());
    rc.program.emplace(std::move(program.value()));
    // Meshes that are not round start at kFinestDetail; their lower levels stay null, and
    // RenderContext::Level sends every request for them to the finest. Looking up the arrays
    // without it could dereference null.
    for (int m = 0; m < int(rc.primitives.size()); ++m)
        for (int detail = IsRound(PrimitiveMesh(m)) ? 0 : kFinestDetail; detail < kDetailLevels; ++detail) {
            // The CPU copy is kept as well because mesh renderers are drawn through the mesh batch
            // from this data, while the opening discs draw the GpuMesh directly.
            MeshData& data = rc.primitiveData[std::size_t(m)][std::size_t(detail)];
            data = BuildPrimitiveMesh(PrimitiveMesh(m), detail);
            rc.primitives[std::size_t(m)][std::size_t(detail)] = std::make_unique<GpuMesh>(rc.gl, data);
        }
    rc.pit = std::make_unique<GpuMesh>(rc.gl, BuildPitMesh());
    rc.textures = std::make_unique<TextureCache>(rc.gl);
    rc.fonts = std::make_unique<FontAtlas>(rc.gl, rc.config.regularFont, rc.config.boldFont);
    rc.batch = std::make_unique<VertexBatch>(rc.gl, *rc.program, rc.textures->white().id);
    rc.meshBatch = std::make_unique<MeshBatch>(rc.gl, *rc.program, rc.textures->white().id);
    // The constructor is private, so make_unique can't reach it. Moving the pointer leaves the
    // Impl where it is on the heap, so the addresses of rc.gl and the program given out above stay
    // valid.
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::Render(World& world, int width, int height) {
    // Framebuffer 0 is the window's own. Sizes are raised to at least 1, so a window shrunk to 0 x
    // 720 draws as 1 x 720.
    m_impl->Draw(world, {std::max(width, 1), std::max(height, 1)}, 0);
}

RgbaImage Renderer::RenderToImage(World& world, int width, int height) {
    const glm::ivec2 size{std::max(width, 1), std::max(height, 1)};
    if (!m_impl->EnsureTarget(size)) return {};
    m_impl->Draw(world, size, m_impl->fbo);
    // Draw leaves the offscreen target bound, which is what Read needs; the window's framebuffer
    // is bound again only afterwards.
    RgbaImage image = m_impl->Read(size);
    m_impl->rc.gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

// Draws nothing itself. In a double-buffered window this reads the back buffer, whose contents are
// undefined after a swap, so call it between Render and the swap.
RgbaImage Renderer::ReadWindowPixels(int width, int height) {
    m_impl->window->MakeCurrent();
    m_impl->rc.gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return m_impl->Read({std::max(width, 1), std::max(height, 1)});
}

void Renderer::Finish() { m_impl->rc.gl.Finish(); }

// The optional is always filled here, since Create hands out no Renderer without a built program.
bool Renderer::programFromCache() const { return m_impl->rc.program->fromCache(); }

}  // namespace engine
