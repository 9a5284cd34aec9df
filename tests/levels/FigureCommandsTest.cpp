/*
 * Checks that the clear-figure command breaks the standing pieces through their normal death, and
 * that it fails with an error text when no level is loaded or an argument is given.
 */
#include <gtest/gtest.h>

#include "../playfield/TargetScene.h"
#include "levels/FigureCommands.h"

using namespace platform;

TEST(FigureCommands, ClearFigureBreaksEveryStandingPieceAsItsHealthRunningOutWould) {
    TargetScene scene;
    BreakablePiece& a = scene.piece(0, 0);
    BreakablePiece& b = scene.piece(1, 0);
    scene.piece(1, 1);
    scene.run(1);
    a.doDead();
    std::string error;
    ASSERT_TRUE(FigureCommands::clearFigure({}, error)) << error;
    EXPECT_TRUE(b.isDead);
    // One piece died before the command and two through it, so 3 shows that the dead piece is not
    // counted twice.
    EXPECT_EQ(scene.pieces->currentPieceProgress, 3);
    EXPECT_TRUE(scene.pieces->piecesList.empty());
    scene.run(int(BreakablePiece::deathDelay / TargetScene::frame) + 2);
    EXPECT_EQ(scene.figure->transform().childCount(), 1u); // the support
}

TEST(FigureCommands, ClearFigureFailsWithoutALevelOrWithArguments) {
    std::string error;
    {
        Engine engine;
        EXPECT_FALSE(FigureCommands::clearFigure({}, error));
        EXPECT_NE(error.find("PieceManager"), std::string::npos);
    }
    TargetScene scene;
    EXPECT_FALSE(FigureCommands::clearFigure({"now"}, error));
    EXPECT_EQ(error, "usage: clear-figure");
}
