#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiTestWorld.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiDrawList.h"

namespace {

using ui_test::Layout;

// Writes every user-interface callback it gets into a shared log: "down Fire (50,50)".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IUpdateSelectedHandler {
    QM_COMPONENT(Recorder)
public:
    std::vector<std::string>* log = nullptr;
    int updates = 0;
    int hits = 0;

    void OnPointerDown(engine::PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Write("click", e); }
    void OnPointerEnter(engine::PointerEventData& e) override { Write("enter", e); }
    void OnPointerExit(engine::PointerEventData& e) override { Write("exit", e); }
    void OnUpdateSelected(engine::BaseEventData&) override { ++updates; }
    // Registers Hit under its name, so that a call wired by component and method name can find it.
    // hits therefore counts wired calls alone, while listeners count elsewhere.
    void Methods(engine::MethodVisitor& m) override { m.Method("Hit", [this] { ++hits; }); }

private:
    // The coordinates are cut to whole numbers, which keeps the expected strings exact; tests use
    // whole pixels. Without a log the recorder still counts updates and hits.
    void Write(const char* what, const engine::PointerEventData& e) {
        if (log)
            log->push_back(std::string(what) + " " + gameObject().name() + " (" + std::to_string(int(e.position.x)) + "," +
                           std::to_string(int(e.position.y)) + ")");
    }
};

// Runs a change to the interface when a finger goes down on it, or as the selected object's
// frame callback.
class Changer : public engine::Component, public engine::IPointerDownHandler, public engine::IUpdateSelectedHandler {
    QM_COMPONENT(Changer)
public:
    std::function<void()> change;
    void OnPointerDown(engine::PointerEventData&) override { Run(); }
    void OnUpdateSelected(engine::BaseEventData&) override { Run(); }

private:
    void Run() {
        if (change) std::exchange(change, nullptr)();
    }
};

class EventSystemTest : public ::testing::Test {
protected:
    // Builds the canvas inside w, so w has to stay declared before canvas: members are initialised
    // in the order of declaration, whatever the order written here.
    EventSystemTest() : canvas(w.PixelCanvas()) {}

    // A button with an image filling (x, 0)-(x + 100, 100), counting its clicks.
    engine::Button& MakeButton(const std::string& name, float x, int* clicks) {
        engine::Image& image = w.ImageElement(name, canvas, {{0, 0}, {0, 0}, {0, 0}, {x, 0}, {100, 100}});
        auto* button = image.gameObject().AddComponent<engine::Button>();
        // The listener keeps the pointer, not the count, so a test can reset its counter between
        // cases. The counter has to live as long as the button can be clicked.
        button->onClick.AddListener([clicks] { ++*clicks; });
        return *button;
    }
    Recorder& RecorderOn(engine::Component& c) {
        auto* r = c.gameObject().AddComponent<Recorder>();
        r->log = &log;
        return *r;
    }
    engine::EventSystem& events() { return w.ui->eventSystem(); }

    ui_test::UiTestWorld w;
    engine::Canvas& canvas;
    std::vector<std::string> log;
};

