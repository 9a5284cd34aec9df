#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

using namespace platform;

TEST(SceneManagerTest, BackgroundLoadReportsProgressThenActivatesOnTheMainThread) {
    Engine engine(1);
    std::atomic<int> step{0};
    std::thread::id buildThread;
    engine.scenes().registerScene(3, {"Three",
                                      [&](AsyncOperation& op) -> std::any {
                                          op.reportPrepared(0.5f);
                                          step = 1;
                                          while (step.load() != 2) std::this_thread::yield();
                                          return std::string("data");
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
    EXPECT_FLOAT_EQ(op->progress(), 0.45f); // half of the reading share
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(oldRef);
    step = 2;
    for (int i = 0; i < 1000 && !op->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.tick(0.016f);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(buildThread, std::this_thread::get_id());
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(engine.activeScene().name(), "Three");
    EXPECT_NE(engine.activeScene().find("data"), nullptr);
    EXPECT_FALSE(engine.scenes().loadSceneAsync(42)); // unknown index: refused, logged
}
