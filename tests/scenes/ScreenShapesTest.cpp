#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "camera/CameraBoundsFit.h"
#include "economy/BigValue.h"
#include "platform/core/GameObject.h"
#include "platform/render/Rect.h"
#include "platform/render/Screen.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "playfield/Bumper.h"
#include "playfield/PoolManager.h"
#include "playfield/UI_CoinTextAnim.h"
#include "services/Tutorial.h"
#include "PlayedLevel.h"

using namespace platform;

// The level screen at the window shapes the game is looked at in: the play field keeps clear of
// every control, and the amounts floating up from the bumpers stay on the field.
namespace {
struct Shape {
    int width, height;
};
const Shape shapes[] = {{540, 960}, {720, 1600}, {1080, 2400}, {768, 1024}, {1280, 720}, {844, 390}};

std::string named(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// `touch` pixels of a shared edge are not covering.
bool overlap(const Rect& a, const Rect& b, float touch = 0.5f) {
    return a.x + touch < b.max().x && b.x + touch < a.max().x && a.y + touch < b.max().y && b.y + touch < a.max().y;
}

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.max().x <= outer.max().x + slack &&
           inner.max().y <= outer.max().y + slack;
}

class ScreenShapesTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { Screen::setResolution(GetParam().width, GetParam().height); }
    void TearDown() override { Screen::setResolution(540, 960); }

    // Frames as the game's host runs them: the canvases laid out for the window first.
    static void run(PlayedLevel& game, int frames) {
        for (int i = 0; i < frames; ++i) {
            UiSystem::layout();
            game.run(1);
        }
        UiSystem::layout();
    }
    static Rect fieldOnScreen(PlayedLevel& game) {
        GameObject* camera = game.engine.activeScene().find("Level Camera");
        return camera->getComponent<CameraBoundsFit>()->pointsOnScreen();
    }
};
} // namespace

TEST_P(ScreenShapesTest, TheFieldLiesUnderNoControl) {
    PlayedLevel game(1);
    run(game, 3); // the canvas lays out, the camera fits
    const Rect field = fieldOnScreen(game);
    ASSERT_GT(field.width, 0.0f);
    EXPECT_TRUE(inside(field, {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}));
    GameObject* canvasObject = game.engine.activeScene().find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    Transform* canvas = &canvasObject->transform();
    for (const char* control : {"TopBar", "LevelProgress", "UpgradePanel", "MissionsButton", "PauseButton", "SettingsButton",
                                "GalleryButton", "BaseButton", "BoostsButton", "LeaderboardButton"}) {
        Transform* t = canvas->find(control);
        ASSERT_NE(t, nullptr) << control;
        EXPECT_FALSE(overlap(field, t->gameObject().getComponent<RectTransform>()->worldBounds()))
            << control << " lies over the field at " << named(GetParam());
    }
}

// No control sits on another, so a finger always knows what it presses. A breathing card and the
// bouncing START may touch a neighbour by a hundredth of the screen at their largest.
TEST_P(ScreenShapesTest, NoControlOverlapsAnother) {
    PlayedLevel game(1);
    run(game, 60); // the cards breathe: a second of it
    const char* controls[] = {"MissionsButton", "PauseButton", "SettingsButton", "GalleryButton", "BaseButton",
                              "BoostsButton", "LeaderboardButton", "StartButton", "BallAmountButton", "SpeedButton",
                              "SizeButton", "DamageButton"};
    std::vector<Rect> rects;
    for (const char* c : controls) {
        GameObject* object = game.engine.activeScene().find(c);
        ASSERT_NE(object, nullptr) << c;
        rects.push_back(object->getComponent<RectTransform>()->worldBounds());
    }
    for (std::size_t a = 0; a < rects.size(); ++a)
        for (std::size_t b = a + 1; b < rects.size(); ++b)
            EXPECT_FALSE(overlap(rects[a], rects[b], 0.01f * static_cast<float>(GetParam().width))) << controls[a] << " and " << controls[b] << " overlap at " << named(GetParam()) << ": " << rects[a].x << "," << rects[a].y << " " << rects[a].width << "x" << rects[a].height << " / " << rects[b].x << "," << rects[b].y << " " << rects[b].width << "x" << rects[b].height;
}

