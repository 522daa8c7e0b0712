// The throwing helpers: the lob's launch formula and its refusals, a lob that lands on its target
// in the physics, the re-aimed throw, the repeating launcher, the arc preview and the swinging
// target.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/view/MeshRenderer.h"
#include "game/boss/MoveTarget.h"
#include "game/boss/ObjectThrower.h"
#include "game/boss/ThrowScript.h"
#include "game/boss/ThrowingTutorial.h"
#include "game/boss/Trajectory.h"
#include "tests/support/GameWorld.h"

namespace {

// Drives the throwing components in small scenes built by one fixture and judges them from
// outside: by the body's velocity, the line's points, public fields and the captured log. The lob
// tests call Fire themselves, and those for its formula and refusals read the velocity before a
// frame has run. The thrower, launcher, preview and swinging target act on their own as frames
// pass, so their fields are set before the first frame. Where errors are expected, lines are
// counted as well as matched, so a message repeated each frame would fail.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kG = 9.81f;

class Throwing : public ::testing::Test {
protected:
    engine::Object* Point(const std::string& name, const glm::vec3& p) {
        engine::Object* o = g.world->CreateObject(name);
        o->transform().SetPosition(p);
        return o;
    }
    // A ball with a body, gravity as asked.
    engine::Object* Ball(const glm::vec3& p, bool gravity) {
        engine::Object* o = Point("Ball", p);
        o->AddComponent<engine::Rigidbody>()->SetUseGravity(gravity);
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
        return o;
    }
    // The body goes on the ball before the lob component, and the angle, factor and target are in
    // place before the caller can fire. The world owns the ball, so the reference holds only while
    // that object lives.
    game::ThrowingTutorial& Lob(const glm::vec3& from, engine::Object* target, float angle, float speed,
                                bool gravity = false) {
        auto* t = Ball(from, gravity)->AddComponent<game::ThrowingTutorial>();
        t->firingAngle = angle;
        t->projectileSpeed = speed;
        t->SetTarget(target);
        return *t;
    }
    // Takes the base component so that lobs and throwers can both be passed. The object must carry
    // a Rigidbody, as the result of the lookup is used unchecked.
    static glm::vec3 Velocity(const engine::Component& c) {
        return c.gameObject().GetComponent<engine::Rigidbody>()->velocity();
    }

