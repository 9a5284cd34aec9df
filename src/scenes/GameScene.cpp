#include "scenes/GameScene.h"

#include "levels/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/LevelFactory.h"
#include "scenes/SceneCamera.h"
#include "scenes/SceneValues.h"
#include "scenes/UiFactory.h"

using namespace platform;

std::any GameScene::prepare(AsyncOperation& loading) {
    int bad = 0;
    for (int n = 1; n <= SceneValues::maxLevelNumber; ++n) {
        std::string error;
        if (!LevelFactory::load(GameManager::levelsPath + std::to_string(n), error)) {
            Log::warning(error);
            ++bad;
        }
        loading.reportPrepared(static_cast<float>(n) / SceneValues::maxLevelNumber);
    }
    if (bad > 0) Log::warning(bad, " level templates are damaged; those levels fall back to template 1");
    return {};
}

namespace {
void buildLevelScreen(Scene& scene, GameManager& manager) {
    Canvas& canvas = UiFactory::canvas(scene, "Canvas");
    Transform& root = canvas.transform();
    Image& top = UiFactory::image(root, "TopBar", {{0, 1}, {1, 1}, {0, 200}, {0, 0}, {0.5f, 1}}, "", {0, 0, 0, 0.25f});
    UiFactory::label(top.transform(), "LevelCaption", UiFactory::at({0.5f, 0.62f}, {400, 60}), "LEVEL", 40, {1, 1, 1, 0.7f});
    manager.currentLevelText =
        &UiFactory::label(top.transform(), "LevelText", UiFactory::at({0.5f, 0.32f}, {400, 90}), "", 84);

    Image& loading = UiFactory::image(root, "LoadingPanel", UiFactory::stretch(), "", SceneValues::backgroundColor);
    manager.fake_LoadingPanel = &loading.gameObject();
    manager.fake_loadingBar = &UiFactory::bar(loading.transform(), "LoadingBar", UiFactory::at({0.5f, 0.45f}, {720, 56}),
                                              {1, 1, 1, 0.18f}, {1.0f, 0.8f, 0.25f, 1});
    loading.gameObject().setActive(false);

    Image& fade = UiFactory::image(root, "BlackFade", UiFactory::stretch(), "", {0, 0, 0, 1});
    manager.blackFade = &fade;
    fade.gameObject().setActive(false);
}
} // namespace

void GameScene::build(Scene& scene) {
    SceneCamera::build(scene, "Level Camera");
    GameObject& managers = scene.createObject("Managers");
    GameManager& manager = *managers.addComponent<GameManager>();
    manager.maxLevelNumber = SceneValues::maxLevelNumber;
    manager.nextLevelLoadDelay = SceneValues::nextLevelLoadDelay;
    manager.templateBuilder = [](const std::string& path) { return LevelFactory::build(path); };
    buildLevelScreen(scene, manager);
}
