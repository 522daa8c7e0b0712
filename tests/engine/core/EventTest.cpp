/*
 * Calls component methods by name, first directly through CallMethod and then through an Event's
 * wired calls and listeners. Target publishes its methods through a visitor and each one notes its
 * call in a list, so a test sees which method ran and with what converted argument.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace {

struct Target : engine::Component {
    QM_COMPONENT(Target)
public:
    std::vector<std::string> got;
    void Methods(engine::MethodVisitor& m) override {
        m.Method("Plain", [this] { got.push_back("Plain"); });
        m.Method("Count", [this](int n) { got.push_back("Count " + std::to_string(n)); });
        // to_string gives six decimals, so 1.5 becomes "1.500000" and is cut to "1.50".
        m.Method("Scale", [this](float f) { got.push_back("Scale " + std::to_string(f).substr(0, 4)); });
        m.Method("Say", [this](const std::string& s) { got.push_back("Say " + s); });
    }
};

}  // namespace

TEST(CallByName, ArgumentsFitTheMethodOrAreRefused) {
    engine::World w;
    Target* t = w.CreateObject("t")->AddComponent<Target>();
    // A float fits an int parameter (2.0 arrives as 2), but a number is refused where a string is
    // expected. An unknown method is refused as well.
    const struct {
        const char* method;
        engine::Argument arg;
        bool called;
        const char* got;
    } cases[] = {
        {"Plain", {}, true, "Plain"},
        {"Count", 3, true, "Count 3"},
        {"Count", 2.0f, true, "Count 2"},
        {"Scale", 1.5f, true, "Scale 1.50"},
        {"Say", std::string("hi"), true, "Say hi"},
        {"Say", 3, false, nullptr},
        {"Missing", {}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        t->got.clear();
        // A fresh capture for each case keeps one case's error from satisfying another.
        engine::LogCapture log;
        EXPECT_EQ(t->CallMethod(c.method, c.arg), c.called);
        if (c.called) {
            EXPECT_EQ(t->got, std::vector<std::string>{c.got});
        } else {
            EXPECT_TRUE(t->got.empty());
            EXPECT_TRUE(log.ContainsError(c.method));
        }
    }
}

TEST(Event, WiredCallsThenListenersAndDestroyedTargetsSkipped) {
    engine::World w;
    engine::Object* a = w.CreateObject("a");
    Target* ta = a->AddComponent<Target>();
    engine::Object* b = w.CreateObject("b");
    Target* tb = b->AddComponent<Target>();
    engine::Event e;
    e.calls().push_back({a->ref(), "Target", "Count", 7});
    // With an empty type name the method is looked up without naming a component. That also
    // reaches the object's own SetActive, which Target does not publish.
    e.calls().push_back({b->ref(), "", "Plain", {}});
    e.calls().push_back({b->ref(), "", "SetActive", false});
    std::vector<std::string> order;
    e.AddListener([&] { order.push_back("listener"); });
    e.Invoke();
    EXPECT_EQ(ta->got, std::vector<std::string>{"Count 7"});
    EXPECT_EQ(tb->got, std::vector<std::string>{"Plain"});
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(order.size(), 1u);

    w.Destroy(a);
    // No frame has run since Destroy, so the component's memory is still there to clear and read.
    ta->got.clear();
    e.Invoke();
    EXPECT_TRUE(ta->got.empty());
}
