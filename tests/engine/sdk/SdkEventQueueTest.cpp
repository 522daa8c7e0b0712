#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sdk/SdkEventQueue.h"

namespace {

struct QueueWorld {
    QueueWorld() { world.AddSystem(&queue); }
    ~QueueWorld() { world.RemoveSystem(&queue); }
    engine::World world;
    engine::SdkEventQueue queue{world.time()};
};

}  // namespace

TEST(SdkEventQueue, AnswersComeAtTheStartOfALaterFrameNeverInsideTheCall) {
    QueueWorld w;
    std::vector<std::string> seen;
    w.queue.Post([&] { seen.push_back("before any frame"); });
    EXPECT_TRUE(seen.empty());
    w.world.Frame(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"before any frame"}));

    // Posted during a frame (here from an answer): the next frame delivers it, not this one.
    w.queue.Post([&] {
        seen.push_back("first");
        w.queue.Post([&] { seen.push_back("posted by an answer"); });
    });
    w.world.Frame(0.1);
    EXPECT_EQ(seen.back(), "first");
    EXPECT_EQ(w.queue.pending(), 1u);
    w.world.Frame(0.1);
    EXPECT_EQ(seen.back(), "posted by an answer");
    EXPECT_EQ(w.queue.pending(), 0u);
}

TEST(SdkEventQueue, LatencyIsRealTimeAndDueAnswersRunByDueTimeThenPosting) {
    QueueWorld w;
    w.world.time().SetTimeScale(0);  // game time frozen: latency still passes
    std::vector<std::string> seen;
    w.queue.Post([&] { seen.push_back("slow"); }, 0.5);
    w.queue.Post([&] { seen.push_back("quick"); }, 0.25);
    w.queue.Post([&] { seen.push_back("quick too"); }, 0.25);
    w.queue.Post([&] { seen.push_back("now"); });

    w.world.Frame(0.2);  // delivery pass at real time 0
    EXPECT_EQ(seen, (std::vector<std::string>{"now"}));
    w.world.Frame(0.2);  // 0.2
    EXPECT_EQ(seen.size(), 1u);
    w.world.Frame(0.2);  // 0.4: the 0.25 ones are due
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "quick", "quick too"}));
    w.world.Frame(0.2);  // 0.6
    EXPECT_EQ(seen.back(), "slow");

    // Several coming due in one pass run earliest first.
    seen.clear();
    w.queue.Post([&] { seen.push_back("later"); }, 0.3);
    w.queue.Post([&] { seen.push_back("sooner"); }, 0.1);
    w.world.Frame(1.0);
    w.world.Frame(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"sooner", "later"}));
}
