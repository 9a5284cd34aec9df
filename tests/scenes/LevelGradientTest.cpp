#include <gtest/gtest.h>

#include <set>

#include "levels/FigurePicture.h"
#include "levels/GamePlayManager.h"
#include "levels/PieceManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "playfield/BreakablePiece.h"
#include "playfield/RandomGradient.h"
#include "scenes/LevelFactory.h"
#include "PlayedLevel.h"

using namespace platform;

namespace {
std::vector<BreakablePiece*> levelPieces() {
    return PieceManager::Instance->gameObject().getComponentsInChildren<BreakablePiece>();
}
} // namespace

// One gradient for the level, from one of its template's colours at 0 to light grey at 1, shared
// by every piece: the figure starts grey and takes on the level's colour as it is hit.
TEST(LevelGradient, EveryPieceStartsGreyOnTheOneGradientBuiltFromTheTemplatesColours) {
    PlayedLevel scene(1);
    ASSERT_TRUE(scene.level);
    RandomGradient* gradient = GamePlayManager::Instance->randomGradient.get();
    ASSERT_NE(gradient, nullptr);
    ASSERT_EQ(gradient->colorList.size(), scene.level->gradient.size());
    const glm::vec4 levelColour = gradient->colorList.at(static_cast<std::size_t>(gradient->colorNumber));
    EXPECT_EQ(glm::vec3(levelColour), scene.level->gradient.at(static_cast<std::size_t>(gradient->colorNumber)));
    EXPECT_EQ(gradient->gradient->evaluate(0.0f), levelColour);

    const std::vector<BreakablePiece*> pieces = levelPieces();
    ASSERT_EQ(pieces.size(), scene.level->pieces.size());
    for (BreakablePiece* p : pieces) {
        EXPECT_EQ(p->healthGradient, gradient->gradient); // the same object, not a copy
        EXPECT_EQ(p->getComponent<MeshRenderer>()->color(), gradient->startColor);
    }
    pieces.front()->doDamage(pieces.front()->maxHealth * BigValue(0.75));
    EXPECT_EQ(pieces.front()->getComponent<MeshRenderer>()->color(), gradient->gradient->evaluate(0.25f));
}

TEST(LevelGradient, TheLevelColourIsDrawnFromTheWholeList) {
    std::set<int> drawn;
    for (int seed = 0; seed < 24 && drawn.size() < 4; ++seed) {
        Engine engine(static_cast<std::uint64_t>(seed));
        std::string error;
        GameObject& root = LevelFactory::build(*LevelFactory::load("Levels/Level 1", error));
        drawn.insert(root.getComponent<RandomGradient>()->colorNumber);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

// The finished level's picture, shown in the frame choice and filed in the gallery, keeps the
// drawing's own colours.
TEST(LevelGradient, TheFinishedPictureKeepsTheDrawingsColours) {
    PlayedLevel scene(1);
    ASSERT_TRUE(scene.level);
    Transform* picture = nullptr;
    for (Transform* t : PieceManager::Instance->transform().children())
        if (t->gameObject().name() == "Picture") picture = t;
    ASSERT_NE(picture, nullptr);
    // The picture's pieces are made when the cleared level shows it.
    ASSERT_NE(picture->gameObject().getComponent<FigurePicture>(), nullptr);
    picture->gameObject().getComponent<FigurePicture>()->build();
    std::multiset<std::tuple<float, float, float>> expected, shown;
    for (const auto& p : scene.level->pieces) expected.insert({p.color.r, p.color.g, p.color.b});
    for (Transform* copy : picture->children()) {
        const glm::vec4 c = copy->gameObject().getComponent<MeshRenderer>()->color();
        shown.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(shown, expected);
}
