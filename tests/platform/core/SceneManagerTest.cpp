/*
 * Loads scenes in the background and checks progress, the hand-over of data and the thread each
 * part runs on. A scene is registered with a coroutine that yields its progress and returns its
 * data, and an optional build step that receives the data and fills the scene. Ticking the engine
 * moves a load forward on the main thread: it updates the progress and, once reading is over,
 * swaps the scene in. The tests cover the threaded loader, the threadless one, and a read that
 * throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

using namespace platform;

TEST(SceneManagerTest, BackgroundLoadReportsProgressThenActivatesOnTheMainThread) {
    Engine engine(1);
    // Keeps the two threads in step: the loader sets 1 when it has gone past its first piece, then
    // waits until the test sets 2.
    std::atomic<int> step{0};
    std::thread::id buildThread;
    engine.scenes().registerScene(3, {"Three",
                                      [&]() -> ScenePreparation {
                                          co_yield 0.5f;
                                          step = 1;
                                          while (step.load() != 2) std::this_thread::yield();
                                          // Returned as a std::string on purpose: the build step
                                          // asks for exactly that type, and any_cast throws on
                                          // another, such as a plain literal.
                                          co_return std::string("data");
                                      },
                                      [&](Scene& scene, std::any& data) {
                                          buildThread = std::this_thread::get_id();
                                          scene.createObject(std::any_cast<std::string>(data));
                                      }});
    GameObject& old = engine.instantiate("Old", nullptr);
    Ref<GameObject> oldRef(&old);
    auto op = engine.scenes().loadSceneAsync(3);
    ASSERT_TRUE(op);
    while (step.load() != 1) std::this_thread::yield();
    engine.tick(0.016f);
    // Reading fills the first 0.9 of the progress, so a yielded 0.5 shows as 0.9 * 0.5 = 0.45.
    EXPECT_FLOAT_EQ(op->progress(), 0.45f); // half of the reading share
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(oldRef);
    // Lets the loader go on. Until now it could not finish, so the checks above cannot race with
    // the end of the load.
    step = 2;
    // Gives the other thread time to finish, but for a limited number of rounds, so a load that
    // hangs fails the test and does not block it.
    for (int i = 0; i < 1000 && !op->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.tick(0.016f);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(buildThread, std::this_thread::get_id());
    // The old scene's objects were still there during the load and go when the new scene takes
    // over.
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(engine.activeScene().name(), "Three");
    EXPECT_NE(engine.activeScene().find("data"), nullptr);
    EXPECT_FALSE(engine.scenes().loadSceneAsync(42)); // unknown index: refused, logged
}

// Without threads the reading runs on the main thread, a few pieces a frame: the progress moves
// frame by frame and the scene arrives once every piece has run, built on the main thread.
TEST(SceneManagerTest, ThreadlessLoadReadsInSlicesAcrossFrames) {
    Engine engine(1);
    engine.scenes().setThreadless(true);
    constexpr int pieces = 4;
    std::thread::id readThread;
    engine.scenes().registerScene(2, {"Two",
                                      [&]() -> ScenePreparation {
                                          readThread = std::this_thread::get_id();
                                          // The sleep in a piece is longer than the time allowed
                                          // per frame, so a tick gets through one piece and no
                                          // more. The exact progress expected per frame depends on
                                          // this.
                                          for (int i = 1; i <= pieces; ++i) {
                                              // each piece outlasts a frame's budget
                                              std::this_thread::sleep_for(SceneManager::sliceBudget + std::chrono::milliseconds(2));
                                              co_yield static_cast<float>(i) / pieces;
                                          }
                                          co_return std::string("sliced");
                                      },
                                      [](Scene& scene, std::any& data) { scene.createObject(std::any_cast<std::string>(data)); }});
    auto op = engine.scenes().loadSceneAsync(2);
    ASSERT_TRUE(op);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f); // nothing is read before the next frame
    for (int i = 1; i <= pieces; ++i) {
        engine.tick(0.016f);
        // Four pieces give 0.225, 0.45, 0.675 and 0.9. The load is not done even at 0.9, because
        // the coroutine has yet to be resumed once more to return its data.
        EXPECT_FLOAT_EQ(op->progress(), 0.9f * static_cast<float>(i) / pieces) << "frame " << i;
        EXPECT_FALSE(op->isDone());
    }
    engine.tick(0.016f); // the work returns its data: the scene takes over
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(readThread, std::this_thread::get_id());
    EXPECT_NE(engine.activeScene().find("sliced"), nullptr);
}

// A prepare step that throws leaves the load done with the error logged, on either loader.
TEST(SceneManagerTest, ReadingThatThrowsStillActivatesTheScene) {
    for (bool threadless : {false, true}) {
        Engine engine(1);
        engine.scenes().setThreadless(threadless);
        // Fails after its first piece and has no build step, so the scene is activated with
        // neither data nor anything to fill it.
        engine.scenes().registerScene(1, {"One", []() -> ScenePreparation {
                                              co_yield 0.5f;
                                              throw std::runtime_error("damaged");
                                          },
                                          nullptr});
        auto op = engine.scenes().loadSceneAsync(1);
        ASSERT_TRUE(op);
        // The threaded loader needs real time and the threadless one needs ticks; sleeping and
        // ticking in turn serves both.
        for (int i = 0; i < 1000 && !op->isDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.tick(0.016f);
        }
        EXPECT_TRUE(op->isDone()) << threadless;
        EXPECT_EQ(op->error(), "damaged") << threadless;
        EXPECT_EQ(engine.activeScene().name(), "One") << threadless;
    }
}
