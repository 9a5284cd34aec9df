/*
 * Builds the gallery next to the level and hands its parts to one GalleryNavigate, which switches
 * between the two screens. The frame manager gets the pictures in arrays indexed by level number,
 * and the navigator gets the root, camera, canvases, buttons and labels. The root, the camera
 * object and the gallery canvas start switched off. The order in build() matters, because the
 * camera rig looks up UI rectangles and the root's position that earlier steps set.
 */
#include "scenes/GalleryScene.h"

#include <string>

#include "gallery/GalleryFrame.h"
#include "gallery/GalleryFrameManager.h"
#include "gallery/GalleryLevel.h"
#include "gallery/GalleryManager.h"
#include "gallery/GalleryNavigate.h"
#include "gallery/LevelPicture.h"
#include "levels/GameManager.h"
#include "persistence/SaveableEntity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Modal.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "scenes/CameraRigs.h"
#include "scenes/LevelFactory.h"
#include "scenes/SceneValues.h"
#include "scenes/UiFactory.h"
#include "scenes/UiLayers.h"

using namespace platform;

namespace {
constexpr float pictureSize = 5.2f; // world units, the figure's longer side
constexpr float frameSize = 6.4f;
constexpr float cameraDistance = 10.0f;
constexpr glm::vec4 wallColour{0.96f, 0.93f, 0.87f, 1.0f};
constexpr glm::vec4 buttonColour{0.27f, 0.52f, 0.93f, 1.0f};
constexpr glm::vec4 loadingBackground{0.13f, 0.11f, 0.22f, 1.0f};
constexpr glm::vec4 barBackground{0.25f, 0.23f, 0.36f, 1.0f};
constexpr glm::vec4 barFill{0.98f, 0.78f, 0.20f, 1.0f};

// Picture `n`: the frame around the figure of level template `n`.
GalleryFrame& buildPicture(Transform& root, int n) {
    // The picture is a child of the gallery root and the figure a child of the picture, so
    // switching off either parent hides the figure too.
    GameObject& object = root.gameObject().scene().createObject("Picture " + std::to_string(n), &root);
    auto& frame = *object.addComponent<GalleryFrame>();
    auto& sr = *object.addComponent<SpriteRenderer>();
    sr.drawMode = SpriteDrawMode::Sliced;
    // The frame's size is set directly at 6.4 units, against 5.2 for the figure's longer side,
    // which leaves 0.6 on each side of that length.
    sr.size = glm::vec2(frameSize);
    sr.sortingOrder = 1;
    frame.spriteRenderer = &sr;

    GameObject& level = object.scene().createObject("Level " + std::to_string(n), &object.transform());
    level.addComponent<GalleryLevel>();
    std::string error;
    // A template that fails to load costs only the sprite and the name. The frame is still
    // returned, so later pictures keep their numbers.
    if (auto figure = LevelFactory::load(GameManager::levelsPath + std::to_string(n), error)) {
        level.addComponent<SpriteRenderer>()->setSprite(LevelPicture::draw(*figure, pictureSize));
        frame.pictureName = figure->picture;
    } else
        Log::warning("Gallery picture ", n, " stays empty: ", error);
    // Each picture starts inactive by itself, so switching on the root alone shows none of them.
    object.setActive(false);
    return frame;
}

GameObject& buildRoot(Scene& scene, GalleryFrameManager& manager) {
    GameObject& root = scene.createObject("Gallery");
    root.transform().setPosition({0.0f, GalleryScene::rootDepth, 0.0f});
    root.addComponent<GalleryManager>();
    // Picture n sits at index n, so there is one entry more than there are levels and index 0
    // stays null. Three levels would give four entries; code that walks the array must skip the
    // first.
    manager.galleryFrames.assign(SceneValues::maxLevelNumber + 1, nullptr);
    for (int n = 1; n <= SceneValues::maxLevelNumber; ++n) manager.galleryFrames[n] = &buildPicture(root.transform(), n);
    // Both lists run parallel to galleryFrames and must keep its size, since one index serves all
    // three.
    manager.levelsUnlocked.assign(manager.galleryFrames.size(), false);
    manager.selectedFrames.assign(manager.galleryFrames.size(), 0);
    root.setActive(false);
    return root;
}

GameObject& buildCamera(Scene& scene) {
    GameObject& object = scene.createObject("Gallery Camera");
    // The camera stands at the height of the gallery root, 10 units in front of the pictures on
    // the negative z side.
    object.transform().setPosition({0.0f, GalleryScene::rootDepth, -cameraDistance});
    auto& camera = *object.addComponent<Camera>();
    camera.backgroundColor = wallColour;
    camera.depth = 1.0f;
    object.setActive(false);
    return object;
}

// Over both screens while they switch, panels included, taking no press.
void buildLoading(Scene& scene, GalleryNavigate& nav) {
    Canvas& canvas = UiFactory::canvas(scene, "GalleryLoading", UiLayers::loading);
    Modal& cover = UiFactory::backdrop(canvas.transform(), "LoadingPanel", loadingBackground, UiLayers::loading);
    Transform& panel = cover.transform();
    UiFactory::label(panel, "LoadingText", UiFactory::at({0.5f, 0.55f}, {800, 120}), "LOADING", 80.0f);
    nav.loadingBar = &UiFactory::bar(panel, "LoadingBar", UiFactory::at({0.5f, 0.45f}, {700, 60}), barBackground, barFill);
    // The navigator gets the cover's own object, which holds the text and the bar, so switching it
    // shows or hides all of them together.
    nav.loadingPanel = &panel.gameObject();
}

// The gallery owns the screen while it is open (the level's canvas is off then); the back key
// leaves it as BACK does.
void buildGalleryCanvas(Scene& scene, GalleryNavigate& nav) {
    Canvas& canvas = UiFactory::canvas(scene, "GalleryCanvas", UiLayers::gallery);
    Modal::add(canvas.gameObject(), UiLayers::gallery).onDismiss().add(&nav, &GalleryNavigate::hit_backToLevelFromGallery);
    Transform& t = canvas.transform();
    UiFactory::label(t, "Title", UiFactory::at({0.5f, 0.9f}, {800, 140}), "GALLERY", 96.0f, loadingBackground);
    // No click handler is given to these three buttons here; they are only handed to the
    // navigator, unlike the button on the level's canvas, which gets its handler when it is built.
    nav.button_back = &UiFactory::button(t, "BackButton", UiFactory::corner({0, 1}, {200, 110}, {30, -60}), "BACK",
                                         buttonColour);
    nav.button_left = &UiFactory::button(t, "LeftButton", UiFactory::corner({0, 0}, {200, 130}, {60, 160}), "<",
                                         buttonColour);
    nav.button_right = &UiFactory::button(t, "RightButton", UiFactory::corner({1, 0}, {200, 130}, {-60, 160}), ">",
                                          buttonColour);
    // Between the arrows: the place in the collection, the picture's name under it.
    GameObject& info = UiFactory::node(t, "PictureInfo", UiFactory::corner({0.5f, 0}, {600, 250}, {0, 130}));
    // Both labels start empty and are reached through the navigator's pointers.
    nav.placeText = &UiFactory::label(info.transform(), "PlaceText", UiFactory::at({0.5f, 0.75f}, {600, 110}), "", 72.0f,
                                      loadingBackground);
    nav.placeText->bold = true;
    nav.pictureNameText = &UiFactory::label(info.transform(), "PictureName", UiFactory::at({0.5f, 0.28f}, {600, 100}), "", 56.0f,
                                            loadingBackground);
    nav.pictureNameText->richText = false; // a name is shown as written
    nav.pictureNameText->autoSize = true;
    // A landscape window has room beside the picture rather than under it.
    auto& layout = *canvas.gameObject().addComponent<OrientationLayout>();
    RectTransform& infoRect = *info.getComponent<RectTransform>();
    // The first layout is read from the rectangle as it stands, so this must come after the node
    // has been placed. The second keeps the 600 by 250 size but moves the block to the middle of
    // the right edge, 40 in from it.
    layout.entries.push_back({&infoRect, OrientationLayout::current(infoRect), {{1, 0.5f}, {1, 0.5f}, {600, 250}, {-40, 0}, {1, 0.5f}, 1.0f}});
    // The arrows play "step", a clip that has its own rule on the sound board.
    UiFactory::setSound(*nav.button_left, "step");
    UiFactory::setSound(*nav.button_right, "step");
    nav.GalleryCanvas = &canvas;
    // Only the canvas component is switched off, not its object, so its rectangles can still be
    // found by path when the camera rig is built.
    canvas.setEnabled(false);
}
} // namespace

