// Offscreen frames of a scene built in code, checked pixel by pixel: what the camera puts where,
// the floor opening and what falls into it, the interface and its texts, and that a frame is
// repeatable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "RenderTestScene.h"
#include "engine/view/Camera.h"
#include "engine/view/FloorOpening.h"
#include "engine/view/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/view/ParticleEffect.h"
#include "engine/ui/RenderOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using render_test::BuildRenderTestScene;
using render_test::RenderTestScene;

// Projection and rendering have to use the same size: WorldToScreenPoint answers in pixels of the
// frame it is given, and those pixels are looked up in the image directly.
constexpr int kWidth = 540, kHeight = 960;

// The weights add up to 1, so the result runs from 0 for black to 1 for white; pure red (255, 0,
// 0) gives 0.2126.
float Luminance(glm::u8vec4 p) { return (0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b) / 255.0f; }

// Where the scene's camera shows a world point, in pixels from the lower left.
glm::ivec2 Project(const RenderTestScene& s, glm::vec3 world) {
    // The fraction is cut off, so 270.9 means pixel 270. Nothing is clamped and nothing tells
    // whether the point is hidden behind something: callers must choose points that lie inside the
    // frame.
    const glm::vec3 p = s.camera->GetComponent<engine::Camera>()->WorldToScreenPoint(world, kWidth, kHeight);
    return {int(p.x), int(p.y)};
}

