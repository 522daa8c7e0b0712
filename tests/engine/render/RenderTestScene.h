#pragma once
// A small scene built in code for the rendering tests and the render benchmark: a floor with an
// opening in it (a skin sprite on its rim), a red box on the floor at +x of the opening, a yellow
// ball fallen into the opening, a green box buried under the floor away from it, a camera looking
// down at the opening from behind, a light, and a scaled screen canvas with a timer panel (an
// image with a text) and a horizontally filled progress bar.
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

namespace render_test {

struct RenderTestScene {
    engine::Platform platform;  // 540x960; outlives the world
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Assets> assets;

    engine::Object* camera = nullptr;
    engine::Object* floor = nullptr;
    engine::Object* opening = nullptr;
    engine::Object* pickup = nullptr;   // the red box at +x of the opening
    engine::Object* fallen = nullptr;   // the yellow ball inside the pit
    engine::Object* buried = nullptr;   // the green box under the floor: never seen
    engine::Object* timer = nullptr;    // the timer panel (image and text)
    engine::Object* progress = nullptr;

    ~RenderTestScene() { world.reset(); }
};

std::unique_ptr<RenderTestScene> BuildRenderTestScene();

}  // namespace render_test
