/*
 * Lays out the start screen and wires the loading code to it. The title and tagline hang on the
 * canvas itself, not on the loading panel, so switching the panel on or off leaves them alone.
 * Boot is a separate object: its components receive pointers to the panel, the bar and each other.
 */
#include "scenes/StartScene.h"

#include "levels/LoadingSceneBar.h"
#include "levels/PauseKey.h"
#include "levels/Scene0.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/SceneValues.h"
#include "scenes/SceneCamera.h"
#include "scenes/UiFactory.h"
#include "services/SocialSdkBridge.h"

using namespace platform;

void StartScene::build(Scene& scene) {
    SceneCamera::build(scene, "Main Camera");
    Canvas& canvas = UiFactory::canvas(scene, "Canvas");
    // The title shows from the first frame; the panel with the bar once loading begins.
    Label& title = UiFactory::label(canvas.transform(), "Title", UiFactory::at({0.5f, 0.6f}, {1000, 220}), "Crumblo", 170,
                                    {1.0f, 0.8f, 0.25f, 1});
    title.bold = true;
    UiFactory::label(canvas.transform(), "Tagline", UiFactory::at({0.5f, 0.53f}, {1000, 80}), "bounce · break · build", 52,
                     {1, 1, 1, 0.7f});
    GameObject& panel = UiFactory::node(canvas.transform(), "LoadingPanel", UiFactory::stretch());
    // UiFactory::bar returns the fill, not its background, so the loader holds the image whose
    // amount starts at zero.
    Image& bar = UiFactory::bar(panel.transform(), "LoadingBar", UiFactory::at({0.5f, 0.4f}, {720, 56}),
                                {1, 1, 1, 0.18f}, {1.0f, 0.8f, 0.25f, 1});
    panel.setActive(false);

    GameObject& boot = scene.createObject("Boot");
    // Made before Scene0, which is handed its pointer. The fields are set after addComponent
    // returns, so no constructor can rely on them.
    auto* loader = boot.addComponent<LoadingSceneBar>();
    loader->loadingScenePanel = &panel;
    loader->loadingBar = &bar;
    auto* scene0 = boot.addComponent<Scene0>();
    scene0->loadingSceneBar = loader;
    scene0->nextSceneNumber = SceneValues::gameScene;
    boot.addComponent<PauseKey>();
    // Attribution starts with the app and lives on into the game scene.
    scene.createObject("SocialSdk").addComponent<SocialSdkBridge>();
}