    testing_support::GameWorld g;
};

// V = distance x factor / sin(2 angle), then V cos(angle) along the flattened aim and V sin(angle)
// up. For the 30 degree case V = 8 / 0.866 = 9.24, which gives 4.62 up and 8 towards -z.
TEST_F(Throwing, TheLobsSpeedIsDistanceTimesFactorOverSineOfTwiceTheAngleSplitBetweenAimAndUp) {
    const struct {
        const char* name;
        glm::vec3 target;
        float angle, factor;
        glm::vec3 velocity;
    } cases[] = {
        // 5 units away at 45 degrees with factor 10: speed 50, half of it each way.
        {"speed 50 at 45 degrees", {0, 0, 5}, 45, 10, {0, 50 * std::sqrt(0.5f), 50 * std::sqrt(0.5f)}},
        {"aim along x", {5, 0, 0}, 45, 10, {50 * std::sqrt(0.5f), 50 * std::sqrt(0.5f), 0}},
        // Only the horizontal part of the aim is kept, but the distance is the straight line.
        {"target above and ahead", {3, 4, 0}, 45, 2, {10 * std::sqrt(0.5f), 10 * std::sqrt(0.5f), 0}},
        // Straight above: no horizontal aim, straight up at V sin(angle).
        {"target straight above", {0, 3, 0}, 45, 10, {0, 30 * std::sqrt(0.5f), 0}},
        // 30 degrees: V = 4 * 2 / sin 60.
        {"30 degrees", {0, 0, -4}, 30, 2, {0, 8 / std::sin(1.0471976f) * 0.5f, -8 / std::sin(1.0471976f) * std::cos(0.5235988f)}},
        {"target on the ball", {0, 0, 0}, 45, 10, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& lob = Lob({0, 0, 0}, Point("Target", c.target), c.angle, c.factor);
        // Fire also reports success for the target on the ball: a distance of 0 gives a speed of
        // 0, which is a defined launch and not a refusal.
        EXPECT_TRUE(lob.Fire());
        const glm::vec3 v = Velocity(lob);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
    }
}

// Angles of 90 and 180 are listed beside 0 because in floating point the sine of twice those
// angles comes out tiny but not 0, so comparing the computed sine with zero would let them
// through. The overflow case has a finite factor: only the product 5 x 3e38 passes the largest
// float, about 3.4e38.
TEST_F(Throwing, ALobWhoseSpeedWouldBeInfiniteOrUndefinedIsRefusedOneLinePerBadValueAndLaunchesNothing) {
    const struct {
        const char* name;
        float angle, factor;
        glm::vec3 target;
        std::vector<std::string> errors;
    } cases[] = {
        {"angle 0", 0, 10, {0, 0, 5}, {"firingAngle 0 makes sin(2 angle) zero"}},
        {"angle 90", 90, 10, {0, 0, 5}, {"firingAngle 90 makes sin(2 angle) zero"}},
        {"angle 180", 180, 10, {0, 0, 5}, {"firingAngle 180 makes sin(2 angle) zero"}},
        {"angle NaN", kNaN, 10, {0, 0, 5}, {"firingAngle nan makes"}},
        {"angle infinite", kInf, 10, {0, 0, 5}, {"firingAngle inf makes"}},
        {"speed NaN", 45, kNaN, {0, 0, 5}, {"projectileSpeed nan is not a number"}},
        {"speed infinite", 45, -kInf, {0, 0, 5}, {"projectileSpeed -inf is not a number"}},
        {"target at NaN", 45, 10, {kNaN, 0, 5}, {"the distance to the target is nan"}},
        {"target at infinity", 45, 10, {0, 0, kInf}, {"the distance to the target is inf"}},
        {"speed overflowing", 45, 3e38f, {0, 0, 5}, {"the launch velocity overflows"}},
        {"angle and speed both", 90, kNaN, {0, 0, 5}, {"firingAngle 90", "projectileSpeed nan"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& lob = Lob({0, 0, 0}, Point("Target", c.target), c.angle, c.factor);
        // A velocity other than zero tells a body left alone from one that was stopped by the
        // refusal.
        lob.gameObject().GetComponent<engine::Rigidbody>()->SetVelocity({1, 2, 3});
        // Opened after the setup, so that the count below covers what Fire logs and nothing
        // earlier.
        engine::LogCapture log;
        EXPECT_FALSE(lob.Fire());
        EXPECT_EQ(Velocity(lob), glm::vec3(1, 2, 3));
        int errors = 0;
        for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
        // The exact count catches an extra line, such as a bad angle also being reported as an
        // overflow. The last case needs both of its lines from a single call, so checking can't
        // end at the first bad value.
        EXPECT_EQ(errors, int(c.errors.size()));
        for (const auto& e : c.errors) EXPECT_TRUE(log.ContainsError(e)) << e;
    }
}

TEST_F(Throwing, ALobWithoutATargetSaysSoAndLeavesTheBodyAlone) {
    auto& lob = Lob({0, 0, 0}, nullptr, 45, 10);
    engine::LogCapture log;
    EXPECT_FALSE(lob.Fire());
    EXPECT_TRUE(log.ContainsError("No target set for the projectile!"));
    EXPECT_EQ(Velocity(lob), glm::vec3(0));
}

TEST_F(Throwing, ALobWithTheFactorChosenForItsDistanceLandsOnItsTarget) {
    // At 45 degrees a body flies V^2 / g before coming back to its height, and the lob gives
    // V = D x factor, so the factor sqrt(g / D) lands it D away.
    constexpr float kDistance = 6;
    // The factors 0.6 and 0.8 form a unit vector, so the target (3.6, 2, 4.8) is exactly 6 away.
    // Both ends share the height 2, since V^2 / g is the range only between equal heights.
    const glm::vec3 from{0, 2, 0}, to{kDistance * 0.6f, 2, kDistance * 0.8f};
    // sqrt(9.81 / 6) = 1.279, so V = 6 x 1.279 = 7.67 and V^2 / g = 58.86 / 9.81 = 6. The sine of
    // twice 45 degrees is 1 and drops out.
    auto& lob = Lob(from, Point("Target", to), 45, std::sqrt(kG / kDistance), /*gravity=*/true);
    ASSERT_TRUE(lob.Fire());
    const engine::Rigidbody* body = lob.gameObject().GetComponent<engine::Rigidbody>();
    glm::vec3 last = body->position();
    // Keeps the start from passing for the landing, as the ball is at its launch height then too.
    // The exact arc peaks at 6 / 4 = 1.5 above the start, well over the 0.5 asked for.
    bool rose = false;
    // The flight takes about 1.1 seconds, some 55 frames of 0.02; the limit of 600 only ends a run
    // in which the ball never returns.
    for (int frame = 0; frame < 600; ++frame) {
        g.Frames(1, 0.02);
        const glm::vec3 now = body->position();
        rose = rose || now.y > from.y + 0.5f;
        if (rose && now.y <= from.y) {
            // Once the ball has risen, last.y is above from.y and now.y is not, so the divisor is
            // positive. With heights of 2.1 and then 1.98, t = 0.1 / 0.12 = 0.83 of the way from
            // last to now.
            const float t = (last.y - from.y) / (last.y - now.y);  // back at its height between frames
            const glm::vec3 landing = last + (now - last) * t;
            // The fixed step's integration lands it a little short of the exact arc.
            EXPECT_LT(glm::distance(landing, to), 0.15f) << landing.x << " " << landing.z;
            return;
        }
        last = now;
    }
    FAIL() << "the lob never came back down";
}

TEST_F(Throwing, TheThrowerReAimsEveryFrameAndStopsDeadOnceItsTargetIsGone) {
    engine::Object* enemy = Point("Boss", {0, 0, 10});
    // The thrower is given no target here and has to find it by this tag, so the spelling must
    // match the one it looks for.
    enemy->SetTag("Ennemy");
    engine::Object* ball = Ball({0, 0, 0}, true);
    auto* thrower = ball->AddComponent<game::ObjectThrower>();
    thrower->throwSpeed = 4;
    thrower->throwAngle = 30;
    g.Frames(1);
    EXPECT_TRUE(thrower->isMoving);
    EXPECT_EQ(thrower->target.Get(), enemy);
    g.Frames(5);
    // Aimed anew from where it is now: along the line to the target, plus 4 sin 30 up.
    const glm::vec3 aim = glm::normalize(enemy->transform().position() - ball->transform().position());
    const glm::vec3 v = Velocity(*thrower);
    EXPECT_NEAR(glm::distance(v, aim * 4.0f + glm::vec3(0, 2, 0)), 0, 0.2f);  // gravity acts between frames

    g.world->Destroy(enemy);
    g.Frames(1);
    g.Frames(1);
    EXPECT_FALSE(thrower->isMoving);
    EXPECT_NEAR(glm::length(Velocity(*thrower)), 0, 0.2f);  // at most one physics step of gravity
}

TEST_F(Throwing, AThrowerWithoutTargetOrWithAnUndefinedVelocityThrowsNothing) {
    const struct {
        const char* name;
        bool enemy;
        float angle, speed;
        std::vector<std::string> errors;
    } cases[] = {
        {"no enemy", false, 45, 10, {"Please assign the objectToThrow and target objects."}},
        {"speed NaN", true, 45, kNaN, {"throwSpeed nan is not a number"}},
        {"angle infinite and speed NaN", true, kInf, kNaN, {"throwAngle inf", "throwSpeed nan"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own. In a shared one, an earlier thrower would go on
        // running and add its errors to the count, and a boss left behind could be found by the
        // tag.
        testing_support::GameWorld w;
        if (c.enemy) w.world->CreateObject("Boss")->SetTag("Ennemy");
        engine::Object* ball = w.world->CreateObject("Ball");
        // Without gravity the velocity stays exactly zero over the frames, so it can be compared
        // without a tolerance.
        ball->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* thrower = ball->AddComponent<game::ObjectThrower>();
        thrower->throwAngle = c.angle;
        thrower->throwSpeed = c.speed;
        engine::LogCapture log;
        // Two frames with one line expected per bad value: the thrower must not complain anew
        // every frame.
        w.Frames(2);
        EXPECT_FALSE(thrower->isMoving);
        EXPECT_EQ(ball->GetComponent<engine::Rigidbody>()->velocity(), glm::vec3(0));
        int errors = 0;
        for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, int(c.errors.size()));
        for (const auto& e : c.errors) EXPECT_TRUE(log.ContainsError(e)) << e;
    }
}

TEST_F(Throwing, TheLauncherThrowsTenASecondOfGameTimeNoneWhileTimeStandsAndStopsWhenTold) {
    Point("FirePoint", {0, 1, 0});
    engine::Object* launcher = Point("Launcher", {0, 0, 0});
    auto* script = launcher->AddComponent<game::ThrowScript>();
    script->projectilePrefab.path = "Demo/ThrowBall";
    script->firePoint = engine::Ref<engine::Object>(g.world->Find("FirePoint"));
    script->target = engine::Ref<engine::Object>(Point("Target", {0, 0, 4}));
    // Searches the world at each call, so it gives the lobs that exist at that moment, not the
    // number ever thrown.
    const auto thrown = [&] { return g.world->FindObjectsOfType<game::ThrowingTutorial>().size(); };
    g.Run(1.0);
    EXPECT_TRUE(script->isFiring);
    EXPECT_EQ(thrown(), 10u);
    for (const auto* ball : g.world->FindObjectsOfType<game::ThrowingTutorial>())
        EXPECT_GT(Velocity(*ball).z, 0.0f);  // launched at the target

    g.world->time().SetTimeScale(0);
    g.Run(1.0);
    EXPECT_EQ(thrown(), 10u);
    g.world->time().SetTimeScale(1);
    script->OnShootStop();
    g.Run(1.0);
    EXPECT_LE(thrown(), 11u);  // a wake-up due at the stop may throw once more
    EXPECT_FALSE(script->isFiring);
    // Taken afresh because either 10 or 11 is allowed above; from here on the number must not
    // move.
    const auto after = thrown();
    g.Run(1.0);
    EXPECT_EQ(thrown(), after);
}

TEST_F(Throwing, TheLauncherRemovesALobItsLaunchRefusesAndStops) {
    Point("FirePoint", {0, 1, 0});
    auto* script = Point("Launcher", {0, 0, 0})->AddComponent<game::ThrowScript>();
    script->projectilePrefab.path = "Demo/ThrowBall";
    script->firePoint = engine::Ref<engine::Object>(g.world->Find("FirePoint"));
    // Its target is where it throws from: a distance of NaN.
    script->target = engine::Ref<engine::Object>(Point("Target", {kNaN, 0, 0}));
    engine::LogCapture log;
    g.Run(1.0);
    EXPECT_FALSE(script->isFiring);
    // A running launcher would try about ten times in this second, so a single line shows that the
    // first refusal ended the firing.
    EXPECT_EQ(log.Count("the distance to the target is nan"), 1);
    EXPECT_TRUE(g.world->FindObjectsOfType<game::ThrowingTutorial>().empty());
}

TEST_F(Throwing, TheArcPreviewFollowsTheGunAndLandsOnTheGroundAndDrawsNothingWithoutASpeed) {
    engine::Object* gun = Point("Gun", {1, 0.5f, 2});
    gun->transform().SetEulerAngles({-30, 40, 0});  // pitched up 30 degrees, heading 40
    engine::Object* muzzle = g.world->CreateObject("Muzzle", &gun->transform());
    muzzle->transform().SetLocalPosition({0, 0, 0.5f});
    engine::Object* arc = Point("Arc", {0, 0, 0});
    auto* line = arc->AddComponent<engine::LineRenderer>();
    // The points are then relative to the arc object, which is itself moved to the muzzle and
    // turned to its heading. That is why the first point is expected at zero.
    line->useWorldSpace = false;
    auto* preview = arc->AddComponent<game::Trajectory>();
    preview->gunpoint = engine::Ref<engine::Object>(muzzle);
    preview->resolution = 10;
    preview->velocity = 6;
    g.Frames(1);

    EXPECT_LT(glm::distance(arc->transform().position(), muzzle->transform().position()), 1e-4f);
    EXPECT_NEAR(arc->transform().eulerAngles().y, 40, 1e-3f);
    // A pitch of -30 reads back as 330 and is stored negated. The sine and cosine of -330 are
    // those of +30, so the curve is that of a launch 30 degrees upwards.
    EXPECT_NEAR(preview->angle, -330, 1e-3f);
    // A resolution of 10 means ten segments, hence eleven points with both ends, and index 5 is
    // the halfway point compared below.
    ASSERT_EQ(line->positions.size(), 11u);
    EXPECT_EQ(line->positions.front(), glm::vec3(0));
    // Ends h0 below where it starts, at the range of a 30 degree launch from 0.5 up.
    const float vs = 6 * 0.5f, vc = 6 * std::cos(0.5235988f);
    // Horizontal speed times the positive root of 0.5 + vs t - g t^2 / 2 = 0. With vs = 3 the root
    // is (3 + 4.34) / 9.81 = 0.748 seconds, and at 5.196 along the ground that makes 3.89.
    const float range = vc / kG * (vs + std::sqrt(vs * vs + 2 * kG * 0.5f));
    EXPECT_NEAR(line->positions.back().z, range, 1e-3f);
    EXPECT_NEAR(line->positions.back().y, -0.5f, 1e-3f);
    const glm::vec3 mid = preview->CalculatePoint(0.5f, range);
    EXPECT_NEAR(glm::distance(mid, line->positions[5]), 0, 1e-4f);

    // A speed of 0 has no arc: said once, nothing drawn, said again only if it changes.
    engine::LogCapture log;
    preview->velocity = 0;
    g.Frames(5);
    EXPECT_TRUE(line->positions.empty());
    EXPECT_EQ(log.Count("velocity 0 gives no arc"), 1);
    // Straight down.
    gun->transform().SetEulerAngles({90, 0, 0});
    // A valid speed again, so that only the pitch can be what leaves no arc.
    preview->velocity = 6;
    g.Frames(3);
    EXPECT_TRUE(line->positions.empty());
    EXPECT_EQ(log.Count("degrees gives no arc"), 1);
    // The preview has to recover by itself: once the pitch is usable the whole line returns, with
    // no restart.
    gun->transform().SetEulerAngles({-30, 40, 0});
    g.Frames(1);
    EXPECT_EQ(line->positions.size(), 11u);
}

TEST_F(Throwing, TheTargetSwingsHalfASecondEachWayCoveringAboutTwoThirdsAndNeverRests) {
    Point("Centre", {2, 0, 0});
    engine::Object* target = Point("Target", {2, 0, 0});
    auto* swing = target->AddComponent<game::MoveTarget>();
    swing->center = engine::Ref<engine::Object>(g.world->Find("Centre"));
    g.Frames(1);
    // The ends are set on the first frame, 0.4 to either side of the centre's x.
    EXPECT_EQ(swing->maxR, glm::vec3(2.4f, 0, 0));
    EXPECT_EQ(swing->maxL, glm::vec3(1.6f, 0, 0));
    // The first frame: 1/30 of the way to the right end, with 29 frames of the half second left.
    EXPECT_NEAR(target->transform().position().x, 2 + 0.4f / 30, 1e-4f);
    EXPECT_EQ(swing->currentDirection, game::MoveTarget::Direction::Right);
    // Completes the 30 frames of the first half second; the direction has already turned by the
    // end of the last one.
    g.Frames(29);
    EXPECT_EQ(swing->currentDirection, game::MoveTarget::Direction::Left);
    float x = target->transform().position().x;
    // Each frame covers 1/30 of what remains, so 30 frames leave (29/30)^30 = 0.362 of the way and
    // the target stops at about 2.255, short of 2.4.
    EXPECT_NEAR((x - 2) / 0.4f, 1 - std::pow(1 - 1.0f / 30, 30), 1e-3f);  // about 63 percent
    for (int half = 0; half < 6; ++half) {
        SCOPED_TRACE(half);
        const bool left = half % 2 == 0;
        const float goal = left ? 1.6f : 2.4f;
        // Measured from where the last swing ended, not from the opposite end. The first pass goes
        // from 2.255 towards 1.6: 0.655 to cover, 0.237 left, so it turns at 1.837.
        const float before = std::abs(goal - x);
        g.Frames(30);
        x = target->transform().position().x;
        EXPECT_NEAR(std::abs(goal - x) / before, std::pow(1 - 1.0f / 30, 30), 1e-3f);
        EXPECT_GT(std::abs(goal - x), 0.01f);
        EXPECT_EQ(swing->currentDirection, left ? game::MoveTarget::Direction::Right : game::MoveTarget::Direction::Left);
    }
}

}  // namespace
