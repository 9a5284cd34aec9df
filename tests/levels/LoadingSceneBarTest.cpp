/*
 * Drives a scene load through LoadingSceneBar with a preparation coroutine that the test steers.
 * The test writes `progress` and `finish`, the coroutine reads them and answers through
 * `reported`, and all three are atomic because the test waits for the answer without ticking, so
 * the coroutine has to advance on another thread. One tick then carries the reported value to the
 * bar, and `finish` lets the load end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "levels/LoadingSceneBar.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"

using namespace platform;

TEST(LoadingSceneBarTest, PanelShowsAtOnceAndTheBarIsFullWhenTheDataIsRead) {
    Engine engine(1);
    std::atomic<float> progress{0.0f};
    std::atomic<bool> finish{false};
    std::atomic<bool> reported{false};
    engine.scenes().registerScene(1, {"Next",
                                      [&]() -> ScenePreparation {
                                          // Lies outside the progress range, so the starting value
                                          // 0 is yielded too.
                                          float last = -1.0f;
                                          while (!finish.load()) {
                                              if (float p = progress.load(); p != last) {
                                                  last = p;
                                                  // Stretches 0 to 0.9 onto 0 to 1: 0.45 is yielded as
                                                  // 0.5 and 0.9 as 1.
                                                  co_yield p / 0.9f;
                                                  reported = true;
                                              }
                                              std::this_thread::yield();
                                          }
                                          co_return std::any{};
                                      },
                                      nullptr});
    GameObject& panel = engine.instantiate("Panel", nullptr);
    panel.setActive(false);
    Image* bar = engine.instantiate("Bar", [](GameObject& o) { o.addComponent<Image>(); }).getComponent<Image>();
    auto* loader = engine.instantiate("Loader", [](GameObject& o) { o.addComponent<LoadingSceneBar>(); })
                       .getComponent<LoadingSceneBar>();
    loader->loadingScenePanel = &panel;
    loader->loadingBar = bar;
    // Differs from both expected fills, 0.5 and 1, so an untouched bar cannot pass.
    bar->setFillAmount(0.3f);

    loader->LoadScene(1);
    EXPECT_TRUE(panel.activeSelf()); // before any progress is read
    for (float p : {0.45f, 0.9f}) {
        reported = false;
        progress = p;
        while (!reported.load()) std::this_thread::yield();
        engine.tick(0.016f);
        EXPECT_FLOAT_EQ(bar->fillAmount(), p / 0.9f) << p;
    }
    finish = true;
    // Bounded, so a load that never ends fails the check below instead of hanging the run.
    for (int i = 0; i < 1000 && engine.activeScene().name() != "Next"; ++i) {
        std::this_thread::yield();
        engine.tick(0.016f);
    }
    EXPECT_EQ(engine.activeScene().name(), "Next");
}