// What decides is where the finger goes down and where it lifts, not the way between. Leaving to x
// = 300 and coming back to (60, 60) still clicks, while a press that began at x = 300 never
// becomes a click by ending on the button.
TEST_F(EventSystemTest, AButtonClicksWhenTheFingerGoesDownAndUpOnIt) {
    int clicks = 0;
    MakeButton("Play", 0, &clicks);
    const struct {
        const char* name;
        std::vector<glm::vec2> path;  // down at the first point, moves, up at the last
        int clicks;
    } cases[] = {
        {"tap on it", {{50, 50}, {50, 50}}, 1},
        {"slide off and lift outside", {{50, 50}, {300, 50}, {300, 50}}, 0},
        {"slide off and back", {{50, 50}, {300, 50}, {60, 60}, {60, 60}}, 1},
        {"down outside, up on it", {{300, 50}, {50, 50}, {50, 50}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        w.Down(0, c.path.front());
        w.Frame();
        // Only the points between the first and the last are moves. The two-point tap skips this
        // loop and lifts on the frame after the press.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            w.Move(0, c.path[i]);
            w.Frame();
        }
        w.Up(0, c.path.back());
        w.Frame();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, ClickRunsWiredCallsAndListenersOnlyWhenAPressCould) {
    int clicks = 0;
    engine::Button& button = MakeButton("Play", 0, &clicks);
    Recorder& target = RecorderOn(button);
    // A wired call names its target by object, component and method; the empty braces stand for
    // its argument. The lookup ends in the Hit method that Recorder registers.
    button.onClick.calls().push_back({target.gameObject().ref(), "Recorder", "Hit", {}});
    auto* group = button.gameObject().AddComponent<engine::CanvasGroup>();

    button.Click();
    EXPECT_EQ(target.hits, 1);
    EXPECT_EQ(clicks, 1);

    const struct {
        const char* name;
        bool interactable, groupInteractable, active;
    } blocked[] = {
        {"not interactable", false, true, true},
        {"canvas group not interactable", true, false, true},
        {"inactive", true, true, false},
    };
    // Each case sets all three switches, so nothing carries over from the case before and just one
    // of them blocks. Both counters stay at the 1 from the first Click, through the direct call as
    // well as through a real tap.
    for (const auto& b : blocked) {
        SCOPED_TRACE(b.name);
        button.interactable = b.interactable;
        group->interactable = b.groupInteractable;
        button.gameObject().SetActive(b.active);
        button.Click();
        w.Tap({50, 50});
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(target.hits, 1);
    }
    // The event itself runs whatever the button's state.
    button.onClick.Invoke();
    EXPECT_EQ(clicks, 2);
}

// The icon covers (10, 10) to (40, 40) of the button but handles nothing, so its events climb to
// Fire. The press belongs to Fire until the finger lifts: Fire gets the up at (250, 60) although
// Other is under the finger, and Other gets only enter and exit. With press and release on
// different objects there is no click. Lifting also ends the hover, so an exit comes last.
TEST_F(EventSystemTest, PointerEventsGoToTheNearestHandlerAndUpToThePressedObject) {
    int clicks = 0;
    engine::Button& fire = MakeButton("Fire", 0, &clicks);
    RecorderOn(fire);
    w.ImageElement("Icon", fire, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {30, 30}});  // has no handler itself
    RecorderOn(w.ImageElement("Other", canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 0}, {100, 100}}));

    w.Down(0, {20, 20});  // on the icon
    w.Frame();
    w.Move(0, {250, 50});  // over the other element
    w.Frame();
    w.Up(0, {250, 60});
    w.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Fire (20,20)", "down Fire (20,20)", "exit Fire (250,50)",
                                             "enter Other (250,50)", "up Fire (250,60)", "exit Other (250,60)"}));
    EXPECT_EQ(clicks, 0);

    log.clear();
    w.Tap({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"enter Fire (20,20)", "down Fire (20,20)", "up Fire (20,20)",
                                             "click Fire (20,20)", "exit Fire (20,20)"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheLastPressedButtonIsSelectedAndGetsTheFrameCallback) {
    int clicks = 0;
    Recorder& a = RecorderOn(MakeButton("A", 0, &clicks));
    Recorder& b = RecorderOn(MakeButton("B", 200, &clicks));
    engine::Button& off = MakeButton("Off", 400, &clicks);
    off.interactable = false;
    const auto selectedName = [&] {
        const engine::Object* s = events().currentSelectedGameObject();
        return s ? s->name() : std::string("none");
    };
    // Each step: what the fingers do, then one frame. The callback goes out before the frame's
    // touches, so a press is felt from the next frame on.
    const struct {
        const char* name;
        std::function<void()> act;
        std::string selected;
        int aUpdates, bUpdates;
    } steps[] = {
        {"A pressed", [&] { w.Down(0, {50, 50}); }, "A", 0, 0},
        {"A held", [] {}, "A", 1, 0},
        {"A still held", [] {}, "A", 2, 0},
        {"B pressed with a second finger", [&] { w.Down(1, {250, 50}); }, "B", 3, 0},
        {"both held: only B", [] {}, "B", 3, 1},
        {"B released: stays selected", [&] { w.Up(1, {250, 50}); }, "B", 3, 2},
        {"A released", [&] { w.Up(0, {50, 50}); }, "B", 3, 3},
        {"a non-interactable button takes no selection", [&] { w.Down(0, {450, 50}); }, "none", 3, 4},
        {"lifted", [&] { w.Up(0, {450, 50}); }, "none", 3, 4},
        {"A again", [&] { w.Down(0, {50, 50}); }, "A", 3, 4},
        {"A released again", [&] { w.Up(0, {50, 50}); }, "A", 4, 4},
        {"a press on nothing clears it", [&] { w.Down(0, {500, 900}); }, "none", 5, 4},
    };
    // The update counts run on through all steps. When B is pressed, A is still selected as the
    // frame begins, so A goes from 2 to 3 and B stays at 0; B counts from the next frame.
    // Releasing a button keeps its selection, whereas pressing Off or empty space drops it after
    // one last callback to the old one.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        w.Frame();
        EXPECT_EQ(selectedName(), s.selected);
        EXPECT_EQ(a.updates, s.aUpdates);
        EXPECT_EQ(b.updates, s.bUpdates);
    }
    // Selecting from code needs no touch: the callback goes out at the start of the next frame and
    // takes B from 4 to 5.
    events().SetSelectedGameObject(&b.gameObject());
    w.Frame();
    EXPECT_EQ(b.updates, 5);
}

