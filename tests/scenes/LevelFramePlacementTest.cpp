/*
 * Builds a choice of shipped levels one after another in a single engine and checks by arithmetic
 * where the frame of the finished level comes to rest. The canvas and its outcome screen are made
 * once and shared, while each level gets its own root, which is destroyed before the next is
 * built.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LevelFactory.h"
#include "scenes/LevelFramePlacement.h"
#include "scenes/LevelOutcomeScene.h"

using namespace platform;

// The frame that slides in around a finished level, as each level's outcome builds it: around
// the figure (the painting on a painting level) with its border clear of it, and inside the walls.
// The table holds the painting levels and the largest figures.
TEST(LevelFramePlacementTest, TheFrameGoesRoundTheFinishedLevelInsideTheField) {
    Engine engine(1);
    GameObject& canvas = engine.activeScene().createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    const Sprite& sprite = *SpriteLibrary::frame(1);
    const LevelOutcomeScene::Screen screen = LevelOutcomeScene::buildScreen(canvas.transform());
    for (int n : {1, 7, 11, 19, 28, 30, 39, 47, 48, 49, 50}) {
        const std::string path = "Levels/Level " + std::to_string(n);
        SCOPED_TRACE(path);
        std::string error;
        const auto level = LevelFactory::load(path, error);
        ASSERT_TRUE(level) << error;
        GameObject& root = LevelFactory::build(*level);
        LevelOutcomeScene::build(root, screen, {}, n);
        // An empty box has no meaningful edges to compare, so the test stops here if nothing was
        // measured.
        const LevelFramePlacement::Box box = LevelFramePlacement::levelBox(root);
        ASSERT_FALSE(box.empty());

        const Transform& target = *root.transform().find("Frame Target");
        const Transform& frame = *root.transform().find("Level Frame");
        const auto* sr = frame.gameObject().getComponent<SpriteRenderer>();
        const glm::vec2 outer = sr->size * frame.localScale().x;
        // The border is given in pixels: 50 pixels at 100 per unit and a scale of 2 would be 1
        // unit wide.
        const float border = sprite.border().x / sprite.pixelsPerUnit() * frame.localScale().x;
        // The size comes from the frame but the centre from its target, where the slide ends. The
        // second component holds z from here on.
        const glm::vec2 centre{target.localPosition().x, target.localPosition().z};
        const glm::vec2 low = centre - outer * 0.5f, high = centre + outer * 0.5f;
        EXPECT_LE(low.x + border, box.min.x);
        EXPECT_LE(low.y + border, box.min.z);
        EXPECT_GE(high.x - border, box.max.x);
        EXPECT_GE(high.y - border, box.max.z);
        // The field is centred on the origin, so half its size is the wall's distance; the small
        // tolerance allows for rounding when the frame touches a wall.
        const glm::vec2 field = level->fieldSize * 0.5f;
        EXPECT_GE(low.x, -field.x - 1e-4f);
        EXPECT_GE(low.y, -field.y - 1e-4f);
        EXPECT_LE(high.x, field.x + 1e-4f);
        EXPECT_LE(high.y, field.y + 1e-4f);
        EXPECT_GE(target.localPosition().y, box.max.y) << "over the level, not in it";
        Object::destroy(&root);
        engine.tick(1.0f / 60.0f);
    }
}