std::string Describe(glm::u8vec4 p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class RenderTest : public testing::Test {
protected:
    // One renderer serves the whole suite, so a test's frame may come after frames of other
    // scenes. Tests that need a renderer without a past go through RenderWorldToImage instead. The
    // pointer is released from its owner here and deleted in TearDownTestSuite.
    static void SetUpTestSuite() {
        auto r = engine::OffscreenRenderer::Create();
        ASSERT_TRUE(r.ok()) << r.error();
        s_renderer = r.value().release();
    }
    static void TearDownTestSuite() {
        delete s_renderer;
        s_renderer = nullptr;
    }

    // Frames are also written as PNG files to $QUAGMORA_RENDER_TEST_DIR when it is set, to look at.
    engine::RgbaImage Frame(RenderTestScene& s, const char* name) {
        engine::RgbaImage image = s_renderer->Render(*s.world, kWidth, kHeight);
        // A variable that is set but empty counts as not set. The result of saving is dropped on
        // purpose, so a directory that can't be written doesn't fail a test. Frames with the same
        // name overwrite each other, as the mirrored ones do.
        if (const char* dir = std::getenv("QUAGMORA_RENDER_TEST_DIR"); dir && *dir)
            (void)engine::SavePng(image, std::string(dir) + "/" + name + ".png");
        return image;
    }

    static engine::OffscreenRenderer* s_renderer;
};

engine::OffscreenRenderer* RenderTest::s_renderer = nullptr;

TEST_F(RenderTest, TheCameraPutsTheOpeningAndWhatIsAroundItWhereTheyAre) {
    auto s = BuildRenderTestScene();
    const engine::RgbaImage image = Frame(*s, "scene");
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // Every eighth pixel in both directions is sampled, 68 columns by 120 rows, and its red, green
    // and blue are packed into one number, as the set needs values it can order.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < kHeight; y += 8)
        for (int x = 0; x < kWidth; x += 8) {
            const glm::u8vec4 p = image.At(x, y);
            colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 50u) << "the frame is blank or nearly so";

    // Inside the opening the camera must see the dark pit and not the floor's surface, hence the
    // low limit on brightness.
    const glm::ivec2 centre = Project(*s, s->opening->transform().position());
    const glm::u8vec4 pit = image.At(centre.x, centre.y);
    EXPECT_LT(Luminance(pit), 0.1f) << "the opening's centre shows " << Describe(pit);

    const glm::ivec2 pickup = Project(*s, s->pickup->transform().position() + glm::vec3(0, 0.5f, 0));
    const glm::u8vec4 red = image.At(pickup.x, pickup.y);
    // The place is checked as well as the colour. If the camera's projection and the renderer were
    // mirrored alike, the colour checks would still agree with each other, and only this
    // comparison would fail.
    EXPECT_GT(pickup.x, centre.x + 40) << "the box at +x of the opening is drawn to its right";
    EXPECT_TRUE(red.r > 120 && red.g < 70 && red.b < 70) << "the box's top shows " << Describe(red);

    const glm::ivec2 fallen = Project(*s, s->fallen->transform().position() + glm::vec3(0, 0.2f, 0));
    const glm::u8vec4 ball = image.At(fallen.x, fallen.y);
    EXPECT_TRUE(ball.r > 100 && ball.g > 80 && ball.b < 60) << "the ball in the pit shows " << Describe(ball);

    // This box lies under unbroken floor, unlike the ball, which is seen through the opening. It
    // counts as showing when green leads red by more than 40: (100, 150, 90) would fail. The
    // brightness check then makes sure that the place shows lit floor and not a second hole.
    const glm::ivec2 buried = Project(*s, s->buried->transform().position() + glm::vec3(0, 0.25f, 0));
    const glm::u8vec4 floor = image.At(buried.x, buried.y);
    EXPECT_FALSE(floor.g > floor.r + 40) << "the box under the floor shows through it: " << Describe(floor);
    EXPECT_GT(Luminance(floor), 0.4f) << "the floor over the buried box shows " << Describe(floor);

    // The rim: the skin sprite's ring lies on the floor just outside the opening, coloured unlike
    // the floor beyond it.
    const float r = s->opening->GetComponent<engine::FloorOpening>()->radius();
    // Both points are measured from the world's origin, so they fit only an opening that stands
    // there. They lie on the -x side, away from the pickup. With a radius of 2 they are at x =
    // -2.2 and x = -3.2.
    const glm::ivec2 rimAt = Project(*s, {-r * 1.1f, 0, 0});
    const glm::ivec2 floorAt = Project(*s, {-r * 1.6f, 0, 0});
    const glm::u8vec4 rim = image.At(rimAt.x, rimAt.y), plain = image.At(floorAt.x, floorAt.y);
    // The differences of the three channels are added up: (200, 150, 100) against (170, 120, 70)
    // gives 90 and passes. The subtraction is done in int, so a darker rim counts as much as a
    // brighter one.
    EXPECT_GT(std::abs(int(rim.r) - plain.r) + std::abs(int(rim.g) - plain.g) + std::abs(int(rim.b) - plain.b), 80)
        << "rim " << Describe(rim) << " against floor " << Describe(plain);
}

TEST_F(RenderTest, AHiddenInterfaceElementLeavesItsAreaAndNothingElse) {
    auto s = BuildRenderTestScene();
    const engine::RgbaImage shown = Frame(*s, "timer-shown");
    // Taken while the timer is still active, and checked for a value, since the loop below reads
    // through the optional for each pixel.
    const auto rect = s->timer->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect.has_value());
    s->timer->SetActive(false);
    const engine::RgbaImage hidden = Frame(*s, "timer-hidden");

    int inside = 0, changedInside = 0, changedOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Pixel x covers the range from x to x + 1, so its centre, half a pixel further,
            // decides which side of the rectangle's edge it is on.
            const bool in = rect->Contains({x + 0.5f, y + 0.5f});
            const bool changed = shown.At(x, y) != hidden.At(x, y);
            inside += in;
            changedInside += in && changed;
            changedOutside += !in && changed;
        }
    // With 1000 pixels inside, more than 900 must change. The comparison is strict, so a rectangle
    // that covers no pixel of the frame fails too, as 0 is not greater than 0.
    EXPECT_GT(changedInside, inside * 9 / 10) << "the timer's area looks the same without it";
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(RenderTest, TheSameSceneGivesTheSameImage) {
    // Two separate builds, not one scene drawn twice, so building the scene has to be repeatable
    // as well. The shared renderer has also drawn the first frame by the time it draws the second,
    // and anything it carried over would show.
    auto first = BuildRenderTestScene();
    auto second = BuildRenderTestScene();
    const engine::RgbaImage a = Frame(*first, "run-1");
    const engine::RgbaImage b = Frame(*second, "run-2");
    EXPECT_TRUE(a == b) << "two renders of the same scene differ";
    // A renderer of its own, as a separate run would have.
    auto third = BuildRenderTestScene();
    auto c = engine::RenderWorldToImage(*third->world, kWidth, kHeight);
    ASSERT_TRUE(c.ok()) << c.error();
    EXPECT_TRUE(a == c.value()) << "a fresh renderer draws the scene differently";
}

