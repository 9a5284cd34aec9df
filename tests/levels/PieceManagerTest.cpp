/*
 * Checks how PieceManager turns removed pieces into a share, and the share into text, bar and the
 * clearing of the level. ProgressLevel builds a running level and registers its pieces;
 * breakPieces removes some, and frameAfterStart begins play and ticks once, after which the
 * display can be read. The order matters: removals before play count at once but show only after
 * StartGame. The table covers the arithmetic of the share, and the single tests cover repeats,
 * foreign pieces, the state after clearing and a second manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levels/GamePlayManager.h"
#include "levels/LevelComplete.h"
#include "levels/PieceManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// A level with its outcome manager (progress bar, text and the upgrade panel that the completion
// sequence hides first), its completion sequence and `count` registered pieces.
class ProgressLevel {
public:
    explicit ProgressLevel(int count) {
        Scene& scene = engine.activeScene();
        GameObject& level = scene.createObject("Level");
        gamePlay = level.addComponent<GamePlayManager>();
        gamePlay->levelProgressBar = bar = scene.createObject("Bar", &level.transform()).addComponent<Image>();
        gamePlay->levelProgressText = text = scene.createObject("Text", &level.transform()).addComponent<Label>();
        panel = &scene.createObject("Upgrades", &level.transform());
        gamePlay->upgradesButtonPanel = panel;
        manager = level.addComponent<PieceManager>();
        // Not named: the manager finds the completion sequence built into its level.
        scene.createObject("Outcome", &level.transform()).addComponent<LevelComplete>();
        // Comes after all fields are set, so the components wake with their bar, text and panel in
        // place.
        engine.wake(level);
        engine.tick(frame);
        for (int i = 0; i < count; ++i) {
            pieces.push_back(&scene.createObject("Piece " + std::to_string(i), &level.transform()).transform());
            // Pieces join after the level has woken and run a frame, so the manager is already
            // live when the list fills.
            manager->addToList(*pieces.back());
        }
    }
    // `broken` remembers the next piece, so a second call continues where the first stopped: 49
    // and then 1 removes the piece with index 49. The calls together must not ask for more than
    // `count` pieces, as the index is unchecked.
    void breakPieces(int n) {
        for (int i = 0; i < n; ++i) manager->removePiece(*pieces[broken++]);
    }
    void frameAfterStart() {
        gamePlay->StartGame();
        engine.tick(frame);
    }

    static constexpr float frame = 1.0f / 60.0f;
    // Owns the scene that the pointers below refer to, so they live as long as this object does.
    Engine engine{3};
    GamePlayManager* gamePlay = nullptr;
    PieceManager* manager = nullptr;
    Image* bar = nullptr;
    Label* text = nullptr;
    GameObject* panel = nullptr;
    std::vector<Transform*> pieces;
    int broken = 0;
};

struct ShareCase {
    int total;
    int broken;
    const char* text;
    float bar;
    bool cleared;
};
class PieceShareTest : public ::testing::TestWithParam<ShareCase> {};
} // namespace

// 58 of 100 is 0.57999998 in single precision, and 58 (not 57) once multiplied by 100 in single
// precision too, as the share is.
TEST_P(PieceShareTest, TextBarAndClearingFollowTheSingleShare) {
    const ShareCase c = GetParam();
    ProgressLevel level(c.total);
    level.breakPieces(c.broken);
    level.frameAfterStart();
    EXPECT_EQ(level.text->text(), c.text);
    EXPECT_FLOAT_EQ(level.bar->fillAmount(), c.bar);
    // Clearing sets the progress to exactly 1 even when pieces remain: with 49 of 50 gone the bar
    // stays at 0.98 while `progress` reads 1.
    EXPECT_EQ(level.manager->progress == 1.0f, c.cleared);
    EXPECT_EQ(level.panel->activeSelf(), !c.cleared); // the completion sequence hides it first
}

// The cases pin the clearing threshold between 0.975, which does not clear, and 0.98, which does.
// The text drops the fraction, so 97.5 reads "97%", while the bar keeps it. A level without pieces
// reads 0% and is not cleared, rather than dividing by zero.
INSTANTIATE_TEST_SUITE_P(PieceManager, PieceShareTest,
                         ::testing::Values(ShareCase{50, 49, "98%", 0.98f, true}, ShareCase{50, 48, "96%", 0.96f, false},
                                           ShareCase{40, 39, "97%", 0.975f, false}, ShareCase{3, 1, "33%", 1.0f / 3.0f, false},
                                           ShareCase{100, 58, "58%", 0.58f, false}, ShareCase{50, 50, "100%", 1.0f, true},
                                           ShareCase{0, 0, "0%", 0.0f, false}));

TEST(PieceManager, NothingIsShownBeforePlayStartsThoughDeathsBeforeThenCount) {
    ProgressLevel level(4);
    // One of four is gone before play: the frame before the start still shows 0%, the first one
    // after it 25%.
    level.breakPieces(1);
    level.engine.tick(ProgressLevel::frame);
    EXPECT_EQ(level.text->text(), "0%");
    EXPECT_EQ(level.bar->fillAmount(), 0.0f);
    level.frameAfterStart();
    EXPECT_EQ(level.text->text(), "25%");
}

TEST(PieceManager, OnlyListedPiecesCountAndEachOnce) {
    ProgressLevel level(4);
    Transform& stranger = level.engine.activeScene().createObject("Stranger").transform();
    // Neither a piece that was never listed nor a second removal of the same piece may move the
    // counter.
    level.manager->removePiece(stranger);
    level.manager->removePiece(*level.pieces[0]);
    level.manager->removePiece(*level.pieces[0]);
    EXPECT_EQ(level.manager->currentPieceProgress, 1);
    // The total keeps the number registered while the list shrinks, so the share is measured
    // against a fixed amount.
    EXPECT_EQ(level.manager->TotalPieces, 4);
    EXPECT_EQ(level.manager->piecesList.size(), 3u);

    // Pieces going in any order leave exactly the others listed, each still counted once.
    for (int i : {3, 1}) level.manager->removePiece(*level.pieces[static_cast<std::size_t>(i)]);
    // Piece 3 is already gone, so the counter stays at 3, for pieces 0, 3 and 1.
    level.manager->removePiece(*level.pieces[3]);
    EXPECT_EQ(level.manager->currentPieceProgress, 3);
    ASSERT_EQ(level.manager->piecesList.size(), 1u);
    EXPECT_EQ(level.manager->piecesList[0].get(), level.pieces[2]);
    level.manager->removePiece(*level.pieces[2]);
    EXPECT_TRUE(level.manager->piecesList.empty());
    EXPECT_EQ(level.manager->currentPieceProgress, 4);
}

// Cleared, the level stops measuring: the last pieces change neither the text nor the bar.
TEST(PieceManager, OnceClearedTheShownProgressStaysAtTheClearingFrame) {
    ProgressLevel level(50);
    // 49 of 50 is enough to clear, which leaves one piece to remove afterwards.
    level.breakPieces(49);
    level.frameAfterStart();
    level.breakPieces(1);
    level.engine.tick(ProgressLevel::frame);
    EXPECT_EQ(level.text->text(), "98%");
    EXPECT_FLOAT_EQ(level.bar->fillAmount(), 0.98f);
    EXPECT_EQ(level.manager->progress, 1.0f);
}

TEST(PieceManager, ASecondManagerOfTheLevelRemovesItself) {
    ProgressLevel level(0);
    GameObject& extra = level.engine.activeScene().createObject("Second");
    extra.addComponent<PieceManager>();
    // Woken after the level's own manager, which has to remain the Instance. One tick later the
    // whole extra object is gone, not just its component.
    level.engine.wake(extra);
    level.engine.tick(ProgressLevel::frame);
    EXPECT_EQ(PieceManager::Instance.get(), level.manager);
    EXPECT_EQ(level.engine.activeScene().find("Second"), nullptr);
}
