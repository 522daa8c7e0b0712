#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using testing_support::EarlyRecorder;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// The object is not in the world yet, so nothing wakes while it is being set up. The journal is in
// place before Adopt runs the first callback, which is how Awake gets recorded.
std::unique_ptr<engine::Object> Staged(engine::World& w, const std::string& name, Journal& j, bool early = false) {
    auto o = w.NewStagedObject(name);
    Recorder* r = early ? o->AddComponent<EarlyRecorder>() : o->AddComponent<Recorder>();
    r->journal = &j;
    return o;
}

// The dot is part of the match: without it, "Update" would also pick up "a.LateUpdate" and
// "a.FixedUpdate". The order of entries is kept.
Journal Only(const Journal& j, const std::string& callback) {
    Journal out;
    for (const auto& e : j)
        if (e.ends_with("." + callback)) out.push_back(e);
    return out;
}

}  // namespace

namespace {

// Destroys another object in the middle of the update pass, while the world is still going through
// its components.
struct Killer : engine::Component {
    QM_COMPONENT(Killer)
public:
    engine::Ref<engine::Object> victim;
    void Update() override { world().Destroy(victim.Get()); }
};

struct Caller : engine::Component {
    QM_COMPONENT(Caller)
public:
    int* calls = nullptr;  // outside the component: the test reads it after the object is gone
    void Methods(engine::MethodVisitor& m) override { m.Method("Ping", [this] { ++*calls; }); }
};

struct Ticker : engine::Component {
    QM_COMPONENT(Ticker)
public:
    int* ticks = nullptr;  // outside the component, as above
    // The loop has no exit, so the routine ends only when it is stopped from outside. It counts
    // before it waits, so starting it already adds one.
    engine::Routine Tick() {
        for (;;) {
            ++*ticks;
            co_await engine::NextFrame{};
        }
    }
};

// Runs the same half second on two clocks, so a test can stop one of them and see which routine
// finishes.
struct Waiter : engine::Component {
    QM_COMPONENT(Waiter)
public:
    bool gameDone = false, realDone = false;
    engine::Routine Game() {
        co_await engine::WaitForSeconds{0.5};
        gameDone = true;
    }
    engine::Routine Real() {
        co_await engine::WaitForSecondsRealtime{0.5};
        realDone = true;
    }
};

}  // namespace

TEST(Lifecycle, BatchRunsCreationThenEnableByClassOrderThenStartBeforeFirstFrame) {
    Journal j;
    engine::World w;
    w.registry().Register<Recorder>(10);
    w.registry().Register<EarlyRecorder>(-10);  // a service: registers before its users
    std::vector<std::unique_ptr<engine::Object>> batch;
    batch.push_back(Staged(w, "user", j));
    batch.push_back(Staged(w, "service", j, true));
    // "user" comes first in the batch, yet "service" leads because its class order is -10 against
    // 10. Every Awake in the batch runs before the first OnEnable, so an object can rely on the
    // others being awake when it is enabled.
    w.Adopt(std::move(batch));
    EXPECT_EQ(j, (Journal{"service.Awake", "user.Awake", "service.OnEnable", "user.OnEnable"}));

    j.clear();
    w.Frame(1.0 / 60);
    EXPECT_EQ(Only(j, "Start"), (Journal{"service.Start", "user.Start"}));
    EXPECT_EQ(Only(j, "Update"), (Journal{"service.Update", "user.Update"}));
    // Start precedes every per-frame call, fixed ones included.
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.front(), "service.Start");

    j.clear();
    w.Frame(1.0 / 60);
    // Start runs once per component, so the second frame has none.
    EXPECT_TRUE(Only(j, "Start").empty());
    EXPECT_EQ(Only(j, "LateUpdate"), (Journal{"service.LateUpdate", "user.LateUpdate"}));
}

TEST(Lifecycle, UpdatesFollowClassOrderThenCreationOrder) {
    Journal j;
    engine::World w;
    w.registry().Register<Recorder>(5);
    w.registry().Register<EarlyRecorder>(1);
    for (const char* name : {"a", "b"}) {
        engine::Object* o = w.CreateObject(name);
        o->AddComponent<Recorder>()->journal = &j;
    }
    engine::Object* c = w.CreateObject("c");
    c->AddComponent<EarlyRecorder>()->journal = &j;
    // The first frame gets the Start calls out of the way; the journal is then cleared to leave
    // one ordinary frame.
    w.Frame(1.0 / 60);
    j.clear();
    w.Frame(1.0 / 60);
    // "c" was created last but its class order 1 beats 5; "a" and "b" share a class, so creation
    // order decides between them.
    EXPECT_EQ(Only(j, "Update"), (Journal{"c.Update", "a.Update", "b.Update"}));
}