TEST_F(RenderTest, AMirroredMeshLooksAsItsTwin) {
    // The box and the ball are symmetric: mirrored along any axis they cover the same pixels,
    // which they don't when a mirrored mesh's faces are taken for its back.
    auto plain = BuildRenderTestScene();
    const engine::RgbaImage expected = Frame(*plain, "unmirrored");
    // Each of these scales has an odd number of negative axes, so each one turns the winding of
    // the triangles around. A scale with two negative axes would be a plain rotation and would
    // test nothing here.
    for (const glm::vec3 mirror : {glm::vec3(-1, 1, 1), glm::vec3(1, -1, 1), glm::vec3(1, 1, -1), glm::vec3(-1, -1, -1)}) {
        SCOPED_TRACE(testing::Message() << "scaled by " << mirror.x << ", " << mirror.y << ", " << mirror.z);
        auto s = BuildRenderTestScene();
        // The mirror multiplies the scale the object already has, so its size is kept: (0.5, 0.5,
        // 0.5) becomes (-0.5, 0.5, 0.5).
        for (engine::Object* o : {s->pickup, s->fallen})
            o->transform().SetLocalScale(o->transform().localScale() * mirror);
        const engine::RgbaImage image = Frame(*s, "mirrored");
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) differing += image.At(x, y) != expected.At(x, y);
        // A few pixels of slack out of 518400, because a mirrored mesh's triangles may cover its
        // outline slightly differently. Faces drawn inside out would change far more than that.
        EXPECT_LT(differing, 60) << "pixels that differ from the unmirrored frame";
    }
}

TEST_F(RenderTest, AFilledImageShowsOnlyItsFilledPart) {
    auto s = BuildRenderTestScene();
    const engine::RgbaImage image = Frame(*s, "fill");
    const engine::Rect bar = *s->progress->GetComponent<engine::RectTransform>()->ScreenRect();
    const int y = int(bar.center().y);
    // The two samples sit at 30 and 80 percent of the bar's width, at mid-height, so the scene's
    // fill has to end between them. A bar 200 wide that starts at x = 100 is read at 160 and 260.
    // Moving the fill in the scene past either point breaks this test.
    const glm::u8vec4 filled = image.At(int(bar.x + bar.width * 0.3f), y);
    const glm::u8vec4 empty = image.At(int(bar.x + bar.width * 0.8f), y);
    EXPECT_TRUE(filled.g > 180 && filled.r < 100) << Describe(filled);
    // Only the fill's green is ruled out here; whatever lies behind the empty part may show.
    EXPECT_FALSE(empty.g > 180 && empty.r < 100) << Describe(empty);
}

