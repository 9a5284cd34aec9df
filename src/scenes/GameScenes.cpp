/*
 * Registers the start and game scenes by build index; only the game scene has a preparation step,
 * and both builders ignore the `std::any` they receive.
 */
#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/SceneValues.h"
#include "scenes/StartScene.h"

using namespace platform;

void GameScenes::registerAll(SceneManager& scenes) {
    scenes.registerScene(SceneValues::startScene, {"Start", nullptr, [](Scene& s, std::any&) { StartScene::build(s); }});
    scenes.registerScene(SceneValues::gameScene, {"Game", GameScene::prepare, [](Scene& s, std::any&) { GameScene::build(s); }});
}