TEST_F(EventSystemTest, TheTargetGraphicShowsPressedAndDisabledLooks) {
    int clicks = 0;
    engine::Button& button = MakeButton("Play", 0, &clicks);
    engine::Image& image = *button.gameObject().GetComponent<engine::Image>();
    const engine::ColorBlock& colors = button.colors;
    // Builds a fresh draw list and picks out the image's final colour. If the image is not drawn,
    // the result is a default Color.
    const auto drawn = [&] {
        for (const auto& c : engine::BuildUiDrawList(w.world))
            for (const auto& item : c.items)
                if (item.graphic == &image) return item.color;
        return engine::Color{};
    };

    w.Down(0, {50, 50});
    w.Frame();
    EXPECT_EQ(image.tint(), colors.pressedColor);
    w.Move(0, {300, 50});  // still down, no longer over it
    w.Frame();
    EXPECT_EQ(image.tint(), colors.normalColor);
    w.Move(0, {50, 50});
    w.Frame();
    EXPECT_EQ(image.tint(), colors.pressedColor);
    w.Up(0, {50, 50});
    w.Frame();
    EXPECT_EQ(image.tint(), colors.normalColor);

    button.interactable = false;
    image.color = {1, 0, 0, 1};
    auto* group = button.gameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    // No frame runs after the button is disabled, so building the draw list has to be enough to
    // bring the tint up to date; read the tint after it, not before. The drawn colour is image
    // colour times tint times group alpha: red is 1 times the tint's red, green is 0, and alpha is
    // halved by the group.
    const engine::Color c = drawn();
    EXPECT_EQ(image.tint(), colors.disabledColor);
    EXPECT_FLOAT_EQ(c.r, colors.disabledColor.r);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.a, colors.disabledColor.a * 0.5f);

    // Without a transition the button leaves the tint alone, even though it is still not
    // interactable, so the white set by hand survives the tap.
    button.transition = engine::Selectable::Transition::None;
    image.SetTint({1, 1, 1, 1});
    w.Tap({50, 50});
    EXPECT_EQ(image.tint(), (engine::Color{1, 1, 1, 1}));
}

// The fingers of one frame share one look at the interface; what a handler changes must still
// reach the fingers after it.
TEST(EventSystem, AChangeAHandlerMakesIsSeenByTheNextFingerInTheSameFrame) {
    const glm::vec2 overTarget(250, 50);
    const struct {
        const char* name;
        std::function<void(engine::Image& target, engine::Component& far)> change;
        bool hit;
    } cases[] = {
        {"nothing changes", [](engine::Image&, engine::Component&) {}, true},
        {"moved by its Transform",
         [](engine::Image& t, engine::Component&) { t.transform().SetLocalPosition(t.transform().localPosition() + glm::vec3(300, 0, 0)); },
         false},
        {"moved by its anchored position",
         [](engine::Image& t, engine::Component&) { t.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, 0}); }, false},
        {"shrunk", [](engine::Image& t, engine::Component&) { t.gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({10, 10}); },
         false},
        {"its image disabled", [](engine::Image& t, engine::Component&) { t.SetEnabled(false); }, false},
        {"its object hidden", [](engine::Image& t, engine::Component&) { t.gameObject().SetActive(false); }, false},
        {"destroyed", [](engine::Image& t, engine::Component&) { t.world().Destroy(&t.gameObject()); }, false},
        {"put under another parent", [](engine::Image& t, engine::Component& far) { t.transform().SetParent(&far.transform(), false); },
         false},
        {"a group stops raycasts",
         [](engine::Image& t, engine::Component&) { t.gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; },
         false},
        {"the canvas scaled up",
         [](engine::Image& t, engine::Component&) {
             t.gameObject().GetComponent<engine::RectTransform>()->rootCanvas()->gameObject().GetComponent<engine::CanvasScaler>()->scaleFactor = 2;
         },
         false},
    };
    for (const bool bySelected : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bySelected ? ", as the selected object's callback" : ", on a finger's down"));
            ui_test::UiTestWorld fresh;
            engine::Canvas& root = fresh.PixelCanvas();
            auto& changer = *fresh.ImageElement("Trigger", root, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}})
                                 .gameObject()
                                 .AddComponent<Changer>();
            engine::Image& target = fresh.ImageElement("Target", root, {{0, 0}, {0, 0}, {0, 0}, {200, 0}, {100, 100}});
            engine::RectTransform& far = fresh.Element("Far", root, {{0, 0}, {0, 0}, {0, 0}, {400, 800}, {100, 100}});
            fresh.Frame();
            const engine::Object* targetObject = &target.gameObject();  // compared only: it may be destroyed
            changer.change = [&] { c.change(target, far); };
            if (bySelected) fresh.ui->eventSystem().SetSelectedGameObject(&changer.gameObject());
            else fresh.Down(0, {50, 50});
            fresh.Down(1, overTarget);
            fresh.Frame();
            EXPECT_FALSE(changer.change) << "the change never ran";
            const engine::PointerEventData* finger = fresh.ui->eventSystem().FindPointer(1);
            ASSERT_NE(finger, nullptr);
            EXPECT_EQ(finger->pointerCurrentRaycast.gameObject.Get() == targetObject, c.hit);
        }
    }
}

}  // namespace