TEST_F(RenderTest, CamerasDrawByDepthIntoTheirViewports) {
    auto s = BuildRenderTestScene();
    engine::Object* second = s->world->CreateObject("Inset Camera");
    second->transform().SetPosition({0, 20, 0});
    second->transform().SetEulerAngles({90, 0, 0});
    auto* inset = second->AddComponent<engine::Camera>();
    // The inset has to be drawn after the scene's camera, or that camera's picture would cover it.
    inset->depth = 1;
    // Fractions of the frame, measured from the lower left: in pixels the inset covers x from 270
    // to 540 and y from 0 to 240.
    inset->rect = {0.5f, 0.0f, 0.5f, 0.25f};
    inset->backgroundColor = {1, 0, 1, 1};
    s->floor->SetActive(false);  // the inset sees nothing but its background and the small things
    const engine::RgbaImage image = Frame(*s, "cameras");
    // Three pixels in from the frame's lower corners: (537, 3) is in the inset, (3, 3) is not.
    const glm::u8vec4 insetCorner = image.At(kWidth - 3, 3), mainCorner = image.At(3, 3);
    EXPECT_TRUE(insetCorner.r > 240 && insetCorner.g < 20 && insetCorner.b > 240) << Describe(insetCorner);
    EXPECT_FALSE(mainCorner.r > 240 && mainCorner.g < 20) << "the inset spills over: " << Describe(mainCorner);
    // Row 245, five rows above the inset's upper edge at 240, so a viewport that is too tall is
    // caught as well.
    const glm::u8vec4 above = image.At(kWidth - 3, kHeight / 4 + 5);
    EXPECT_FALSE(above.r > 240 && above.g < 20 && above.b > 240) << Describe(above);
}

TEST_F(RenderTest, ParticlesLinesAndTheOverlayAreDrawn) {
    auto s = BuildRenderTestScene();
    engine::Object* lineObject = s->world->CreateObject("Line");
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    // Slightly above the floor, which lies at y = 0, so that line and floor don't compete for the
    // same depth.
    line->positions = {{-4, 0.05f, 6}, {4, 0.05f, 6}};
    line->width = 0.4f;
    line->color = {0, 0, 1, 1};
    engine::Object* sparks = s->world->CreateObject("Sparks");
    sparks->transform().SetPosition({-2.5f, 1.0f, 0});
    auto* effect = sparks->AddComponent<engine::ParticleEffect>();
    effect->color = {1, 0, 1, 1};
    effect->size = 1.0f;
    // Without speed the particles stay where the effect stands, so projecting the object's own
    // position finds them.
    effect->speed = 0;
    // At 600 a second, the single frame of 1/60 second below is worth about ten particles.
    effect->rate = 600;
    effect->Play();
    s->world->Frame(1.0 / 60);  // emits a few particles where the effect stands
    ASSERT_FALSE(effect->particles().empty());

    const engine::RgbaImage image = Frame(*s, "effects");
    const glm::ivec2 onLine = Project(*s, {0, 0.05f, 6});
    const glm::u8vec4 blue = image.At(onLine.x, onLine.y);
    EXPECT_TRUE(blue.b > 200 && blue.r < 60 && blue.g < 60) << "line: " << Describe(blue);
    const glm::ivec2 atSparks = Project(*s, sparks->transform().position());
    const glm::u8vec4 magenta = image.At(atSparks.x, atSparks.y);
    EXPECT_TRUE(magenta.r > 200 && magenta.g < 90 && magenta.b > 200) << "particles: " << Describe(magenta);

    engine::RenderOverlay overlay;
    s->world->SetService<engine::RenderOverlay>(&overlay);
    // The overlay is laid out in the units that Size gives for this frame, so the panel takes its
    // extent from there and not from the frame's pixels.
    const glm::vec2 size = engine::RenderOverlay::Size({kWidth, kHeight});
    engine::RenderOverlay::Layer& panel = overlay.layer("panel");
    panel.AddRect({0, 0, size.x, size.y}, {0, 0, 0, 1});
    panel.AddText({0, 0, size.x, size.y}, "3", 400, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter, true);
    const engine::RgbaImage covered = Frame(*s, "overlay");
    int white = 0, black = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::u8vec4 p = covered.At(x, y);
            white += p.r > 250 && p.g > 250 && p.b > 250;
            black += p.r < 5 && p.g < 5 && p.b < 5;
        }
    EXPECT_GT(white, 2000) << "the overlay's text";
    // At least 95 percent of the 518400 pixels, that is more than 492480, must be nearly pure
    // black or white. The rest is left for the glyphs' edges, where the two blend into greys that
    // neither count takes in.
    EXPECT_GT(white + black, kWidth * kHeight * 95 / 100) << "the overlay covers everything";
    // The overlay is declared after the scene and is destroyed before it, so the world must let go
    // of the pointer while the overlay still exists.
    s->world->SetService<engine::RenderOverlay>(nullptr);
}

