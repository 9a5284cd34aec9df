/*
 * Drives the level flow without real levels: a template builder set by the fixture records the
 * path asked for and hands back an empty object, or null for a path marked as broken. A test
 * stores its numbers, calls boot(), which creates the controller and its label and ticks once,
 * then moves time on with run(). Results are read from the recorded paths, the label, the stored
 * numbers and the controller's flags. Numbers must be stored before boot(), since start-up reads
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// A game scene reduced to the level flow: the controller, its label and a builder that records
// which templates were asked for.
class GameManagerTest : public ::testing::Test {
protected:
    void boot() {
        GameObject& root = engine->activeScene().createObject("Managers");
        label = engine->activeScene().createObject("LevelText").addComponent<Label>();
        manager = root.addComponent<GameManager>();
        manager->currentLevelText = label;
        manager->nextLevelLoadDelay = 1.0f;
        manager->templateBuilder = [this](const std::string& path) -> GameObject* {
            // Recorded before the failure check, so a path that fails to load still shows up in
            // the list.
            built.push_back(path);
            if (path == brokenPath) return nullptr;
            return &engine->activeScene().createObject(path);
        };
        // The label, delay and builder must be set by now, because the first level is already
        // built when the tick below ends.
        engine->wake(root);
        engine->wake(label->gameObject());
        engine->tick(0.02f);
    }
    // Steps fixed 0.02 s frames, so 2.2 s is about 110 ticks. The tests ask for more time than the
    // wait they cover.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) engine->tick(0.02f);
    }
    std::string lastBuilt() const { return built.empty() ? "" : built.back(); }

    void freshEngine() {
        built.clear();
        // Assigning alone would build the new engine before destroying the old one. From here on,
        // manager and label are stale until boot() sets them again.
        engine.reset(); // the old engine goes first: one engine at a time
        engine = std::make_unique<Engine>(1);
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    GameManager* manager = nullptr;
    Label* label = nullptr;
    std::vector<std::string> built;
    std::string brokenPath;
};
} // namespace

TEST_F(GameManagerTest, FirstStartBuildsTemplateOneAndShowsOne) {
    boot();
    EXPECT_EQ(built, std::vector<std::string>{"Levels/Level 1"});
    EXPECT_EQ(label->text(), "1");
    EXPECT_TRUE(manager->spawnedLevel);
    EXPECT_EQ(GameManager::Instance.get(), manager);
}

// Level and template number are kept apart: level 51 still shows 51 but plays template 2, because
// a path past 50 wraps to 2. Values below 1 are raised to 1, and a level above 10000 is cut to
// 10000 while its path stays as stored.
TEST_F(GameManagerTest, StoredPathNumbersAndTheWrap) {
    struct Case {
        int storedLevel, storedPath;
        const char* template_;
        const char* label;
        int levelAfter, pathAfter;
    };
    // Levels beyond the ledger's bound are brought back to it: the level build loops once per level.
    for (const Case& c : {Case{50, 50, "Levels/Level 50", "50", 50, 50}, Case{51, 51, "Levels/Level 2", "51", 51, 2},
                          Case{0, -3, "Levels/Level 1", "1", 1, 1}, Case{1000000, 3, "Levels/Level 3", "10000", 10000, 3},
                          Case{2147483647, 7, "Levels/Level 7", "10000", 10000, 7}}) {
        SCOPED_TRACE(c.storedLevel);
        freshEngine();
        Prefs::setInt("currentLevel", c.storedLevel);
        Prefs::setInt("levelPathNumber", c.storedPath);
        boot();
        EXPECT_EQ(lastBuilt(), c.template_);
        EXPECT_EQ(label->text(), c.label);
        EXPECT_EQ(Prefs::getInt("currentLevel"), c.levelAfter);
        EXPECT_EQ(Prefs::getInt("levelPathNumber"), c.pathAfter);
    }
}

TEST_F(GameManagerTest, WinsCycleThroughTemplatesTwoToFiftyNeverOne) {
    Prefs::setInt("currentLevel", 48);
    Prefs::setInt("levelPathNumber", 48);
    boot();
    // Four wins from 48 ask for 49, 50, 2 and 3, while the level number simply counts on to 52.
    for (int i = 0; i < 4; ++i) {
        manager->NextLevel();
        run(2.2f); // the delay, then the one-second bar
    }
    EXPECT_EQ(built, (std::vector<std::string>{"Levels/Level 48", "Levels/Level 49", "Levels/Level 50", "Levels/Level 2",
                                               "Levels/Level 3"}));
    EXPECT_EQ(label->text(), "52");
}

TEST_F(GameManagerTest, NextLevelStoresBothNumbersBeforeItsWaitAndOnlyOncePerLevel) {
    boot();
    manager->incrementLevelNumber(); // the win stores them with its save
    // The number already went from 1 to 2 above, so this call must leave it at 2 and only start
    // the wait.
    manager->NextLevel();
    EXPECT_EQ(Prefs::getInt("currentLevel"), 2);
    EXPECT_EQ(Prefs::getInt("levelPathNumber"), 2);
    EXPECT_EQ(built.size(), 1u);
    EXPECT_TRUE(manager->gameWin);
    run(2.2f);
    EXPECT_EQ(lastBuilt(), "Levels/Level 2");
    // Without incrementLevelNumber() before it, NextLevel() raises 2 to 3 itself, so the
    // once-per-level guard must have been lifted for the new level.
    manager->NextLevel(); // the next level's own win stores again
    EXPECT_EQ(Prefs::getInt("currentLevel"), 3);
}

TEST_F(GameManagerTest, LostGameRebuildsTheSameLevelAndIgnoresRebuildsWhileBuilding) {
    Prefs::setInt("currentLevel", 7);
    Prefs::setInt("levelPathNumber", 7);
    boot();
    Ref<GameObject> first = manager->levelParent;
    manager->LostGame();
    EXPECT_TRUE(manager->gameOver);
    run(1.1f); // the delay is over: the bar runs
    EXPECT_TRUE(manager->hasHitRestart);
    EXPECT_FALSE(first); // the old level went
    Time::setTimeScale(3.0f);
    manager->nextLevelLoadDelay = 0.2f;
    manager->LostGame(); // a second loss while the bar runs only resets the time scale at its rebuild
    run(0.25f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    run(1.5f);
    // The first entry is the start-up build, the second the rebuild after the first loss. The loss
    // during the bar adds none.
    EXPECT_EQ(built, (std::vector<std::string>{"Levels/Level 7", "Levels/Level 7"}));
    EXPECT_EQ(label->text(), "7");
    EXPECT_EQ(Prefs::getInt("levelPathNumber"), 7);
    EXPECT_FALSE(manager->hasHitRestart);
}

TEST_F(GameManagerTest, TimeScaleIsOneAfterStartUp) {
    Time::setTimeScale(0.25f);
    boot();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, ATemplateThatDoesNotLoadFallsBackToTemplateOne) {
    Prefs::setInt("levelPathNumber", 9);
    brokenPath = "Levels/Level 9";
    boot();
    EXPECT_EQ(built, (std::vector<std::string>{"Levels/Level 9", "Levels/Level 1"}));
    EXPECT_TRUE(manager->levelParent);
}

TEST_F(GameManagerTest, StartGameOnlyFromAFreshLevelAndASecondControllerRemovesItself) {
    boot();
    manager->gameOver = true;
    manager->StartGame();
    EXPECT_FALSE(manager->gameStarted);
    manager->gameOver = false;
    manager->StartGame();
    EXPECT_TRUE(manager->gameStarted);

    GameObject& second = engine->instantiate("Second", [](GameObject& o) { o.addComponent<GameManager>(); });
    Ref<GameObject> secondRef(&second);
    engine->tick(0.02f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GameManager::Instance.get(), manager);
}
