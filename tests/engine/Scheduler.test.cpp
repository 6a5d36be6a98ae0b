/*
 * Checks on which frame, and on which thread, node timers, update hooks and queued tasks run. The
 * fixture supplies the scene and a frames helper that advances 1/60 s a step, so times turn into
 * exact frame numbers. Work from other threads goes through runOnFrameThread, which only queues
 * it; a later frame runs it, even while the director is stopped. Many callbacks hold references to
 * a test's locals, so the frames that run them must come before the test ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

using namespace ge;
using ge_test::EngineTest;

TEST_F(EngineTest, SchedulesHonourIntervalRepeatAndDelay) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<int> everyFrame, interval, limited, once;
    // Shared by reference with the callbacks, so each one records the number of the frame it runs
    // in.
    int frame = 0;
    node->schedule([&](float) { everyFrame.push_back(frame); }, 0.f, "all");
    node->schedule([&](float) { interval.push_back(frame); }, 0.25f, "quarter");
    // The arguments are interval, repeat count and delay. The delay of 0.5 s is 30 frames and the
    // interval of 0.1 s is 6, which gives 30, 36 and 42.
    node->schedule([&](float) { limited.push_back(frame); }, 0.1f, 2, 0.5f, "limited");
    node->scheduleOnce([&](float) { once.push_back(frame); }, 1.f, "once");
    for (frame = 1; frame <= 90; ++frame) frames(1);
    EXPECT_EQ(everyFrame.size(), 90u);
    // 0.25 s is 15 frames, and the first call comes after one full interval, not at once.
    EXPECT_EQ(interval, std::vector<int>({15, 30, 45, 60, 75, 90}));
    EXPECT_EQ(limited, std::vector<int>({30, 36, 42}));  // first after 0.5 s, then 2 repeats
    EXPECT_EQ(once, std::vector<int>({60}));
    // A one-shot timer drops out by itself after its call, while the repeating one stays.
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_TRUE(node->isScheduled("quarter"));
}

TEST_F(EngineTest, ScheduleCallbacksMayUnscheduleAndReschedule) {
    Node* node = Node::create();
    scene->addChild(node);
    int a = 0, b = 0;
    // The callback removes its own timer while it is running and adds another to the same node, so
    // the scheduler must bear changes to its timers in the middle of a pass. The inner lambda
    // refers to the test's own b, which outlives the outer callback.
    node->schedule(
        [&](float) {
            ++a;
            node->unschedule("a");
            node->schedule([&](float) { ++b; }, 0.f, "b");
        },
        0.f, "a");
    // Frame 1 runs "a", and frames 2 and 3 run "b".
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);  // "b" starts on the frame after it was made
}

TEST_F(EngineTest, UpdateHookRunsEveryFrameWithDt) {
    struct Ticker : Node {
        float total = 0.f;
        void update(float dt) override { total += dt; }
    };
    // Made with plain new, so autorelease hands the first reference to the pool. addChild must
    // come before the frame ends, or the pool would free the node.
    auto* ticker = new Ticker();
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    frames(30);
    // 30 steps of 1/60 s add up to 0.5. The total must stay there after unscheduleUpdate, though
    // 30 more frames pass.
    EXPECT_NEAR(ticker->total, 0.5f, 1e-4f);
    ticker->unscheduleUpdate();
    frames(30);
    EXPECT_NEAR(ticker->total, 0.5f, 1e-4f);
}

TEST_F(EngineTest, TasksFromOtherThreadsRunOnTheFrameThread) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    EXPECT_TRUE(scheduler->isFrameThread());
    // Starts as true, so the check below fails unless the worker really wrote false.
    std::atomic<bool> workerIsFrameThread{true};
    bool ranOnFrameThread = false;
    std::thread worker([&] {
        workerIsFrameThread = scheduler->isFrameThread();
        scheduler->runOnFrameThread([&] { ranOnFrameThread = scheduler->isFrameThread(); });
    });
    worker.join();
    EXPECT_FALSE(workerIsFrameThread);
    // The worker has ended, yet its task has not run: it was queued, not called on the spot.
    EXPECT_FALSE(ranOnFrameThread);
    frames(1);
    EXPECT_TRUE(ranOnFrameThread);
}

// A phone stops the game and later starts it again from its UI thread: both arrive as
// queued tasks, and the second must run although the director is stopped.
TEST_F(EngineTest, QueuedTasksRunWhileStoppedSoAQueuedStartIsNotLost) {
    Director* director = Director::getInstance();
    Scheduler* scheduler = director->getScheduler();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    // Joining before returning keeps the task alive while the worker uses it, and makes tasks
    // enter the queue in the order of the calls.
    auto fromWorker = [&](std::function<void()> task) {
        std::thread worker([&] { EXPECT_TRUE(scheduler->runOnFrameThread(task)); });
        worker.join();
    };
    fromWorker([director] { director->stopAnimation(); });
    frames(1);
    // Read after the frame that ran the stop task, so it does not matter how far the action moved
    // before stopping.
    float stoppedAt = node->getPositionX();
    frames(30);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_FLOAT_EQ(node->getPositionX(), stoppedAt);
    int ranWhileStopped = 0;
    fromWorker([&] { ++ranWhileStopped; });
    fromWorker([director] { director->startAnimation(); });
    frames(1);
    EXPECT_EQ(ranWhileStopped, 1);
    EXPECT_TRUE(director->isAnimating());
    frames(30);
    // The action moves 60 points in 60 frames, one a frame. 30 frames give exactly 30, so the
    // frame that ran the start task adds no movement of its own.
    EXPECT_NEAR(node->getPositionX(), stoppedAt + 30.f, 1e-3f);
}

// A flooding host cannot grow the queue without end; what fits still runs.
TEST_F(EngineTest, TheFrameThreadQueueIsBounded) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::atomic<size_t> accepted{0};
    std::vector<std::thread> flood;
    for (int t = 0; t < 4; ++t) {
        flood.emplace_back([&] {
            // Each of the four threads offers as many tasks as the queue holds, four times too
            // many in all. No frame runs meanwhile, so the number accepted must match the limit
            // exactly.
            for (size_t i = 0; i < Scheduler::kMaxQueuedTasks; ++i)
                if (scheduler->runOnFrameThread([] {})) ++accepted;
        });
    }
    for (auto& t : flood) t.join();
    EXPECT_EQ(accepted, Scheduler::kMaxQueuedTasks);
    bool ran = false;
    // A full queue refuses the task and says so by returning false. One frame empties it, and the
    // next task is taken again.
    EXPECT_FALSE(scheduler->runOnFrameThread([&] { ran = true; }));
    frames(1);
    EXPECT_TRUE(scheduler->runOnFrameThread([&] { ran = true; }));
    frames(1);
    EXPECT_TRUE(ran);
}

// Its own process (tests run one per process): the director is first reached from a worker,
// as an ad callback might reach it before the host starts the game.
TEST(FrameThread, IsTheThreadTheHostNamesNotTheFirstToAsk) {
    Scheduler* fromWorker = nullptr;
    // Starts as true, so only a real answer from the worker can make the check pass.
    bool workerIsFrameThread = true;
    std::thread worker([&] {
        fromWorker = Director::getInstance()->getScheduler();
        workerIsFrameThread = fromWorker->isFrameThread();
    });
    worker.join();
    EXPECT_FALSE(workerIsFrameThread);
    // The main thread is not the frame thread by default either. It becomes so only by adopting
    // the role on the next line.
    EXPECT_FALSE(fromWorker->isFrameThread());
    fromWorker->adoptCurrentThreadAsFrameThread();
    EXPECT_TRUE(fromWorker->isFrameThread());
}