TEST_F(RenderTest, WorldCanvasesStandInTheSceneAndCameraCanvasesShowOverTheirCamera) {
    auto s = BuildRenderTestScene();
    engine::World& world = *s->world;
    // A sign 2 x 1 units in the world, to the left of the opening, facing the camera's way.
    engine::Object* sign = world.CreateObject("Sign");
    // The canvas keeps a scale of 1, so its size is in world units: 2 wide, reaching 1 unit to
    // each side of the centre. The edge checks below rest on that.
    sign->AddComponent<engine::RectTransform>()->SetSizeDelta({2, 1});
    sign->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    sign->AddComponent<engine::Image>()->color = {1, 0, 1, 1};
    sign->transform().SetPosition({-2.5f, 1.5f, 2});  // after the canvas placed it as an overlay on waking
    // A camera canvas with a cyan square in its lower-left corner.
    engine::Object* hud = world.CreateObject("Camera HUD");
    hud->SetLayer(world.NameToLayer("UI"));
    hud->AddComponent<engine::RectTransform>();
    auto* canvas = hud->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = s->camera->GetComponent<engine::Camera>();
    engine::Object* square = world.CreateObject("Square", &hud->transform());
    auto* rect = square->AddComponent<engine::RectTransform>();
    // Anchors and pivot all at (0, 0) put the square's own lower-left corner on the canvas's, so
    // it covers the corner whatever size the canvas has.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({60, 60});
    square->AddComponent<engine::Image>()->color = {0, 1, 1, 1};

    const auto magenta = [](glm::u8vec4 p) { return p.r > 240 && p.g < 15 && p.b > 240; };
    const auto cyan = [](glm::u8vec4 p) { return p.r < 15 && p.g > 240 && p.b > 240; };
    const engine::RgbaImage image = Frame(*s, "canvases");
    const glm::ivec2 at = Project(*s, sign->transform().position());
    EXPECT_TRUE(magenta(image.At(at.x, at.y))) << "the sign's centre shows " << Describe(image.At(at.x, at.y));
    // Its edges are where its corners project: 1 unit left and right of its centre.
    const glm::ivec2 left = Project(*s, sign->transform().position() + glm::vec3(-1.1f, 0, 0));
    const glm::ivec2 inside = Project(*s, sign->transform().position() + glm::vec3(-0.9f, 0, 0));
    // The samples lie 0.1 unit on either side of the sign's left edge, at 1.1 and 0.9 from its
    // centre, so a sign drawn too large fails the first check and one drawn too small the second.
    EXPECT_FALSE(magenta(image.At(left.x, left.y)));
    EXPECT_TRUE(magenta(image.At(inside.x, inside.y)));
    // Pixel (10, 10) is inside the square as long as its 60 units span more than ten pixels.
    EXPECT_TRUE(cyan(image.At(10, 10))) << Describe(image.At(10, 10));

    // With its camera off, a camera canvas shows as an overlay would.
    s->camera->GetComponent<engine::Camera>()->SetEnabled(false);
    const engine::RgbaImage dark = Frame(*s, "canvases-no-camera");
    EXPECT_TRUE(cyan(dark.At(10, 10))) << Describe(dark.At(10, 10));
}