namespace {

// Classes that override only some per-frame phases, each in a way a detector could miss.
struct Noting : engine::Component {
    Journal* journal = nullptr;
    void Start() override { Note("Start"); }
    void Note(const char* what) const { journal->push_back(gameObject().name() + "." + what); }
};

struct LateOnly : Noting {
    QM_COMPONENT(LateOnly)
    void LateUpdate() override { Note("LateUpdate"); }  // private, after the macro
};

struct FixedInBase : Noting {  // no QM_COMPONENT: only its subclass is a component
    void FixedUpdate() override { Note("FixedUpdate"); }
};

struct FixedOnly : FixedInBase {
    QM_COMPONENT(FixedOnly)
};

struct Idle : Noting {
    QM_COMPONENT(Idle)
};

template <class T>
void AddNoting(engine::World& w, const char* name, Journal& j) {
    w.CreateObject(name)->AddComponent<T>()->journal = &j;
}

}  // namespace

TEST(Lifecycle, EachPhaseVisitsTheClassesThatOverrideItInClassThenCreationOrder) {
    Journal j;  // outlives the world: the world's end still writes to it
    engine::World w;
    w.registry().Register<Recorder>(5);
    w.registry().Register<FixedOnly>(1);
    w.registry().Register<LateOnly>(3);
    w.registry().Register<Idle>(2);
    AddNoting<Recorder>(w, "rec1", j);
    AddNoting<LateOnly>(w, "late1", j);
    AddNoting<FixedOnly>(w, "fixed1", j);
    AddNoting<Idle>(w, "idle", j);
    AddNoting<LateOnly>(w, "late2", j);
    AddNoting<FixedOnly>(w, "fixed2", j);
    w.Frame(0.02);
    EXPECT_EQ(Only(j, "Start"), (Journal{"fixed1.Start", "fixed2.Start", "idle.Start", "late1.Start", "late2.Start",
                                         "rec1.Start"}));
    j.clear();

    AddNoting<Recorder>(w, "rec2", j);  // joins every phase in its place
    AddNoting<LateOnly>(w, "late0", j);
    w.Frame(0.02);
    EXPECT_EQ(Only(j, "FixedUpdate"), (Journal{"fixed1.FixedUpdate", "fixed2.FixedUpdate", "rec1.FixedUpdate",
                                               "rec2.FixedUpdate"}));
    EXPECT_EQ(Only(j, "Update"), (Journal{"rec1.Update", "rec2.Update"}));
    EXPECT_EQ(Only(j, "LateUpdate"), (Journal{"late1.LateUpdate", "late2.LateUpdate", "late0.LateUpdate",
                                              "rec1.LateUpdate", "rec2.LateUpdate"}));
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    Journal j;  // outlives the world: the world's end still writes to it
    engine::World w;
    w.CreateObject("o")->AddComponent<Recorder>()->journal = &j;
    // A fixed step is 0.02 s, so 0.05 s holds two of them.
    w.Frame(0.05);  // two whole steps, 0.01 carried
    EXPECT_EQ(Only(j, "FixedUpdate").size(), 2u);
    j.clear();
    w.time().SetTimeScale(0);
    w.Frame(0.05);
    // The stopped clock adds nothing to the 0.01 s carried over, which is too little for a step.
    EXPECT_TRUE(Only(j, "FixedUpdate").empty());
    EXPECT_EQ(Only(j, "Update").size(), 1u);  // time scale 0 freezes game time, not frames
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisableRunsOnDeactivation) {
    Journal j;  // outlives the world: the world's end still writes to it
    engine::World w;
    auto staged = w.NewStagedObject("sleeper");
    staged->AddComponent<Recorder>()->journal = &j;
    // Switched off before adoption, so joining the world and running a frame wake nothing.
    staged->SetActive(false);
    engine::Object* o = staged.get();
    std::vector<std::unique_ptr<engine::Object>> batch;
    batch.push_back(std::move(staged));
    w.Adopt(std::move(batch));
    w.Frame(1.0 / 60);
    EXPECT_TRUE(j.empty());

    o->SetActive(true);
    EXPECT_EQ(j, (Journal{"sleeper.Awake", "sleeper.OnEnable"}));
    o->SetActive(false);
    o->SetActive(true);
    // Awake happens once in a component's life, while OnEnable and OnDisable follow each switch.
    EXPECT_EQ(j, (Journal{"sleeper.Awake", "sleeper.OnEnable", "sleeper.OnDisable", "sleeper.OnEnable"}));
}

