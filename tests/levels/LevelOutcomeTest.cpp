/*
 * Plays whole level endings in a scene built by OutcomeScene and checks their order, frame by
 * frame where timing matters. A win goes from the confetti sequence to the panel, its confirm
 * button, the save and the next level; a loss goes through the fail stamp to a rebuild of the same
 * level. The expected counts fit 64 frames a second: 64 frames for 1 s and 96 for 1.5 s. A rebuild
 * replaces the level's manager, so level() has to be asked again afterwards and listeners have to
 * be added anew.
 */
#include <gtest/gtest.h>

#include "levels/FailStamp.h"
#include "levels/LevelComplete.h"
#include "levels/OutcomeScene.h"
#include "persistence/SaveDecoder.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {
// Looks at direct children only and throws when the name is missing, so a renamed object fails the
// test with its name instead of a null access.
GameObject& child(GameObject& parent, const std::string& name) {
    for (Transform* c : parent.transform().children())
        if (c->gameObject().name() == name) return c->gameObject();
    throw std::runtime_error("no child " + name);
}

// The completion sequence with no bumpers and with three.
class ConfettiSequence : public OutcomeScene, public ::testing::WithParamInterface<int> {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp(), so the count is known
    // before any set-up step.
    ConfettiSequence() { bumperCount = GetParam(); }
};
} // namespace