// A sign in the world: a 300 x 100 canvas at 1/100 scale, leaning back, a few units in front of a
// camera that looks down at 45 degrees, with a yellow "00:20" over the whole of it.
struct WorldSign {
    engine::Platform platform;  // 540x960; outlives the world
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(1);
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Object* label = nullptr;

    WorldSign() {
        world->SetService<engine::Platform>(&platform);
        engine::Object* eye = world->CreateObject("Camera");
        eye->transform().SetPosition({0, 5, -5});
        eye->transform().SetEulerAngles({45, 0, 0});
        camera = eye->AddComponent<engine::Camera>();
        camera->backgroundColor = {0.1f, 0.1f, 0.15f, 1};

        engine::Object* sign = world->CreateObject("Sign");
        sign->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 100});
        canvas = sign->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
        // Set after the canvas has been added, because a canvas places itself when it wakes and
        // would overwrite the position. Lying on the camera's forward line, the sign's centre
        // falls in the middle of the view.
        sign->transform().SetPosition(eye->transform().position() + eye->transform().forward() * 5.0f);
        sign->transform().SetEulerAngles({60, 0, 0});
        // 300 x 100 canvas units become 3 x 1 world units. The font size stays in canvas units, so
        // the text must be rasterised for its size on screen and not for its size in the world.
        sign->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        label = world->CreateObject("Label", &sign->transform());
        auto* rect = label->AddComponent<engine::RectTransform>();
        // Anchors stretched from corner to corner with no size of their own make the label exactly
        // as large as the sign.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("00:20");
        text->fontSize = 50;
        text->color = {1, 1, 0, 1};
        text->alignment = engine::TextAnchor::MiddleCenter;
    }
    // The world goes while the platform it uses as a service still exists. The camera, canvas and
    // label pointers lead into that world and are dead from here on.
    ~WorldSign() { world.reset(); }

    // The label's rectangle as the camera shows it, in pixels from the lower left.
    engine::Rect ScreenRect() {
        const auto corners = label->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Starting from huge opposite values, the first corner replaces both. The sign leans 15
        // degrees away from the camera's view plane, so on screen it is not quite a rectangle, and
        // what comes back is the box around its four corners.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& c : corners) {
            const glm::vec3 p = camera->WorldToScreenPoint(c, kWidth, kHeight);
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
        return engine::Rect::FromMinMax(lo, hi);
    }
};