TEST(Lifecycle, ChildOfInactiveParentStaysAsleep) {
    Journal j;  // outlives the world: the world's end still writes to it
    engine::World w;
    engine::Object* parent = w.CreateObject("parent");
    parent->SetActive(false);
    engine::Object* child = w.CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>()->journal = &j;
    // The child's own flag is still on; it is the parent that keeps it asleep. Activating the
    // parent therefore wakes the child without touching it.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(j.empty());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable"}));
}

TEST(Destroy, HandlesReadAbsentAtOnceCallbacksAndMemoryAtFrameEnd) {
    Journal j;  // outlives the world: the world's end still writes to it
    engine::World w;
    engine::Object* parent = w.CreateObject("parent");
    parent->AddComponent<Recorder>()->journal = &j;
    engine::Object* child = w.CreateObject("child", &parent->transform());
    Recorder* childRecorder = child->AddComponent<Recorder>();
    childRecorder->journal = &j;
    engine::Ref<engine::Object> parentRef = parent->ref();
    engine::Ref<Recorder> childRef(childRecorder);
    // This frame gets waking and starting done, so after the clear the journal holds just what the
    // destruction causes.
    w.Frame(1.0 / 60);
    j.clear();

    w.Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);  // descendants go with it
    EXPECT_EQ(w.Find("child"), nullptr);
    EXPECT_TRUE(j.empty());  // callbacks wait for the end of the frame
    w.Destroy(parent);       // twice is harmless

    w.Frame(1.0 / 60);
    EXPECT_EQ(Only(j, "Update"), Journal{});  // a destroyed object gets no more frames
    // Children are torn down before their parent, so a parent's callbacks run after those of its
    // children.
    EXPECT_EQ(Only(j, "OnDisable"), (Journal{"child.OnDisable", "parent.OnDisable"}));
    EXPECT_EQ(Only(j, "OnDestroy"), (Journal{"child.OnDestroy", "parent.OnDestroy"}));
    EXPECT_TRUE(w.Objects().empty());
}

TEST(Destroy, DelayedDestroyWaitsInGameTime) {
    engine::World w;
    engine::Object* o = w.CreateObject("o");
    engine::Ref<engine::Object> ref = o->ref();
    w.Destroy(o, 0.5);
    for (int i = 0; i < 20; ++i) w.Frame(0.02);  // 0.4 s
    EXPECT_TRUE(ref);
    // Six more frames bring game time to 0.52 s, just past the 0.5 s delay.
    for (int i = 0; i < 6; ++i) w.Frame(0.02);
    EXPECT_FALSE(ref);
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    Journal j;  // outlives the world: the world's end still writes to it
    engine::World w;
    engine::Object* o = w.CreateObject("o");
    Recorder* r = o->AddComponent<Recorder>();
    r->journal = &j;
    engine::Ref<Recorder> ref(r);
    w.Destroy(r);
    EXPECT_FALSE(ref);
    // The component is gone from lookups at once, but its OnDestroy waits for the frame below.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    w.Frame(1.0 / 60);
    EXPECT_EQ(Only(j, "OnDestroy"), Journal{"o.OnDestroy"});
    EXPECT_TRUE(o->IsAlive());
    EXPECT_TRUE(o->components().empty());
}

TEST(Destroy, DestroyedInsideUpdateOfAnotherStillSafe) {
    // An update that destroys an object later in the order: the later one gets no update.
    Journal j;  // outlives the world: the world's end still writes to it
    engine::World w;
    // Created before the victim, so that its update comes first.
    Killer* k = w.CreateObject("killer")->AddComponent<Killer>();
    engine::Object* v = w.CreateObject("victim");
    v->AddComponent<Recorder>()->journal = &j;  // updates after the killer
    k->victim = v->ref();
    w.Frame(1.0 / 60);
    EXPECT_TRUE(Only(j, "Update").empty());
    // The victim's callback comes at the end of the same frame, not in the next one.
    EXPECT_EQ(Only(j, "OnDestroy"), Journal{"victim.OnDestroy"});
}

