/*
 * Tests transforms in small worlds: the angle convention, poses under a parent, changes of parent,
 * lookup by path, and cached world poses. The direct tests set local values and compare the result
 * with numbers worked out by hand. The cache test has no such numbers: it rebuilds each world
 * matrix from the local poses up the parent chain and holds the transform's own answer against
 * that. Comparisons of vectors go through one helper with a small tolerance.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace {

// The tolerance is absolute and per component, which suits the small values here; degrees are
// compared with it as well as lengths.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

// Angles are in degrees, and forward is +z. Each case turns that axis and names where it must end
// up.
TEST(Transform, EulerConventionTurnsForward) {
    const struct {
        const char* name;
        glm::vec3 euler;
        glm::vec3 forward;
    } cases[] = {
        {"yaw 90 turns forward to +x", {0, 90, 0}, {1, 0, 0}},
        {"yaw -90 turns forward to -x", {0, -90, 0}, {-1, 0, 0}},
        {"pitch 90 turns forward down", {90, 0, 0}, {0, -1, 0}},
        {"roll keeps forward", {0, 0, 90}, {0, 0, 1}},
        {"z, then x, then y", {90, 90, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case fixes the order. Pitch first takes (0, 0, 1) to (0, -1, 0), and yaw about
        // y then leaves it there. With yaw first it would go to (1, 0, 0), which pitch about x
        // cannot move.
        ExpectNear(engine::QuatFromEuler(c.euler) * glm::vec3(0, 0, 1), c.forward);
    }
    // Roll about forward first: right turns to up.
    ExpectNear(engine::QuatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, EulerRoundTrips) {
    for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(350, 45, 5)}) {
        const glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        ExpectNear(engine::QuatFromEuler(back) * glm::vec3(0, 0, 1), engine::QuatFromEuler(e) * glm::vec3(0, 0, 1));
        // Stricter than the line above: the angles themselves must come back, so 270 may not
        // return as -90, nor 350 as -10, although those are the same turns.
        ExpectNear(back, e);
    }
}

TEST(Transform, ChildPoseFollowsParentAndReparentingKeepsWorldPose) {
    engine::World w;
    engine::Object* parent = w.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    engine::Object* child = w.CreateObject("child", &parent->transform());
    // The local point is scaled, then turned, then moved by the parent: (0, 0, 1) becomes (0, 0,
    // 2), then (2, 0, 0), then (12, 0, 0).
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {12, 0, 0});  // forward of the parent is +x, scaled 2
    ExpectNear(child->transform().forward(), {1, 0, 0});

    // Without a second argument the world pose is kept, so the local values must take over what
    // the parent gave: the child's local scale goes from 1 to 2.
    child->transform().SetParent(nullptr);
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().localScale(), {2, 2, 2});

    // With false the local numbers stay and the world position becomes (10, 0, -24): 12 along x is
    // doubled, and the yaw of 90 turns +x to -z.
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().localPosition(), {12, 0, 0});  // local kept, so the world pose moves
}

TEST(Transform, CycleIsRefusedWithAnErrorLine) {
    engine::World w;
    engine::Object* a = w.CreateObject("a");
    engine::Object* b = w.CreateObject("b", &a->transform());
    // Made before the refused call so that it is there to catch the error line, which must give
    // the path of the object involved.
    engine::LogCapture log;
    EXPECT_FALSE(a->transform().SetParent(&b->transform()));
    EXPECT_TRUE(log.ContainsError("a/b"));
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(Transform, FindByPathAndLookAt) {
    engine::World w;
    engine::Object* root = w.CreateObject("root");
    engine::Object* mid = w.CreateObject("mid", &root->transform());
    engine::Object* leaf = w.CreateObject("leaf", &mid->transform());
    // The path starts below the transform that is asked, so "root" is not part of it.
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
    EXPECT_EQ(root->transform().Find("mid/none"), nullptr);

    // LookAt takes a point in the world, not a direction, hence the leaf's own position is added
    // to the offset.
    leaf->transform().LookAt(leaf->transform().position() + glm::vec3(5, 0, 0));
    ExpectNear(leaf->transform().forward(), {1, 0, 0});
    ExpectNear(leaf->transform().up(), {0, 1, 0});
}

namespace {

// The world matrix worked out afresh from the local poses, to hold a cached one against.
glm::mat4 FreshWorld(const engine::Transform& t) {
    // Read from right to left: scale, then rotation, then translation. Another order would let the
    // scale or the turn act on the object's own offset.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    // Recurses to the root using local values and parent links alone, so an outdated cached matrix
    // cannot leak into the expected result.
    return t.parent() ? FreshWorld(*t.parent()) * local : local;
}

void ExpectPoseIsFresh(const engine::Transform& t) {
    const glm::mat4 fresh = FreshWorld(t);
    const glm::mat4 cached = t.localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(cached[c][r], fresh[c][r], 1e-4f) << "column " << c << " row " << r;
    // glm matrices are indexed by column: column 3 holds the position and column 2 the z axis.
    ExpectNear(t.position(), glm::vec3(fresh[3]));
    ExpectNear(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), {1, 2, 3});
    // Scale stretches the z column, so it is normalised before it is compared with the unit
    // forward vector.
    ExpectNear(t.forward(), glm::normalize(glm::vec3(fresh[2])));
}

}  // namespace

TEST(Transform, ACachedWorldPoseSeesEveryChangeAboveIt) {
    // root -> mid -> leaf, with a second child beside mid: each change is made after every pose
    // has been read (so all are cached), and every pose must then read as if worked out afresh.
    const struct {
        const char* name;
        // The lambdas below capture nothing, which lets them convert to this plain function
        // pointer.
        void (*change)(engine::Transform& root, engine::Transform& mid, engine::Transform& leaf,
                       engine::Transform& other);
    } cases[] = {
        {"root moved", [](auto& root, auto&, auto&, auto&) { root.SetLocalPosition({4, 5, 6}); }},
        {"root turned", [](auto& root, auto&, auto&, auto&) { root.SetLocalEulerAngles({0, 90, 30}); }},
        {"root scaled", [](auto& root, auto&, auto&, auto&) { root.SetLocalScale({2, 3, 4}); }},
        {"root rotated by Rotate", [](auto& root, auto&, auto&, auto&) { root.Rotate({10, 20, 0}); }},
        {"mid placed in world space", [](auto&, auto& mid, auto&, auto&) { mid.SetPosition({-1, 0, 9}); }},
        {"mid turned in world space", [](auto&, auto& mid, auto&, auto&) { mid.SetEulerAngles({45, 0, 0}); }},
        {"mid translated", [](auto&, auto& mid, auto&, auto&) { mid.Translate({0, 0, 2}); }},
        {"mid turned to look", [](auto&, auto& mid, auto&, auto&) { mid.LookAt({10, 10, 10}); }},
        {"leaf moved under the other child", [](auto&, auto&, auto& leaf, auto& other) { leaf.SetParent(&other); }},
        {"leaf moved, local pose kept", [](auto&, auto&, auto& leaf, auto& other) { leaf.SetParent(&other, false); }},
        {"mid made a root", [](auto&, auto& mid, auto&, auto&) { mid.SetParent(nullptr, false); }},
        {"root put under its former child",
         [](auto& root, auto& mid, auto&, auto&) {
             // The order matters: while mid is still below root, putting root under mid would be a
             // cycle and be refused. Afterwards mid is the top, with leaf and root below it, and
             // other follows through root.
             mid.SetParent(nullptr);
             root.SetParent(&mid, false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that one change does not carry over into the next.
        engine::World w;
        engine::Transform& root = w.CreateObject("root")->transform();
        engine::Transform& mid = w.CreateObject("mid", &root)->transform();
        engine::Transform& leaf = w.CreateObject("leaf", &mid)->transform();
        engine::Transform& other = w.CreateObject("other", &root)->transform();
        root.SetLocalPosition({1, 0, 0});
        root.SetLocalEulerAngles({0, 30, 0});
        mid.SetLocalPosition({0, 2, 0});
        mid.SetLocalScale({2, 2, 2});
        // Turn and scale above the leaf make its pose depend on both ancestors: in root's space it
        // is at (0, 2, 6), and root's yaw of 30 and offset of 1 bring it to about (4, 2, 5.196).
        leaf.SetLocalPosition({0, 0, 3});
        other.SetLocalPosition({5, 0, 0});
        other.SetLocalEulerAngles({0, 0, 90});
        for (engine::Transform* t : {&root, &mid, &leaf, &other}) ExpectPoseIsFresh(*t);
        c.change(root, mid, leaf, other);
        // The transforms that were not changed are checked too: descendants must have moved along,
        // and the others must have kept their pose.
        for (engine::Transform* t : {&root, &mid, &leaf, &other}) {
            SCOPED_TRACE(t->gameObject().name());
            ExpectPoseIsFresh(*t);
        }
    }
}