TEST_F(RenderTest, AWorldSpaceTextShowsSharpGlyphsInItsRectangleAndNothingElse) {
    const struct {
        const char* name;
        bool eventCamera;  // the canvas names the camera that draws it for its hits
    } cases[] = {{"without an event camera", false}, {"with the drawing camera as its event camera", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorldSign sign;
        if (c.eventCamera) sign.canvas->worldCamera = sign.camera;
        const engine::Rect rect = sign.ScreenRect();
        // The checks below count pixels of the frame, so a sign reaching past the left or right
        // edge would give counts that say little about the text.
        ASSERT_GT(rect.x, 0.0f);
        ASSERT_LT(rect.x + rect.width, float(kWidth));
        ASSERT_GT(rect.height, 60.0f) << "the sign is too small on screen to tell glyphs apart";
        const engine::RgbaImage shown = s_renderer->Render(*sign.world, kWidth, kHeight);
        sign.label->SetActive(false);
        // The same scene without the label serves as the background: a pixel that is equal in both
        // frames was not touched by the text.
        const engine::RgbaImage hidden = s_renderer->Render(*sign.world, kWidth, kHeight);
        if (const char* dir = std::getenv("QUAGMORA_RENDER_TEST_DIR"); dir && *dir)
            (void)engine::SavePng(shown, std::string(dir) + "/world-text-" +
                                             (c.eventCamera ? "event-camera" : "no-event-camera") + ".png");

        // Inside: glyphs in the text's colour with the background between them, and little in
        // between the two (a text rasterised far below its size on screen smears into blurs).
        constexpr int kMargin = 4;
        int yellow = 0, background = 0, blended = 0, inside = 0, changedOutside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const glm::u8vec4 p = shown.At(x, y);
                const bool changed = p != hidden.At(x, y);
                const float px = x + 0.5f, py = y + 0.5f;
                // Pixels up to four outside the rectangle count neither way, as glyph edges may
                // soften there. With a left edge at x = 100, pixel 97 has its centre at 97.5 and
                // is skipped, while pixel 95, at 95.5, lies beyond the margin and must not change.
                if (rect.Contains({px, py})) {
                    ++inside;
                    const bool isYellow = p.r > 230 && p.g > 230 && p.b < 60;
                    yellow += isYellow;
                    background += !changed;
                    // Touched by the text, but not in its full colour: the soft edge of a glyph.
                    blended += changed && !isYellow;
                } else if (px < rect.x - kMargin || px > rect.x + rect.width + kMargin || py < rect.y - kMargin ||
                           py > rect.y + rect.height + kMargin) {
                    changedOutside += changed;
                }
            }
        // For 20000 pixels inside, more than 1000 must be yellow and more than 5000 untouched;
        // with 3000 yellow ones, fewer than 1500 may be blended. The last limit is relative to the
        // yellow count, since sharp glyphs have little edge for their area.
        EXPECT_GT(yellow, inside / 20) << "too little of the text's colour";
        EXPECT_GT(background, inside / 4) << "the text covers its rectangle";
        EXPECT_LT(blended, yellow / 2) << "the glyphs' edges are smeared: " << blended << " blended against " << yellow
                                       << " in the text's colour";
        EXPECT_EQ(changedOutside, 0) << "the text draws outside its rectangle";
    }
}

TEST_F(RenderTest, GlyphsNewToAFaceLeaveTheTextsDrawnBeforeThemInItIntact) {
    // Two texts of one size on one canvas, the second with more new glyphs than the face's texture
    // holds; the first (the timer's) must look as it does alone. Fresh renderers: faces start empty.
    const auto frame = [](bool second) {
        auto s = BuildRenderTestScene();
        s->timer->GetComponentInChildren<engine::Text>()->fontSize = 250;
        engine::Object* more = s->world->CreateObject("More", &s->timer->transform());
        more->SetLayer(s->world->NameToLayer("UI"));
        auto* rect = more->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({1000, 200});
        rect->SetAnchoredPosition({0, -1000});  // well below the timer and the progress bar
        auto* text = more->AddComponent<engine::Text>();
        text->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 123456789");
        text->fontSize = 250;
        // The second text is built in both runs and only switched off in one, so the two scenes
        // differ in nothing but whether it is drawn.
        more->SetActive(second);
        auto image = engine::RenderWorldToImage(*s->world, kWidth, kHeight);
        EXPECT_TRUE(image.ok()) << image.error();
        // A failed render gives an empty image, which the assertions after the two calls turn into
        // a stop before any pixel is read.
        return image.ok() ? image.value() : engine::RgbaImage{};
    };
    const engine::RgbaImage alone = frame(false), together = frame(true);
    ASSERT_FALSE(alone.empty());
    ASSERT_FALSE(together.empty());
    // The band above the progress bar holds the timer and its overflowing text, and nothing else.
    int differ = 0;
    // Rows count from the bottom, so these are the top 120 of the frame, from 840 to 959.
    for (int y = kHeight - 120; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differ += alone.At(x, y) != together.At(x, y);
    EXPECT_EQ(differ, 0) << "the timer's text changes when a later text fills the face";
    // Without this check the test would also pass if the second text never appeared and so never
    // put a glyph into the face.
    EXPECT_FALSE(alone == together) << "the second text is not drawn";
}

}  // namespace
