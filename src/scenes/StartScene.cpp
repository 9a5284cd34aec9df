#include "scenes/StartScene.h"

#include "levels/LoadingSceneBar.h"
#include "levels/PauseKey.h"
#include "levels/Scene0.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/SceneValues.h"
#include "scenes/SceneCamera.h"
#include "scenes/UiFactory.h"

using namespace platform;

void StartScene::build(Scene& scene) {
    SceneCamera::build(scene, "Main Camera");
    Canvas& canvas = UiFactory::canvas(scene, "Canvas");
    Image& panel = UiFactory::image(canvas.transform(), "LoadingPanel", UiFactory::stretch(), "", {0.13f, 0.11f, 0.22f, 1});
    UiFactory::label(panel.transform(), "Title", UiFactory::at({0.5f, 0.6f}, {900, 200}), "Crumblo", 140);
    Image& bar = UiFactory::bar(panel.transform(), "LoadingBar", UiFactory::at({0.5f, 0.4f}, {720, 56}),
                                {1, 1, 1, 0.18f}, {1.0f, 0.8f, 0.25f, 1});
    panel.gameObject().setActive(false); // shown when loading begins

    GameObject& boot = scene.createObject("Boot");
    auto* loader = boot.addComponent<LoadingSceneBar>();
    loader->loadingScenePanel = &panel.gameObject();
    loader->loadingBar = &bar;
    auto* scene0 = boot.addComponent<Scene0>();
    scene0->loadingSceneBar = loader;
    scene0->nextSceneNumber = SceneValues::gameScene;
    boot.addComponent<PauseKey>();
}