// START and the tutorial's hand pointing at it, then the tap hint once balls fly: START lies on
// the field or wholly under it, never across its edge, the hint on the field, the hand on the
// screen. (Nothing else it may cover is NoControlOverlapsAnother's.)
TEST_P(ScreenShapesTest, StartAndTheTapHintLieOnTheField) {
    Prefs::setInt(Tutorial::tutorialStepS, 0);
    PlayedLevel game(1);
    run(game, 100); // past the loading screen
    const Rect field = fieldOnScreen(game);
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    Scene& scene = game.engine.activeScene();
    auto rectOf = [&](const char* name) { return scene.find(name)->getComponent<RectTransform>()->worldBounds(); };
    ASSERT_TRUE(scene.find("TutorialHand")->activeSelf());
    const Rect start = rectOf("StartButton");
    EXPECT_TRUE(inside(start, field) || start.max().y <= field.y + 0.5f) << "START across the field's edge at " << named(GetParam());
    EXPECT_TRUE(inside(start, screen)) << named(GetParam());
    EXPECT_TRUE(inside(rectOf("TutorialHand"), screen)) << named(GetParam());

    ASSERT_TRUE(scene.find("StartButton")->getComponent<Button>()->click());
    run(game, 30);
    ASSERT_TRUE(scene.find("TapHint")->activeSelf());
    EXPECT_TRUE(inside(rectOf("TapHint"), field)) << named(GetParam());
}

TEST_P(ScreenShapesTest, FloatingAmountsStayOnTheField) {
    PlayedLevel game(1);
    run(game, 3);
    const Rect field = fieldOnScreen(game);
    std::vector<Bumper*> bumpers;
    for (GameObject* root : game.engine.activeScene().rootObjects())
        for (Bumper* b : root->getComponentsInChildren<Bumper>(true)) bumpers.push_back(b);
    ASSERT_FALSE(bumpers.empty());
    // Rounds further apart than the merge window, each hitting as many bumpers as may open a sum
    // at once, so every bumper floats its own; the whole rise of every amount is sampled every
    // few frames, at full size, as what must fit.
    constexpr int step = 5;
    const int apart = static_cast<int>(PoolManager::coinTextMergeSeconds * 60.0) / step * step + step;
    const std::size_t perRound = PoolManager::coinTextsOpenAtOnce;
    const std::size_t rounds = (bumpers.size() + perRound - 1) / perRound;
    std::set<std::pair<UI_CoinTextAnim*, int>> floated;
    for (int frame = 0; frame < static_cast<int>(rounds - 1) * apart + 80; frame += step) {
        if (const std::size_t round = frame / apart; frame % apart == 0 && round < rounds)
            for (std::size_t b = round * perRound; b < std::min(bumpers.size(), (round + 1) * perRound); ++b)
                PoolManager::Instance->spawnCoinText(BigValue(123456.0), bumpers[b]->transform().position());
        for (GameObject* root : game.engine.activeScene().rootObjects())
            for (UI_CoinTextAnim* t : root->getComponentsInChildren<UI_CoinTextAnim>(false)) {
                floated.insert({t, t->flight()});
                const auto& rect = *t->gameObject().getComponent<RectTransform>();
                const glm::vec2 scale(t->transform().parent()->lossyScale());
                const glm::vec2 size = rect.sizeDelta() * scale;
                const glm::vec2 centre(t->transform().position());
                const Rect full{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
                EXPECT_TRUE(inside(full, field)) << named(GetParam()) << " frame " << frame << ": text at " << centre.x << ","
                                                 << centre.y << " leaves the field " << field.x << "," << field.y << " "
                                                 << field.width << "x" << field.height;
            }
        run(game, step);
    }
    EXPECT_EQ(floated.size(), bumpers.size()) << "every bumper floated its own amount";
}

// A button's punch (the rank's trophy landing) leaves the camera where it is.
TEST_P(ScreenShapesTest, TheFieldHoldsStillWhileAButtonPunches) {
    PlayedLevel game(1);
    run(game, 3);
    const Rect before = fieldOnScreen(game);
    Transform& button = game.engine.activeScene().find("LeaderboardButton")->transform();
    game.engine.tweens().punchScale(button, glm::vec3(0.2f), 0.5f, 2, 1.0f);
    for (int frame = 0; frame < 30; ++frame) {
        run(game, 1);
        const Rect now = fieldOnScreen(game);
        ASSERT_TRUE(now == before) << named(GetParam()) << " frame " << frame << ": the field moved to " << now.x << "," << now.y
                                   << " " << now.width << "x" << now.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return named(info.param); });