TEST(Invoke, ByMethodNameInGameTimeCancelledWithOwner) {
    engine::World w;
    engine::Object* o = w.CreateObject("o");
    int calls = 0;
    Caller* c = o->AddComponent<Caller>();
    c->calls = &calls;
    c->Invoke("Ping", 0.1);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    w.time().SetTimeScale(0);
    // 30 frames of 0.02 s are 0.6 s of real time, far beyond the 0.1 s delay, so only the stopped
    // game clock holds the call back.
    for (int i = 0; i < 30; ++i) w.Frame(0.02);
    EXPECT_EQ(calls, 0);  // game time stands still
    w.time().SetTimeScale(1);
    // Six frames give 0.12 s of game time, enough for the call to fall due once.
    for (int i = 0; i < 6; ++i) w.Frame(0.02);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c->IsInvoking("Ping"));

    c->Invoke("Ping", 0.1);
    c->CancelInvoke("Ping");
    // Scheduled again after the cancel, so a call is really pending when the owner is destroyed.
    // The 0.2 s that follow would have fired it.
    c->Invoke("Ping", 0.1);
    w.Destroy(o);
    for (int i = 0; i < 10; ++i) w.Frame(0.02);
    EXPECT_EQ(calls, 1);
}

TEST(Routines, StopWithTheirOwnerAndOnDeactivation) {
    engine::World w;
    engine::Object* o = w.CreateObject("o");
    int ticks = 0;
    Ticker* t = o->AddComponent<Ticker>();
    t->ticks = &ticks;
    t->StartCoroutine(t->Tick());
    EXPECT_EQ(ticks, 1);  // runs to its first wait at once
    w.Frame(0.02);
    w.Frame(0.02);
    // One count from the start and one from each of the two frames.
    EXPECT_EQ(ticks, 3);
    o->SetActive(false);
    w.Frame(0.02);
    EXPECT_EQ(ticks, 3);

    o->SetActive(true);
    t->StartCoroutine(t->Tick());
    w.Destroy(o);
    w.Frame(0.02);
    w.Frame(0.02);
    // The fourth count is the new routine's immediate first run; Destroy comes before any frame
    // could resume it.
    EXPECT_EQ(ticks, 4);
}

TEST(Routines, RealTimeWaitIgnoresTimeScale) {
    engine::World w;
    Waiter* c = w.CreateObject("o")->AddComponent<Waiter>();
    c->StartCoroutine(c->Game());
    c->StartCoroutine(c->Real());
    w.time().SetTimeScale(0);
    // 40 frames make 0.8 s of real time but no game time, so just the realtime wait of 0.5 s can
    // finish.
    for (int i = 0; i < 40; ++i) w.Frame(0.02);
    EXPECT_TRUE(c->realDone);
    EXPECT_FALSE(c->gameDone);
}

TEST(Find, ByNameTagAndTypeSkipInactiveAndDestroyed) {
    engine::World w;
    engine::Object* a = w.CreateObject("a");
    a->SetTag("Ennemy");
    a->AddComponent<Recorder>();
    engine::Object* b = w.CreateObject("b");
    b->SetTag("Ennemy");
    b->SetActive(false);
    EXPECT_EQ(w.Find("a"), a);
    EXPECT_EQ(w.Find("b"), nullptr);
    // Both objects carry the tag, but the inactive one is left out.
    EXPECT_EQ(w.FindObjectsWithTag("Ennemy").size(), 1u);
    EXPECT_NE(w.FindObjectOfType<Recorder>(), nullptr);
    w.Destroy(a);
    // No frame has run since Destroy: searches drop the object at once. The other tagged object is
    // still inactive, so nothing is found.
    EXPECT_EQ(w.FindWithTag("Ennemy"), nullptr);
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), nullptr);
}

namespace {

// Holds a routine and a delayed call whose locals and captures write into the component when they
// end. Ending them after the component's memory is gone is a use-after-free; the component's
// destructor reports how many were still alive when it went. Its LateUpdate runs a step once: after
// the frame's routine sweep, so that nothing but the destroy itself may end them in time.
struct Holder : engine::Component {
    QM_COMPONENT(Holder)
public:
    struct Guard {
        Holder* holder;
        explicit Guard(Holder* h) : holder(h) { ++holder->alive; }
        ~Guard() { --holder->alive; }
    };
    int alive = 0;
    int* aliveAtFree = nullptr;  // outside the component: read after it is gone
    int* destroyCalls = nullptr;
    std::function<void()> late;

    ~Holder() override {
        if (aliveAtFree) *aliveAtFree = alive;
    }
    void OnDestroy() override { ++*destroyCalls; }
    void LateUpdate() override {
        if (late) std::exchange(late, nullptr)();
    }
    engine::Routine Hold() {
        const Guard g(this);
        for (;;) co_await engine::NextFrame{};
    }
    void Begin() {
        StartCoroutine(Hold());
        world().scheduler().Delay(token(), "hold", 100, [g = std::make_shared<Guard>(this)] {});
    }
};

}  // namespace

