// The static ad events the revive popup listens to: handlers by owner and name, raised from a
// snapshot.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdController.h"

namespace {

TEST(AdEvent, RemovesTheLastMatchingHandlerAndRaisesFromTheListAsItWasWhenTheRaiseBegan) {
    game::AdEvent event;
    std::string calls;
    int owner = 0;
    int other = 0;
    event.Add(&owner, "A", [&] { calls += "a1"; });
    event.Add(&other, "A", [&] { calls += "x"; });
    event.Add(&owner, "A", [&] { calls += "a2"; });
    event.Raise();
    EXPECT_EQ(calls, "a1xa2");

    calls.clear();
    event.Remove(&owner, "A");  // the later copy goes
    event.Remove(&owner, "B");  // absent: nothing changes
    event.Raise();
    EXPECT_EQ(calls, "a1x");

    // A handler that removes itself and adds another mid-raise changes only the next raise.
    calls.clear();
    event.Clear();
    event.Add(&owner, "Self", [&] {
        calls += "s";
        event.Remove(&owner, "Self");
        event.Add(&other, "Late", [&] { calls += "l"; });
    });
    event.Add(&other, "After", [&] { calls += "b"; });
    event.Raise();
    EXPECT_EQ(calls, "sb");
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, "bl");
}

}  // namespace