GalleryNavigate& GalleryScene::build(Scene& scene, Transform& levelCanvasRoot) {
    GameObject& managers = scene.createObject("Gallery Managers");
    // The id ties this object to its record in the save file, so it must be set on the object that
    // carries the frame manager.
    managers.addComponent<SaveableEntity>()->id = saveId;
    auto& manager = *managers.addComponent<GalleryFrameManager>();
    auto& nav = *managers.addComponent<GalleryNavigate>();
    nav.galleryFrameManager = &manager;
    // This also fills the frame manager's arrays, besides returning the root.
    nav.galleryRoot = &buildRoot(scene, manager);
    nav.galleryCam = &buildCamera(scene);
    // The pointer is null if the object passed as the canvas root has no Canvas itself.
    nav.LevelCanvas = levelCanvasRoot.gameObject().getComponent<Canvas>();
    buildGalleryCanvas(scene, nav);
    // The fit is given the frame's size rather than the figure's, so the whole frame stays in
    // view. The paths repeat the names used in buildGalleryCanvas; renaming an element there
    // without changing it here drops it from the covers with just a warning.
    CameraRigs::buildGalleryRig(*nav.galleryCam, nav.galleryRoot->transform(), frameSize,
                                CameraRigs::covers(nav.GalleryCanvas->transform(), {"Title", "BackButton", "LeftButton", "RightButton", "PictureInfo"}));
    buildLoading(scene, nav);

    // The button belongs to the level's canvas, not to the gallery, so its handler holds a Ref and
    // does nothing once the navigator is gone.
    Ref<GalleryNavigate> opener = &nav;
    UiFactory::button(levelCanvasRoot, "GalleryButton", UiFactory::corner({0, 0}, {260, 110}, {30, 440}), "GALLERY",
                      buttonColour, [opener] {
                          if (opener) opener->hit_showGallery();
                      });
    return nav;
}
