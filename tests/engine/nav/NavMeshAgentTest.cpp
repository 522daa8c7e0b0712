/*
 * Checks how a NavMeshAgent is confined to the floors that NavSurface components describe: where
 * Move and Warp leave it, what velocity and isOnNavMesh report, and how it responds when floors
 * change. Most tests build a NavWorld, add floors as lists of rectangles, move the agent and
 * compare its position with one worked out by hand; the asset test loads its own hierarchy from
 * JSON instead. The arithmetic is mostly the same: a 10 x 10 floor at the origin reaches 5 units
 * each way, so an agent of radius 0.5 stops at 4.5. Moves are direct calls, so except in the
 * velocity test no frame has to run between a move and its check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"

namespace fs = std::filesystem;

namespace {

using Area = engine::NavSurface::Area;

// A world with floors and one hole agent of radius 0.5 at the origin.
struct NavWorld {
    // The world must stay the first member: members initialise in declaration order, and the hole
    // and its agent are created from it.
    engine::World world;
    engine::Object* hole = world.CreateObject("Hole");
    engine::NavMeshAgent* agent = hole->AddComponent<engine::NavMeshAgent>();

    // The surface is returned so that a test can disable, move or resize the floor afterwards.
    // Areas are relative to the floor object, so position shifts them all together.
    engine::NavSurface* AddFloor(std::vector<Area> areas, glm::vec3 position = glm::vec3(0.0f)) {
        engine::Object* floor = world.CreateObject("Floor");
        floor->transform().SetPosition(position);
        auto* s = floor->AddComponent<engine::NavSurface>();
        s->areas = std::move(areas);
        return s;
    }
    glm::vec3 At() const { return hole->transform().position(); }
    void Place(glm::vec3 p) { hole->transform().SetPosition(p); }
};

// x and z give the centre, and width and depth are full extents: Rect(10, 0, 10, 10) covers x
// 5..15 and z -5..5. Heights are zero.
Area Rect(float x, float z, float width, float depth) { return Area{{x, 0, z}, {width, 0, depth}}; }

void ExpectAt(const NavWorld& w, glm::vec3 expected, float tolerance = 1e-4f) {
    const glm::vec3 p = w.At();
    EXPECT_NEAR(p.x, expected.x, tolerance);
    EXPECT_NEAR(p.y, expected.y, tolerance);
    EXPECT_NEAR(p.z, expected.z, tolerance);
}

}  // namespace

// Clamping cuts only the blocked part of a move. From (4, 0, 0) an offset of (1, 0, 1) would reach
// x = 5; x stops at 4.5 while z still gets its full 1. On a floor the offset's y is dropped, so a
// climb of 3 leaves the height at 0.25. In the last case even a zero offset pulls the agent back
// from x = 20 to 4.5.
TEST(NavMeshAgent, MoveIsKeptARadiusInsideTheFloorAndSlidesAlongItsEdge) {
    const struct {
        const char* name;
        glm::vec3 start, offset, end;
    } cases[] = {
        {"inside moves freely", {0, 0, 0}, {1, 0, -2}, {1, 0, -2}},
        {"stops a radius short of the edge", {0, 0, 0}, {20, 0, 0}, {4.5f, 0, 0}},
        {"the far edge too", {0, 0, 0}, {0, 0, -20}, {0, 0, -4.5f}},
        {"slides along the edge it meets", {4, 0, 0}, {1, 0, 1}, {4.5f, 0, 1}},
        {"ends in the corner", {0, 0, 0}, {20, 0, 30}, {4.5f, 0, 4.5f}},
        {"keeps its height", {0, 0.25f, 0}, {1, 3, 0}, {1, 0.25f, 0}},
        {"an agent outside is put back first", {20, 0, 0}, {0, 0, 0}, {4.5f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps floors and positions from carrying over.
        NavWorld w;
        w.AddFloor({Rect(0, 0, 10, 10)});
        w.Place(c.start);
        w.agent->Move(c.offset);
        ExpectAt(w, c.end);
        EXPECT_TRUE(w.agent->isOnNavMesh());
    }
}

TEST(NavMeshAgent, TheRadiusDecidesHowCloseToTheEdgeItGets) {
    for (const float radius : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(radius);
        NavWorld w;
        w.AddFloor({Rect(0, 0, 10, 10)});
        w.agent->radius = radius;
        w.agent->Move({-50, 0, 0});
        ExpectAt(w, {-5 + radius, 0, 0}, 2e-3f);  // a floor's edge is known to a millimetre
    }
}

TEST(NavMeshAgent, TheFloorsPoseAndScaleApply) {
    NavWorld w;
    // Local 10 x 10, scaled 2 along local x and 3 along local z, turned a quarter about y: local x
    // runs along world -z, local z along world +x. The floor covers x 85..115, z 40..60.
    engine::NavSurface* floor = w.AddFloor({Rect(0, 0, 10, 10)}, {100, 0, 50});
    floor->transform().SetLocalScale({2, 1, 3});
    floor->transform().SetEulerAngles({0, 90, 0});
    // The agent starts at the origin, far from this floor, so it is warped onto the floor's centre
    // before the moves are measured.
    w.agent->Warp({100, 0, 50});
    w.agent->Move({100, 0, 0});
    // The limits are 115 - 0.5 here and 40 + 0.5 below. If the turn were ignored, the floor would
    // cover x 90..110 and z 35..65, and the stops would be 109.5 and 35.5.
    ExpectAt(w, {114.5f, 0, 50});
    w.agent->Move({0, 0, -100});
    ExpectAt(w, {114.5f, 0, 40.5f});
}

// In the gap case the first floor ends at x = 5 and the second starts at 6.5. A move of 9 would
// land well inside the second, yet the agent stays at 4.5, so testing the end point alone is not
// enough. In the last case the strip covers x 5.0..5.8, narrower than the agent's diameter of 1,
// but joined to the big floor it moves the edge to 5.8 and the stop to 5.3.
TEST(NavMeshAgent, FloorsThatMeetAreOneFloorAndGapsAreWalls) {
    const struct {
        const char* name;
        std::vector<std::vector<Area>> surfaces;  // one entry per surface object
        glm::vec3 start;
        std::vector<glm::vec3> offsets;
        glm::vec3 end;
    } cases[] = {
        {"two surfaces edge to edge: the seam is no wall", {{Rect(0, 0, 10, 10)}, {Rect(10, 0, 10, 10)}},
         {0, 0, 0}, {{30, 0, 0}}, {14.5f, 0, 0}},
        {"overlapping areas of one surface", {{Rect(0, 0, 10, 10), Rect(6, 0, 10, 10)}}, {0, 0, 0},
         {{30, 0, 0}}, {10.5f, 0, 0}},
        {"a narrow gap is a wall even when the move would land beyond it",
         {{Rect(0, 0, 10, 10)}, {Rect(11.5f, 0, 10, 10)}}, {0, 0, 0}, {{9, 0, 0}}, {4.5f, 0, 0}},
        {"an L: along the bar, then up its arm", {{Rect(0, 0, 10, 2), Rect(4, 4, 2, 10)}}, {-4, 0, 0},
         {{20, 0, 0}, {0, 0, 20}}, {4.5f, 0, 8.5f}},
        {"an L: away from the arm the bar's side is a wall", {{Rect(0, 0, 10, 2), Rect(4, 4, 2, 10)}},
         {-4, 0, 0}, {{0, 0, 20}}, {-4, 0, 0.5f}},
        {"a floor too narrow for the radius still widens the one it touches",
         {{Rect(0, 0, 10, 10)}, {Rect(5.4f, 0, 0.8f, 10)}}, {0, 0, 0}, {{20, 0, 0}}, {5.3f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld w;
        for (const auto& areas : c.surfaces) w.AddFloor(areas);
        w.Place(c.start);
        // Offsets run in order, each from where the previous one ended; the L case needs this, as
        // the arm can only be entered from the bar's right end.
        for (const glm::vec3& offset : c.offsets) w.agent->Move(offset);
        ExpectAt(w, c.end);
    }
}

TEST(NavMeshAgent, SmallStepsAlongAWallNeverLeaveTheFloor) {
    NavWorld w;
    const std::vector<Area> floor = {Rect(0, 0, 10, 2), Rect(4, 4, 2, 10)};  // an L: a bar and an arm
    w.AddFloor(floor);
    w.Place({-4, 0, 0});
    // The agent's disc must stay on the floor, checked here by points around its rim.
    auto discOnFloor = [&](glm::vec3 p) {
        for (int i = 0; i < 64; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 64;
            const float x = p.x + 0.5f * std::cos(a), z = p.z + 0.5f * std::sin(a);
            bool inside = false;
            // A rim point needs to lie in just one rectangle, because near the inner corner the
            // disc straddles the bar and the arm. The 1e-3 slack absorbs rounding when the agent
            // touches a wall.
            for (const Area& r : floor)
                inside = inside || (std::abs(x - r.center.x) <= r.size.x / 2 + 1e-3f &&
                                    std::abs(z - r.center.z) <= r.size.z / 2 + 1e-3f);
            if (!inside) return false;
        }
        return true;
    };
    // Steer at 45 degrees into the walls, as a joystick held still would: along the bar, round the
    // inner corner and up the arm, then back down and along the bar to its far corner.
    for (int i = 0; i < 400; ++i) {
        // 400 steps of 0.05 offer 20 units on both axes, more than the 8.5 needed on each, so the
        // walk ends pressed into the arm's far corner.
        w.agent->Move({0.05f, 0, 0.05f});
        ASSERT_TRUE(discOnFloor(w.At())) << "step " << i << " at " << w.At().x << ", " << w.At().z;
    }
    ExpectAt(w, {4.5f, 0, 8.5f});
    for (int i = 0; i < 600; ++i) {
        // The way back needs 9 units on each axis, and 600 steps offer 42 in x and 18 in z. While
        // in the arm the x part is mostly blocked, so the agent has to slide down before it can
        // turn along the bar.
        w.agent->Move({-0.07f, 0, -0.03f});
        ASSERT_TRUE(discOnFloor(w.At())) << "step " << i << " at " << w.At().x << ", " << w.At().z;
    }
    ExpectAt(w, {-4.5f, 0, -0.5f});
}

TEST(NavMeshAgent, WithoutAWalkableAreaMovesAreUnclamped) {
    {
        NavWorld w;
        // With no floor to hold it, the agent takes the whole offset, including the y of 2 that a
        // floor would have dropped.
        w.agent->Move({100, 2, -3});
        ExpectAt(w, {100, 2, -3});
        EXPECT_FALSE(w.agent->isOnNavMesh());
    }
    {
        NavWorld w;
        // Three surfaces are present, but none offers a walkable area: one is disabled, one is on
        // an inactive object and one is too small. Had either of the first two counted, the move
        // would have stopped at 4.5 instead of reaching 100.
        w.AddFloor({Rect(0, 0, 10, 10)})->SetEnabled(false);
        engine::NavSurface* hidden = w.AddFloor({Rect(0, 0, 10, 10)});
        hidden->gameObject().SetActive(false);
        w.AddFloor({Rect(20, 0, 0.8f, 0.8f)});  // narrower than the agent
        w.agent->Move({100, 0, 0});
        ExpectAt(w, {100, 0, 0});
        EXPECT_FALSE(w.agent->isOnNavMesh());
    }
}

TEST(NavMeshAgent, ADisabledAgentStaysWhereItIs) {
    NavWorld w;
    w.AddFloor({Rect(0, 0, 10, 10)});
    w.agent->SetEnabled(false);
    // The target lies well inside the floor, so clamping can't explain the agent staying put: a
    // disabled agent ignores the move, and reports being off the mesh although a floor is under
    // it.
    w.agent->Move({1, 0, 1});
    ExpectAt(w, {0, 0, 0});
    EXPECT_FALSE(w.agent->isOnNavMesh());
    w.agent->SetEnabled(true);
    w.agent->Move({1, 0, 1});
    ExpectAt(w, {1, 0, 1});
}

TEST(NavMeshAgent, WarpPutsTheAgentOnTheNearestWalkablePoint) {
    const struct {
        const char* name;
        bool floor;
        glm::vec3 target, end;
        bool onArea;
    } cases[] = {
        {"onto the floor", true, {2, 0.1f, -3}, {2, 0.1f, -3}, true},
        {"beyond the edge", true, {30, 0, 2}, {4.5f, 0, 2}, true},
        {"beyond a corner", true, {-30, 0, -30}, {-4.5f, 0, -4.5f}, true},
        {"no floor: where asked", false, {30, 1, 2}, {30, 1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld w;
        if (c.floor) w.AddFloor({Rect(0, 0, 10, 10)});
        // Warp returns whether the agent ended on a walkable area, not whether it reached the
        // target: beyond the edge it returns true at the clamped point. Without a floor it still
        // moves the agent, but returns false.
        EXPECT_EQ(w.agent->Warp(c.target), c.onArea);
        ExpectAt(w, c.end);
    }
}

TEST(NavMeshAgent, VelocityIsTheLastFramesMovePerSecond) {
    NavWorld w;
    w.AddFloor({Rect(0, 0, 10, 10)});
    // This frame sets the 0.1 s that moves are divided by. The two moves below add up to (0.3, 0,
    // 0.1), giving a velocity of 3 and 1 per second.
    w.world.Frame(0.1);
    w.agent->Move({0.2f, 0, 0});
    w.agent->Move({0.1f, 0, 0.1f});
    EXPECT_NEAR(w.agent->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(w.agent->velocity().z, 1.0f, 1e-4f);
    w.world.Frame(0.1);
    EXPECT_NEAR(w.agent->velocity().x, 3.0f, 1e-4f);  // not moved yet this frame
    // A second frame without a move in between is what clears the velocity; after the first it
    // still holds the last movement.
    w.world.Frame(0.1);
    EXPECT_EQ(w.agent->velocity(), glm::vec3(0.0f));
    w.agent->Move({20, 0, 0});  // blocked after 4.2: the velocity is what it really moved
    EXPECT_NEAR(w.agent->velocity().x, 42.0f, 1e-3f);
}

TEST(NavMeshAgent, SurfacesAndAgentsLoadFromAssets) {
    // The process id in the name keeps test runs at the same time from sharing a directory.
    const fs::path dir = fs::temp_directory_path() / ("qm-nav-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Arena.json") << R"({"name": "Arena", "children": [
        {"name": "Floor", "scale": [2, 1, 2],
         "components": [{"type": "NavSurface", "areas": [{"center": [0, 0, 0], "size": [10, 0, 10]},
                                                          {"center": [5, 0, 0]}]}]},
        {"name": "Hole", "components": [{"type": "NavMeshAgent", "speed": 6, "angularSpeed": 90,
                                         "acceleration": 12, "radius": 1}]}]})";
    engine::World world;
    // Registration comes before Instantiate, so that the component type names in the JSON can be
    // resolved.
    engine::RegisterNavComponents(world.registry());
    engine::Assets assets(world, dir.string());
    engine::Object* arena = assets.Instantiate("Arena");
    // The files go before the first ASSERT, which would return from the test early and leave the
    // directory behind.
    fs::remove_all(dir);
    ASSERT_NE(arena, nullptr);
    auto* surface = arena->transform().Find("Floor")->gameObject().GetComponent<engine::NavSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->areas.size(), 2u);
    EXPECT_EQ(surface->areas[1].size, glm::vec3(1, 0, 1));  // an area without a size is a unit square
    auto* agent = arena->transform().Find("Hole")->gameObject().GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 6);
    EXPECT_FLOAT_EQ(agent->angularSpeed, 90);
    EXPECT_FLOAT_EQ(agent->acceleration, 12);
    EXPECT_FLOAT_EQ(agent->radius, 1);
    agent->Move({0, 0, 50});
    EXPECT_NEAR(agent->transform().position().z, 9.0f, 1e-4f);  // 10 x 2 / 2, less the radius
}

TEST(NavMeshAgent, TheFloorItKeepsFollowsEveryChangeToTheSurfaces) {
    // Each case first moves on a 10 x 10 floor (so the agent has that area), changes the floors,
    // then walks far along +x: where it stops shows which floor it walked.
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; what they change
        // arrives through the parameters.
        void (*change)(NavWorld& w, engine::NavSurface& floor);
        float endX;
    } cases[] = {
        {"nothing changed", [](NavWorld&, engine::NavSurface&) {}, 4.5f},
        {"the floor moved", [](NavWorld&, engine::NavSurface& f) { f.transform().SetPosition({2, 0, 0}); }, 6.5f},
        {"the floor's parent moved",
         [](NavWorld& w, engine::NavSurface& f) {
             engine::Object* base = w.world.CreateObject("Base");
             // The base is still at the origin when the floor is attached, so only the following
             // move of the base shifts the floor: 3 + 5 - 0.5 = 7.5.
             f.transform().SetParent(&base->transform());
             base->transform().SetPosition({3, 0, 0});
         },
         7.5f},
        {"the floor scaled", [](NavWorld&, engine::NavSurface& f) { f.transform().SetLocalScale({2, 1, 1}); }, 9.5f},
        {"its area widened", [](NavWorld&, engine::NavSurface& f) { f.areas[0].size.x = 16; }, 7.5f},
        {"an area added", [](NavWorld&, engine::NavSurface& f) { f.areas.push_back(Rect(10, 0, 10, 10)); }, 14.5f},
        {"a floor added", [](NavWorld& w, engine::NavSurface&) { w.AddFloor({Rect(10, 0, 10, 10)}); }, 14.5f},
        {"a second floor made walkable",
         [](NavWorld& w, engine::NavSurface&) {
             engine::NavSurface* more = w.AddFloor({Rect(10, 0, 10, 10)});
             more->SetEnabled(false);
             // The zero move makes the agent take in the floors while the second one is disabled,
             // so that enabling it afterwards is a change of its own.
             w.agent->Move({0, 0, 0});
             more->SetEnabled(true);
         },
         14.5f},
        {"the floor disabled for a wider one",
         [](NavWorld& w, engine::NavSurface& f) {
             w.AddFloor({Rect(0, 0, 30, 10)});
             f.SetEnabled(false);
         },
         14.5f},
        {"the floor's object deactivated",
         [](NavWorld& w, engine::NavSurface& f) {
             w.AddFloor({Rect(0, 0, 30, 10)});
             f.gameObject().SetActive(false);
         },
         14.5f},
        {"the floor destroyed",
         [](NavWorld& w, engine::NavSurface& f) {
             w.AddFloor({Rect(0, 0, 30, 10)});
             w.world.Destroy(&f.gameObject());
         },
         14.5f},
        {"the agent's radius grown", [](NavWorld& w, engine::NavSurface&) { w.agent->radius = 2; }, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld w;
        engine::NavSurface* floor = w.AddFloor({Rect(0, 0, 10, 10)});
        // Without this first move the agent would meet the floors only after the change, and the
        // case would not show that it notices one.
        w.agent->Move({0.5f, 0, 0});
        c.change(w, *floor);
        w.agent->Move({50, 0, 0});
        ExpectAt(w, {c.endX, 0, 0});
    }
}
