/*
 * Assembles a small scene for the gallery tests and moves its time forward in fixed steps of a
 * sixtieth of a second. The constructor creates the camera, the canvas and, when a folder is
 * given, the save store, then builds the gallery, wakes every root object and ticks once. After
 * that the tests work through `nav`, from which the manager and the pictures are reached.
 */
#pragma once
#include <filesystem>
#include <memory>

#include "gallery/GalleryFrame.h"
#include "gallery/GalleryFrameManager.h"
#include "gallery/GalleryNavigate.h"
#include "scenes/GalleryScene.h"
#include "persistence/SavingLoadingTest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/UiFactory.h"

// A level screen reduced to its camera and canvas, with the gallery built beside it the way the
// game scene builds it, and optionally the save store reading and writing `saveFolder`.
class GalleryWorld {
public:
    // The store gets its folder before anything is woken. The restart test reads restored pictures
    // right after construction, so waking and the one tick must complete the loading.
    explicit GalleryWorld(const std::filesystem::path& saveFolder = {}) {
        platform::Scene& scene = engine->activeScene();
        levelCamera = scene.createObject("Level Camera").addComponent<platform::Camera>();
        levelCanvas = &UiFactory::canvas(scene, "Level Canvas");
        if (!saveFolder.empty()) {
            store = scene.createObject("Store").addComponent<SavingLoadingTest>();
            store->saveFolder = saveFolder;
        }
        nav = &GalleryScene::build(scene, levelCanvas->transform());
        for (platform::GameObject* object : scene.rootObjects()) engine->wake(*object);
        engine->tick(dt);
    }

    GalleryFrameManager& manager() const { return *nav->galleryFrameManager; }
    // Indexed by level number with no range check, so n must be a level that has a picture.
    GalleryFrame& picture(int n) const { return *manager().galleryFrames[n]; }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += dt) engine->tick(dt);
    }
    static bool shown(const platform::Ref<platform::Button>& button) { return button->gameObject().activeSelf(); }

    static constexpr float dt = 1.0f / 60.0f;
    // Created before the constructor body runs, which needs it at once. The raw pointers below do
    // not own their objects and are of no use once the engine is gone.
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>(1);
    platform::Camera* levelCamera = nullptr;
    platform::Canvas* levelCanvas = nullptr;
    SavingLoadingTest* store = nullptr;
    GalleryNavigate* nav = nullptr;
};
