#pragma once
// A world with input and the UI system on a 540x960 screen, and quick builders for canvases and
// elements, for the ui tests.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

struct Layout {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, size{100.0f};
};

class UiTestWorld {
public:
    UiTestWorld() {
        world.SetService<engine::Platform>(&platform);
        input = &engine::InstallInput(world);
        ui = &engine::InstallUi(world);
    }

    void Frame() { world.Frame(1.0 / 60); }

    // A screen-space canvas scaled from the 1080x1920 reference (0.5 on this screen), or one whose
    // units are pixels.
    engine::Canvas& ScaledCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::Canvas& c = BareCanvas(name, sortingOrder);
        c.gameObject().AddComponent<engine::CanvasScaler>();
        return c;
    }
    engine::Canvas& PixelCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::Canvas& c = BareCanvas(name, sortingOrder);
        c.gameObject().AddComponent<engine::CanvasScaler>()->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        return c;
    }
    engine::Canvas& BareCanvas(const std::string& name, int sortingOrder = 0) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(world.NameToLayer("UI"));
        o->AddComponent<engine::RectTransform>();
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return *c;
    }

    // An element under parent, on the UI layer, laid out as given.
    engine::RectTransform& Element(const std::string& name, engine::Component& parent, const Layout& l = {}) {
        engine::Object* o = world.CreateObject(name, &parent.transform());
        o->SetLayer(world.NameToLayer("UI"));
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchors(l.anchorMin, l.anchorMax);
        rt->SetPivot(l.pivot);
        rt->SetSizeDelta(l.size);
        rt->SetAnchoredPosition(l.position);
        return *rt;
    }
    // The same with an Image, which takes hits.
    engine::Image& ImageElement(const std::string& name, engine::Component& parent, const Layout& l = {}) {
        return *Element(name, parent, l).gameObject().AddComponent<engine::Image>();
    }

    void Down(int finger, glm::vec2 p) { input->queue().FingerDown(finger, p); }
    void Move(int finger, glm::vec2 p) { input->queue().FingerMove(finger, p); }
    void Up(int finger, glm::vec2 p) { input->queue().FingerUp(finger, p); }
    // Down in one frame, up in the next.
    void Tap(glm::vec2 p, int finger = 0) {
        Down(finger, p);
        Frame();
        Up(finger, p);
        Frame();
    }

    engine::Platform platform;  // 540x960; outlives the world
    engine::World world;
    engine::Input* input = nullptr;
    engine::UiSystem* ui = nullptr;
};

}  // namespace ui_test