TEST(Destroy, EveryWayAComponentGoesEndsItsRoutinesAndCallsBeforeItsMemory) {
    using Way = void (*)(engine::World&, engine::Object&, Holder&);
    const struct {
        const char* name;
        Way destroy;
        int frames;  // before the world ends; 0: destroyed outside a frame, then the world ends
    } ways[] = {
        {"the component alone", [](engine::World& w, engine::Object&, Holder& h) { w.Destroy(&h); }, 2},
        {"the component after a delay", [](engine::World& w, engine::Object&, Holder& h) { w.Destroy(&h, 0.05); }, 6},
        {"its object", [](engine::World& w, engine::Object& o, Holder&) { w.Destroy(&o); }, 2},
        {"its object's parent",
         [](engine::World& w, engine::Object& o, Holder&) { w.Destroy(&o.transform().parent()->gameObject()); }, 2},
        {"the component, then its object in the same frame",
         [](engine::World& w, engine::Object& o, Holder& h) {
             w.Destroy(&h);
             w.Destroy(&o);
         },
         2},
        {"its object, deactivated first",
         [](engine::World& w, engine::Object& o, Holder&) {
             o.SetActive(false);
             w.Destroy(&o);
         },
         2},
        {"the component, as the world ends", [](engine::World& w, engine::Object&, Holder& h) { w.Destroy(&h); }, 0},
        {"the world's end", [](engine::World&, engine::Object&, Holder&) {}, 0},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        int aliveAtFree = -1, destroyCalls = 0;
        {
            engine::World w;
            engine::Object* parent = w.CreateObject("parent");
            engine::Object* o = w.CreateObject("o", &parent->transform());
            Holder* h = o->AddComponent<Holder>();
            h->aliveAtFree = &aliveAtFree;
            h->destroyCalls = &destroyCalls;
            h->Begin();
            ASSERT_EQ(h->alive, 2);
            if (way.frames == 0) {
                way.destroy(w, *o, *h);
            } else {
                h->late = [&w, o, h, &way] { way.destroy(w, *o, *h); };
                for (int i = 0; i < way.frames; ++i) w.Frame(0.02);
                EXPECT_NE(aliveAtFree, -1) << "still in memory";
            }
        }
        EXPECT_EQ(aliveAtFree, 0);
        EXPECT_EQ(destroyCalls, 1);
    }
}

TEST(Destroy, TheRestKeepTheirOrderAsObjectsAndComponentsComeAndGo) {
    Journal j;  // outlives the world: the world's end still writes to it
    engine::World w;
    w.registry().Register<Recorder>(5);
    w.registry().Register<EarlyRecorder>(1);
    auto add = [&](const char* name, bool early) {
        engine::Object* o = w.CreateObject(name);
        (early ? o->AddComponent<EarlyRecorder>() : o->AddComponent<Recorder>())->journal = &j;
        return o;
    };
    engine::Object* a = add("a", false);
    engine::Object* b = add("b", true);
    engine::Object* c = add("c", false);
    add("d", true);
    engine::Object* e = add("e", false);
    add("f", true);
    w.Frame(1.0 / 60);
    w.Destroy(a);
    w.Destroy(b);
    w.Destroy(e->GetComponent<Recorder>());
    add("g", false);
    add("h", true);
    w.Frame(1.0 / 60);
    j.clear();
    w.Frame(1.0 / 60);
    EXPECT_EQ(Only(j, "Update"), (Journal{"d.Update", "f.Update", "h.Update", "c.Update", "g.Update"}));
    std::vector<std::string> names;
    for (const engine::Object* o : w.Objects()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"c", "d", "e", "f", "g", "h"}));
    EXPECT_TRUE(e->components().empty());
    EXPECT_EQ(c->components().size(), 1u);
}

namespace {

// Destroys its own object in a physics step and then gives it a new part.
struct LastGasp : engine::Component {
    QM_COMPONENT(LastGasp)
public:
    Journal* journal = nullptr;
    void FixedUpdate() override {
        world().Destroy(&gameObject());
        gameObject().AddComponent<Recorder>()->journal = journal;
    }
};

}  // namespace

TEST(Destroy, APartAddedToAnObjectAlreadyDestroyedNeverRunsAndGoesWithIt) {
    Journal j;  // outlives the world: the world's end still writes to it
    engine::World w;
    w.CreateObject("doomed")->AddComponent<LastGasp>()->journal = &j;
    w.Frame(0.05);  // two physics steps: the second merges what the first added
    w.Frame(0.05);
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(w.Objects().empty());
}
