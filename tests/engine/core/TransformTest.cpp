/*
 * Checks how Euler angles become rotations, how a child's pose follows from its parent's, and what
 * reparenting, path lookup and looking at a point do to a transform. Rotations are compared by
 * where they send an axis, so two quaternions that differ only in sign pass as equal. Tests that
 * need a hierarchy build it in a World of their own, so no object carries over from one test to
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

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
        ExpectNear(engine::QuatFromEuler(c.euler) * glm::vec3(0, 0, 1), c.forward);
    }
    // Roll about forward first: right turns to up.
    ExpectNear(engine::QuatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, EulerRoundTrips) {
    for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(350, 45, 5)}) {
        const glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        ExpectNear(engine::QuatFromEuler(back) * glm::vec3(0, 0, 1), engine::QuatFromEuler(e) * glm::vec3(0, 0, 1));
        // The angles themselves must come back in the 0 to 360 range: 270 and 350 may not return
        // as -90 and -10.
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
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {12, 0, 0});  // forward of the parent is +x, scaled 2
    ExpectNear(child->transform().forward(), {1, 0, 0});

    child->transform().SetParent(nullptr);
    ExpectNear(child->transform().position(), {12, 0, 0});
    // Without a parent, local and world scale are the same, so the parent's 2 has to move into the
    // child.
    ExpectNear(child->transform().localScale(), {2, 2, 2});

    // The local (12, 0, 0) is now read in the parent's space: local x runs along world -z and is
    // doubled, which puts the child at world (10, 0, -24).
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().localPosition(), {12, 0, 0});  // local kept, so the world pose moves
}

TEST(Transform, CycleIsRefusedWithAnErrorLine) {
    engine::World w;
    engine::Object* a = w.CreateObject("a");
    engine::Object* b = w.CreateObject("b", &a->transform());
    // The capture has to exist before the refused call, or the error line would be missed.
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
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
    EXPECT_EQ(root->transform().Find("mid/none"), nullptr);

    // LookAt takes a world point, not a direction, hence the leaf's own position is added.
    leaf->transform().LookAt(leaf->transform().position() + glm::vec3(5, 0, 0));
    ExpectNear(leaf->transform().forward(), {1, 0, 0});
    ExpectNear(leaf->transform().up(), {0, 1, 0});
}
