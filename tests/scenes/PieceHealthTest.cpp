/*
 * Checks how a level template's health scale reaches the pieces, and that the parser refuses a
 * scale out of range. The first test rebuilds the level inside one running scene for each scale;
 * the second only parses a document and needs no scene.
 */
#include <gtest/gtest.h>

#include "levels/PieceManager.h"
#include "playfield/BreakablePiece.h"
#include "PlayedLevel.h"

using namespace platform;

namespace {
std::vector<BreakablePiece*> piecesOf(GameObject& root) { return root.getComponentsInChildren<BreakablePiece>(); }
} // namespace

// A template's health scale gives every piece that share of the level's target health in whole
// hit points; without one the pieces keep the level's own.
TEST(PieceHealth, TheTemplatesScaleSetsEveryPiecesFullHealth) {
    PlayedLevel scene(1);
    ASSERT_TRUE(scene.level);
    const BigValue levelHealth = UpgradeManager::Instance->getCubeHealth();
    struct Case {
        float scale;
        BigValue expected;
    };
    GameObject* level = GameManager::Instance->levelParent.get();
    // For a level health of 100 the cases expect 100, 50, 200 and 6.25 before rounding. These
    // scales are exact in binary, so the float in the template and the double here agree.
    for (const Case& c : {Case{1.0f, levelHealth}, Case{0.5f, BigValue::Round(levelHealth * BigValue(0.5))}, Case{2.0f, levelHealth * BigValue(2)},
                          Case{0.0625f, BigValue::Round(levelHealth * BigValue(0.0625))}}) {
        Object::destroy(level); // one level at a time, as the game builds them
        scene.run(1);
        // Scaling a copy leaves the loaded template as it was, so the cases do not compound.
        LevelTemplate scaled = *scene.level;
        scaled.healthScale = c.scale;
        level = &LevelFactory::build(scaled);
        scene.run(1); // its pieces start
        const std::vector<BreakablePiece*> pieces = piecesOf(*level);
        ASSERT_EQ(pieces.size(), scaled.pieces.size());
        for (BreakablePiece* p : pieces) {
            EXPECT_EQ(p->maxHealth, c.expected) << "scale " << c.scale;
            EXPECT_EQ(p->health, p->maxHealth);
        }
    }
}

TEST(PieceHealth, AScaleOutsideItsRangeNamesTheField) {
    // Zero, a negative, and a value just beyond each end of the range.
    for (double bad : {0.0, -1.0, 0.05, 17.0}) {
        nlohmann::json doc = {{"field", {{"width", 20}, {"depth", 20}}},
                              {"figure", {{"palette", {{"a", "#ff0000"}}}, {"layers", {{"a"}}}, {"healthScale", bad}}},
                              {"bumpers", nlohmann::json::array()},
                              {"gradient", {"#000000", "#ffffff"}}};
        std::string error;
        EXPECT_FALSE(LevelTemplate::parse(doc, "level_3.json", error));
        EXPECT_NE(error.find("level_3.json: field 'figure.healthScale': expected a number from 0.0625 to 16"), std::string::npos)
            << error;
    }
}