TEST_P(ConfettiSequence, BumpersBurstInOrderThenThePicturePopsInThenThePanelOpens) {
    upgrades->doStart();
    ASSERT_EQ(balls(), 1);
    std::vector<Transform*> meshes;
    // The first child of a bumper is its mesh; the mesh going inactive is what counts as the burst
    // below.
    for (Transform* b : child(levelRoot(), "Bumpers").transform().children()) meshes.push_back(b->children().front());
    GameObject& picture = child(levelRoot(), "Picture");
    ASSERT_FALSE(picture.activeSelf());
    const std::size_t figurePieces = child(levelRoot(), "Figure").transform().childCount();
    // Guards the comparison at the end: with an empty figure, a picture without pieces would pass
    // as equal.
    ASSERT_GT(figurePieces, 0u);
    EXPECT_EQ(picture.transform().childCount(), 0u) << "the picture's pieces are made when it shows";

    // Frame 0 is the frame of the call; each wait between bumpers is exactly one frame here.
    std::vector<int> burstAt(meshes.size(), -1);
    int popInAt = -1, panelAt = -1;
    float popInScale = -1.0f;
    // Keeps only the first frame in which something is seen; -1 means not yet. The scale is read
    // in the same frame as the picture's appearance, before the pop-in has moved on.
    auto look = [&](int frame) {
        for (std::size_t i = 0; i < meshes.size(); ++i)
            if (burstAt[i] < 0 && !meshes[i]->gameObject().activeSelf()) burstAt[i] = frame;
        if (popInAt < 0 && picture.activeSelf()) {
            popInAt = frame;
            popInScale = picture.transform().localScale().x;
        }
        if (panelAt < 0 && screen.framePanel->activeSelf()) panelAt = frame;
    };
    levelPart<LevelComplete>().doConfettiAnim();
    EXPECT_FALSE(upgradePanel->activeSelf());
    EXPECT_EQ(balls(), 0);
    // The first step happens inside the call itself, so the state is looked at once before any
    // tick.
    look(0);
    for (int frame = 1; frame <= 100; ++frame) {
        tick();
        look(frame);
    }
    for (int i = 0; i < GetParam(); ++i) EXPECT_EQ(burstAt[i], i) << "bumper " << i + 1;
    // With three bumpers the bursts fall on frames 0, 1 and 2, the picture shows on 3 and the
    // panel on 67. With none, the picture shows in frame 0 and the panel on 64, well within the
    // 100 frames watched.
    EXPECT_EQ(popInAt, GetParam());
    EXPECT_LT(popInScale, 0.2f) << "the pop-in starts from nothing";
    EXPECT_EQ(panelAt - popInAt, 64) << "the panel opens 1 s after the pop-in begins";
    EXPECT_EQ(picture.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(picture.transform().childCount(), figurePieces);
    // The frame has slid from above the field to its place around the picture.
    const GamePlayManager& m = level();
    EXPECT_TRUE(m.frameT->gameObject().activeSelf());
    EXPECT_LT(glm::distance(m.frameT->position(), m.frameTarget->position()), 1e-4f);
    EXPECT_FALSE(screen.pauseButton->activeSelf());
    EXPECT_FALSE(screen.progress->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Bumpers, ConfettiSequence, ::testing::Values(0, 3));

using LevelOutcome = OutcomeScene;

TEST_F(LevelOutcome, AWinCountsResetsSavesThenMovesOnAfterOneAndAHalfSeconds) {
    // Four different values above 1, so that reading 1 back from the save proves that each was
    // reset before the file was written.
    ledger->Level_ballAmount = 3;
    ledger->Level_ballSize = 4;
    ledger->Level_ballSpeed = 5;
    ledger->Level_ballDamage = 6;
    upgrades->doStart();
    levelPart<LevelComplete>().doConfettiAnim();
    // Long enough for the panel to open, 1 s after the pop-in begins; the confirm button is
    // pressed on it.
    run(1.2f);
    ASSERT_TRUE(screen.confirmButton->click());

    EXPECT_EQ(winMission->currentAmount, BigValue(1));
    EXPECT_TRUE(child(levelRoot(), "Confetti").activeSelf());
    nlohmann::json graph;
    std::string problem;
    ASSERT_TRUE(SaveDecoder::decodeFile(readText(store->SavePath()), graph, problem)) << problem;
    for (const char* field : {"Level_ballAmount_s", "Level_ballSize_s", "Level_ballSpeed_s", "Level_ballDamage_s"})
        EXPECT_EQ(graph["managers"]["UpgradeCalculate"][field], 1) << field;

    // Pressing again while the win runs neither counts nor saves twice.
    level().levelWon();
    EXPECT_EQ(winMission->currentAmount, BigValue(1));

    // The level number serves as the signal: it is still 1, or not stored, until the win's wait is
    // over. Frames are counted from the press, as no time passes in between: 1.5 x 64 = 96.
    int wonAt = framesUntil([] { return Prefs::getInt(GameManager::string_currentLevel, 1) == 2; });
    EXPECT_EQ(wonAt, 96) << "levelWonEvent leads to the next level 1.5 s after the win";
    EXPECT_TRUE(level().hasWonLevel);
    run(0.55f); // the end of the win sequence
    EXPECT_FALSE(upgrades->hasStarted);
    EXPECT_FALSE(level().hasGameStarted);
    EXPECT_FALSE(level().frameT->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(level().frameT->position().y, 100.0f);

    // Nothing comes back on the finished level (a press on START there would play it again):
    // the level's UI returns with the next level's build.
    bool shownEarly = false;
    int uiAt = framesUntil([&] {
        // Fewer than two recorded builds means the next template has not been asked for yet, so
        // anything visible then belongs to the finished level. The check runs in each frame of the
        // wait, since a single look at the end would miss a short flash.
        shownEarly |= built.size() < 2 && (screen.progress->activeSelf() || screen.pauseButton->activeSelf());
        return upgradePanel->activeSelf();
    });
    EXPECT_GT(uiAt, 0);
    EXPECT_FALSE(shownEarly);
    EXPECT_EQ(built, (std::vector<std::string>{"Levels/Level 1", "Levels/Level 2"}));
    EXPECT_TRUE(screen.progress->activeSelf());
    EXPECT_TRUE(screen.pauseButton->activeSelf());
}

TEST_F(LevelOutcome, RestartFromThePauseMenuRunsTheStampThenRebuildsTheSameLevel) {
    upgrades->doStart();
    // A Ref rather than a pointer, because the restart destroys this manager and the test checks
    // that afterwards.
    Ref<GamePlayManager> first = &level();
    Button& pause = *screen.pauseButton->getComponent<Button>();
    ASSERT_TRUE(pause.click());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(screen.pauseMenu->activeSelf());
    GameObject& restart = child(child(*screen.pauseMenu, "Panel"), "RestartButton");
    ASSERT_TRUE(restart.getComponent<Button>()->click());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(screen.pauseMenu->activeSelf());
    EXPECT_TRUE(first->hasLevelLost);
    EXPECT_TRUE(screen.failStamp->gameObject().activeSelf());

    // No camera in this scene: the stamp still fades in and the restart still fires, 1.4 s on.
    int restartAt = framesUntil([this] { return game->gameOver; });
    // 1.4 s at 64 frames a second is 89.6 frames, so the tolerance of one accepts 89 or 90.
    EXPECT_NEAR(restartAt, 1.4f / dt, 1);
    EXPECT_FLOAT_EQ(screen.failStamp->color().w, 1.0f);

    run(2.5f); // the level flow's delay and loading bar
    EXPECT_EQ(built, (std::vector<std::string>{"Levels/Level 1", "Levels/Level 1"}));
    ASSERT_TRUE(GamePlayManager::Instance);
    EXPECT_FALSE(first) << "the old level's manager is gone (a new one may reuse its memory)";
    // Handles are compared instead of addresses, since the new manager may sit where the old one
    // was.
    EXPECT_NE(GamePlayManager::Instance.handle(), first.handle());
    EXPECT_FALSE(screen.failStamp->gameObject().activeSelf()) << "the new level starts without the stamp";
    EXPECT_FLOAT_EQ(screen.failStamp->color().w, 0.0f);
    EXPECT_TRUE(screen.pauseButton->activeSelf());
}

TEST_F(LevelOutcome, StartAndLossHappenOnceAndAWinAndALossExcludeEachOther) {
    int starts = 0, losses = 0, wins = 0;
    // An object of its own outside the level, so the listener is not removed with the level when
    // it is rebuilt.
    GameObject& listener = engine->activeScene().createObject("Listener");
    level().levelStartEvent.add(&listener, [&] { ++starts; });
    level().levelLostEvent.add(&listener, [&] { ++losses; });
    level().StartGame();
    level().StartGame();
    EXPECT_EQ(starts, 1);

    level().levelLost();
    level().levelLost();
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(levelPart<FailStamp>().stampActive);
    level().levelWon(); // a lost level cannot be won after all
    EXPECT_EQ(winMission->currentAmount, BigValue(0));

    // Covers the stamp's 1.4 s and the level flow's delay and loading bar, so level() below is the
    // new manager.
    run(4.0f); // the same level again
    level().levelWonEvent.add(&listener, [&] { ++wins; });
    level().levelLostEvent.add(&listener, [&] { ++losses; });
    level().levelWon();
    level().levelLost(); // giving up once the win is counted does not replace it
    run(2.0f);
    EXPECT_EQ(wins, 1);
    // Still the one loss of the first level: the new manager's listener adds to the same counter
    // and must not have fired.
    EXPECT_EQ(losses, 1);
}
