/*
 * Builds the base beside the play field: a row of islands along z with their own camera, world
 * canvas, look choice, screen and loading cover. BaseScene::build makes the managers and canvases
 * first and passes them on in Shared, so that the island builders can fill in the references of
 * Stage and StageParts. Islands come from numbered JSON documents, and the camera follows them
 * because its snap points and drag limits depend on how many were built. The base's camera and
 * canvases start switched off; LoadStage receives both sides and the events that join them to
 * BaseManager.
 */
#include "scenes/BaseScene.h"

#include <string>

#include "base/BaseManager.h"
#include "base/CameraSnap.h"
#include "base/IslandTemplate.h"
#include "base/LoadStage.h"
#include "base/Stage.h"
#include "base/StageAlert.h"
#include "base/StageParts.h"
#include "economy/CoinStats.h"
#include "economy/UpgradeCalculate.h"
#include "economy/UI_DiamondStats.h"
#include "persistence/SaveableEntity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/DragCamera.h"
#include "platform/input/FingerEvents.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshInstances.h"
#include "platform/storage/Resources.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiFactory.h"
#include "scenes/UiPalette.h"

using namespace platform;
using Box = UiFactory::Box;

namespace {
using namespace UiPalette;
// Island placement, snap points and drag limits all derive from this one value, so they move
// together when it changes. The third island lies at z = 44.
constexpr float islandSpacing = 22.0f;            // along z, between the islands' centres
constexpr glm::vec3 cameraOffset{0.0f, 14.0f, -20.0f}; // from an island's centre
constexpr glm::vec3 cameraAngles{40.0f, 0.0f, 0.0f};
constexpr float cameraFieldOfView = 52.0f;
constexpr glm::vec4 skyColour{0.55f, 0.80f, 0.96f, 1.0f};
// A button 230 units wide comes out 2.3 world units wide.
constexpr float canvasUnit = 0.01f; // world units per unit of the world canvas
constexpr float delaySnap = 0.25f;
constexpr int baseCanvasOrder = 6;
constexpr int lookCanvasOrder = 7;
// Has to stay the highest of the three orders, as the loading panel is meant to cover the other
// canvases.
constexpr int loadingCanvasOrder = 50;
constexpr glm::vec4 loadingBackground{0.13f, 0.11f, 0.22f, 1.0f};

// Island and part numbers both count from 1 here: island 2, part 3 is "base-island-2-part-3".
// Changing the pattern would cut existing saves off from their objects.
std::string islandSaveId(int n) { return "base-island-" + std::to_string(n); }
std::string partSaveId(int n, int k) { return islandSaveId(n) + "-part-" + std::to_string(k); }

// Created on the first call and shared from then on; a material per object would break the single
// instanced draw. It is plain white because the colours come with the boxes.
std::shared_ptr<Material> voxelMaterial() {
    static std::shared_ptr<Material> material = std::make_shared<Material>(glm::vec4(1.0f));
    return material;
}

// A model as boxes of one colour on one object; every box of the base shares the cube mesh and
// one material, so the whole base draws in one instanced call.
GameObject& voxels(Transform& parent, const std::string& name, const VoxelModel& model, float voxel, glm::ivec3 at = {}) {
    GameObject& object = parent.gameObject().scene().createObject(name, &parent);
    // `at` counts voxels, not world units, so it is scaled like the model itself.
    object.transform().setLocalPosition(glm::vec3(at) * voxel);
    auto* boxes = object.addComponent<MeshInstances>();
    boxes->setMesh(Mesh::cube());
    boxes->setMaterial(voxelMaterial());
    // The sun's shadow map covers the play field, far from here.
    boxes->castShadows = false;
    boxes->receiveShadows = false;
    // Boxes are stored by their minimum corner, but the cube is placed by its centre, hence the
    // half size. With voxels of 0.5, a box at (2, 0, 0) sized (4, 2, 2) gets its centre at (2,
    // 0.5, 0.5) and the size (2, 1, 1).
    for (const VoxelModel::Box& b : model.boxes())
        boxes->add((glm::vec3(b.min) + glm::vec3(b.size) * 0.5f) * voxel, glm::vec3(b.size) * voxel, glm::vec4(b.color, 1.0f));
    return object;
}

// A node of the world canvas at a world point, turned to face the base camera.
Transform& worldNode(Transform& canvas, const std::string& name, glm::vec3 local) {
    GameObject& node = UiFactory::node(canvas, name, UiFactory::at({0.5f, 0.5f}, {0, 0}));
    // The position is in the parent's units; the small scale set below shrinks what hangs under
    // the node, not the node's own offset.
    node.transform().setLocalPosition(local);
    node.transform().setLocalRotation(Rotation::euler(cameraAngles));
    node.transform().setLocalScale(glm::vec3(canvasUnit));
    return node.transform();
}

// Bundles what the island builders need from the scene. It holds references alone, so the objects
// have to exist before it is made and it serves just while building.
struct Shared {
    BaseManager& base;
    Transform& world;       // parent of the islands' 3D objects
    Transform& worldCanvas; // the islands' world canvas
    Transform& lookCanvas;  // the look choice's screen canvas
};

// A part's buy button over its place on the land: the price with a diamond, hidden once bought.
void partButton(StageParts& part, Transform& panel, glm::vec3 local, const std::string& name) {
    Transform& node = worldNode(panel, "Part " + name, local);
    Button& button = UiFactory::button(node, "BuyPart" + name, UiFactory::at({0.5f, 0.5f}, {230, 96}), "", blue);
    // A fully transparent image that groups the icon and the cost, so that both can be hidden
    // through one object while the button itself stays. It takes no raycasts, which leaves presses
    // to the button beneath.
    Image& price = UiFactory::image(button.transform(), "Price", UiFactory::stretch(), "", {0, 0, 0, 0});
    price.raycastTarget = false;
    UiFactory::icon(price.transform(), "Icon", Box{{0, 0.5f}, {0, 0.5f}, {64, 64}, {16, 0}, {0, 0.5f}}, "diamond");
    part.costText = &UiFactory::label(price.transform(), "Cost", Box{{0, 0}, {1, 1}, {-80, 0}, {36, 0}, {0.5f, 0.5f}}, "", 46);
    part.costText->bold = true;
    part.unlockButton = &button;
    part.unlockButtonImage = button.getComponent<Image>();
    part.buttonToHide = {&price.gameObject()};
}

// The part's lines on the look choice: its name, and each look's name over its button.
void partChoice(StageParts& part, Transform& lookCanvas, const IslandTemplate::Part& data, const std::string& name) {
    GameObject& choice = UiFactory::node(lookCanvas, name, UiFactory::stretch());
    Label& title = UiFactory::label(choice.transform(), "Title", UiFactory::at({0.5f, 0.34f}, {1000, 90}), "CHOOSE A LOOK: " + data.name, 58);
    title.bold = true;
    title.shadowColor = {0, 0, 0, 0.45f};
    // The names stand at 0.18, 0.50 and 0.82 of the width, the same columns as the look buttons in
    // buildLookCanvas; move both together.
    for (int l = 0; l < 3; ++l) {
        Label& look = UiFactory::label(choice.transform(), "Look " + std::to_string(l + 1),
                                       UiFactory::at({0.18f + 0.32f * l, 0.215f}, {320, 60}), data.looks[static_cast<std::size_t>(l)].name, 34);
        look.bold = true;
    }
    part.uiParts = {&choice.transform()};
    // All parts put their lines on the same canvas in the same places, so they start hidden and
    // uiParts is the handle for showing the chosen part's.
    choice.setActive(false);
}

void buildPart(const Shared& s, Stage& stage, GameObject& holder, Transform& island, Transform& panel,
               const IslandTemplate& data, int n, int k) {
    // `k` counts from 0 and serves as index and partNum, while object names and the save id use k
    // + 1.
    const IslandTemplate::Part& p = data.parts[static_cast<std::size_t>(k)];
    GameObject& object = holder.scene().createObject("Part " + std::to_string(k + 1), &holder.transform());
    object.addComponent<SaveableEntity>()->id = partSaveId(n, k + 1);
    StageParts& part = *object.addComponent<StageParts>();
    part.partNum = k;
    part.stage = &stage;
    // All three looks are built in advance and switched off; Parts keeps them in the order of the
    // template, which is also the order of the look buttons.
    for (int l = 0; l < 3; ++l) {
        GameObject& model = voxels(island, "Part " + std::to_string(k + 1) + " Look " + std::to_string(l + 1),
                                   p.looks[static_cast<std::size_t>(l)].model, data.voxelSize, p.at);
        model.setActive(false);
        part.Parts[static_cast<std::size_t>(l)] = &model.transform();
    }
    // In front of the part's place, nearer the camera than anything the part will show.
    const glm::vec3 front = glm::vec3(p.at) * data.voxelSize + glm::vec3(0.0f, 1.0f, -1.8f);
    // `front` is measured from the island's centre, where the button panel stands too. A part at
    // voxel (10, 0, 4) with voxels of 0.25 gets its button at (2.5, 1.0, -0.8).
    partButton(part, panel, front, std::to_string(n) + "-" + std::to_string(k + 1));
    partChoice(part, s.lookCanvas, p, "Choice " + std::to_string(n) + "." + std::to_string(k + 1));
    // Prices and parts are two parallel lists: both have to grow here together, so that one index
    // means the same part in each.
    stage.partsDiamondsReq.push_back(p.price);
    stage.stageParts.emplace_back(&part);
}

// The island's title, completion and buy button float over it on the world canvas.
void islandCanvas(const Shared& s, Stage& stage, glm::vec3 centre, const IslandTemplate& data, int n) {
    // The sign hangs from the world canvas itself and not from the button panel made below, so
    // hiding the buttons leaves the title and the percentage standing.
    Transform& sign = worldNode(s.worldCanvas, "Island " + std::to_string(n) + " Sign", centre + glm::vec3(0.0f, -1.5f, -6.0f));
    Label& title = UiFactory::label(sign, "Title", UiFactory::at({0.5f, 0.5f}, {900, 150}, {0, 60}), "", 120);
    title.bold = true;
    title.shadowColor = {0, 0, 0, 0.35f};
    stage.TitleText = &title;
    UiFactory::label(sign, "Name", UiFactory::at({0.5f, 0.5f}, {900, 80}, {0, -40}), data.title, 60, faint);
    Image& pill = UiFactory::image(sign, "Percent", UiFactory::at({0.5f, 0.5f}, {260, 90}, {0, -130}), "pill", shade);
    stage.percCompleteText = &UiFactory::label(pill.transform(), "Text", UiFactory::stretch(), "0 %", 56);
    stage.percCompleteText->bold = true;

    GameObject& panel = UiFactory::node(s.worldCanvas, "Island " + std::to_string(n) + " Buttons", UiFactory::at({0.5f, 0.5f}, {0, 0}));
    // The panel keeps its scale of 1, because the nodes placed in it through worldNode each bring
    // the canvas scale along; scaling it too would shrink them twice.
    panel.transform().setLocalPosition(centre);
    stage.buttonPanel = &panel;
    Transform& buy = worldNode(panel.transform(), "Unlock", glm::vec3(0.0f, 1.5f, -2.0f));
    Button& button = UiFactory::button(buy, "BuyIsland" + std::to_string(n), UiFactory::at({0.5f, 0.5f}, {520, 200}), "", green);
    UiFactory::label(button.transform(), "Caption", UiFactory::at({0.5f, 0.7f}, {480, 70}), "BUY ISLAND", 56).bold = true;
    UiFactory::icon(button.transform(), "Coin", Box{{0.5f, 0.28f}, {0.5f, 0.28f}, {64, 64}, {-150, 0}, {0.5f, 0.5f}}, "coin");
    stage.costText = &UiFactory::label(button.transform(), "Cost", UiFactory::at({0.56f, 0.28f}, {360, 70}), "", 56);
    stage.costText->bold = true;
    stage.unlockButton = &button;
}

Stage& buildIsland(const Shared& s, GameObject& stages, const IslandTemplate& data, int n) {
    // The logic lives on this holder, apart from the 3D island. Switching the island object off
    // therefore does not switch off the Stage or its saved state.
    GameObject& holder = stages.scene().createObject("Stage " + std::to_string(n), &stages.transform());
    holder.addComponent<SaveableEntity>()->id = islandSaveId(n);
    Stage& stage = *holder.addComponent<Stage>();
    stage.StageNum = n;
    stage.requiredMoney = data.requiredMoney;

    // `n` counts from 1, so the first island sits at the origin of the base world.
    const glm::vec3 centre{0.0f, 0.0f, islandSpacing * static_cast<float>(n - 1)};
    GameObject& island = s.world.gameObject().scene().createObject("Island " + std::to_string(n), &s.world);
    island.transform().setLocalPosition(centre);
    stage.stageObject = &island;
    stage.realLand = &voxels(island.transform(), "RealLand", data.land, data.voxelSize);
    stage.fakeLand = &voxels(island.transform(), "FakeLand", data.fakeLand, data.voxelSize);
    // Has to run before the parts are built, because it sets stage.buttonPanel, which the loop
    // below dereferences.
    islandCanvas(s, stage, centre, data, n);
    for (int k = 0; k < static_cast<int>(data.parts.size()); ++k)
        buildPart(s, stage, holder, island.transform(), stage.buttonPanel->transform(), data, n, k);
    island.setActive(false);
    return stage;
}

GameObject& buildCamera(Scene& scene, BaseManager& base, int islands) {
    GameObject& object = scene.createObject("Base Camera");
    object.transform().setPositionAndRotation(glm::vec3(BaseScene::rootX, 0, 0) + cameraOffset, Rotation::euler(cameraAngles));
    auto& camera = *object.addComponent<Camera>();
    camera.fieldOfView = cameraFieldOfView;
    camera.backgroundColor = skyColour;
    camera.depth = 1.0f;
    auto& snap = *object.addComponent<CameraSnap>();
    snap.camT = &object.transform();
    snap.delaySnap = delaySnap;
    GameObject& points = scene.createObject("Base Snap Points");
    // The points are camera positions, not island centres: starting from the camera's own place
    // they lie at z = -20, 2, 24 and so on.
    for (int n = 0; n < islands; ++n) {
        GameObject& point = scene.createObject("Point " + std::to_string(n + 1), &points.transform());
        point.transform().setPosition(object.transform().position() + glm::vec3(0, 0, islandSpacing * static_cast<float>(n)));
        snap.points.emplace_back(&point.transform());
    }
    auto& drag = *object.addComponent<DragCamera>();
    // The drag runs from the first snap point to the last: three islands give -20 to 24. The max
    // keeps an empty row from putting the upper limit below the lower one.
    drag.minimum = object.transform().position().z;
    drag.maximum = drag.minimum + islandSpacing * static_cast<float>(std::max(islands - 1, 0));
    drag.unitsPerScreenHeight = islandSpacing * 1.4f;
    auto& fingers = *object.addComponent<FingerEvents>();
    // The handlers outlive this function, so they capture the Ref by value.
    Ref<CameraSnap> snapRef = &snap;
    fingers.onFingerDown.add(&snap, [snapRef] { snapRef->touchedDown(true); });
    fingers.onFingerUp.add(&snap, [snapRef] { snapRef->touchedDown(false); });
    base.cameraSnap = &snap;
    base.dragCamera = &drag;
    // Switched off last, once the camera is fully wired; LoadStage gets it as stageCam.
    object.setActive(false);
    return object;
}

// The base's own screen: the counters, its name, a hint, and the way back.
GameObject& buildScreen(Scene& scene, BaseManager& base, UpgradeCalculate& ledger, LoadStage& load) {
    Canvas& canvas = UiFactory::canvas(scene, "BaseCanvas", baseCanvasOrder);
    Transform& root = canvas.transform();
    // The counters and the BACK button sit under separate siblings, so BaseManager can show or
    // hide either without the other.
    GameObject& ui = UiFactory::node(root, "BaseUI", UiFactory::stretch());
    Image& top = UiFactory::image(ui.transform(), "TopBar", Box{{0, 1}, {1, 1}, {0, 230}, {0, 0}, {0.5f, 1}}, "", {0, 0, 0, 0.22f});
    auto* coins = top.gameObject().addComponent<CoinStats>();
    // Both counters read the level's own ledger, so coins and diamonds are the same amounts in the
    // level and in the base.
    coins->upgradeCalculate = &ledger;
    coins->coinsText = &UiFactory::counter(top.transform(), "Coins", UiFactory::corner({0, 1}, {340, 110}, {30, -60}), "coin");
    auto* diamonds = top.gameObject().addComponent<UI_DiamondStats>();
    diamonds->upgradeCalculate = &ledger;
    diamonds->diamondText = &UiFactory::counter(top.transform(), "Diamonds", UiFactory::corner({1, 1}, {300, 110}, {-30, -60}), "diamond");
    UiFactory::label(top.transform(), "Title", UiFactory::at({0.5f, 0.45f}, {360, 90}), "BASE", 80).bold = true;
    Label& hint = UiFactory::label(ui.transform(), "Hint", UiFactory::at({0.5f, 0.06f}, {900, 60}), "DRAG TO VISIT THE ISLANDS", 40, faint);
    hint.bold = true;
    base.UI_2D_Parent = &ui.transform();

    GameObject& back = UiFactory::node(root, "BackPanel", UiFactory::stretch());
    Button& leave = UiFactory::button(back.transform(), "BaseBackButton", UiFactory::corner({0, 1}, {220, 110}, {30, -260}), "BACK", blue);
    leave.onClick().add(&load, &LoadStage::hit_loadGame);
    leave.gameObject().addComponent<BackKey>(); // the back key leaves the base as BACK does
    base.backButtonPanel = &back;
    canvas.gameObject().setActive(false);
    return canvas.gameObject();
}

// The look choice: three look buttons and the button that places the chosen look.
Transform& buildLookCanvas(Scene& scene, BaseManager& base) {
    Canvas& canvas = UiFactory::canvas(scene, "BaseLookCanvas", lookCanvasOrder);
    Transform& root = canvas.transform();
    Image& band = UiFactory::image(root, "Band", Box{{0, 0}, {1, 0}, {0, 760}, {0, 0}, {0.5f, 0}}, "", {0.10f, 0.09f, 0.20f, 0.82f});
    band.raycastTarget = true; // the band is the choice's, not a drag of the world
    const glm::vec4 colours[3] = {green, blue, purple};
    // Pointers to the three separate fields let one loop create the buttons and store each in its
    // place.
    Ref<Button>* slots[3] = {&base.UI_3D_Buttons_0, &base.UI_3D_Buttons_1, &base.UI_3D_Buttons_2};
    for (int l = 0; l < 3; ++l)
        *slots[l] = &UiFactory::button(root, "LookButton" + std::to_string(l + 1), UiFactory::at({0.18f + 0.32f * l, 0.14f}, {300, 150}),
                                       std::to_string(l + 1), colours[l]);
    base.UI_selectButton = &UiFactory::button(root, "PlaceButton", UiFactory::at({0.5f, 0.04f}, {480, 110}), "PLACE IT", gold);
    base.base3DCanvas = &canvas;
    // Just the Canvas component is disabled; the object stays active, and the parts add their
    // choices under it afterwards.
    canvas.setEnabled(false);
    return root;
}

void buildLoading(Scene& scene, LoadStage& load) {
    Canvas& canvas = UiFactory::canvas(scene, "BaseLoading", loadingCanvasOrder);
    Image& panel = UiFactory::image(canvas.transform(), "LoadingPanel", UiFactory::stretch(), "", loadingBackground);
    panel.gameObject().addComponent<Button>(); // nothing below is pressed while it loads
    UiFactory::label(panel.transform(), "LoadingText", UiFactory::at({0.5f, 0.55f}, {800, 120}), "LOADING", 80);
    load.progressImage = &UiFactory::bar(panel.transform(), "LoadingBar", UiFactory::at({0.5f, 0.45f}, {700, 60}), {1, 1, 1, 0.18f}, gold);
    // LoadStage is given the panel and not the canvas, so the panel's own active flag is what
    // shows or hides the loading cover.
    load.loadingGO = &panel.gameObject();
    panel.gameObject().setActive(false);
}

// The "BASE" button on the level's canvas, with the marker that shows when something can be bought.
void buildLevelButton(GameObject& managers, Transform& levelCanvas, LoadStage& load) {
    Button& open = UiFactory::button(levelCanvas, "BaseButton", UiFactory::corner({1, 0}, {260, 110}, {-30, 440}), "BASE", green);
    open.onClick().add(&load, &LoadStage::hit_loadStage);
    Image& marker = UiFactory::icon(open.transform(), "AlertMarker", UiFactory::corner({1, 1}, {54, 54}, {14, 14}), "circle", red);
    // The alert sits on the managers' object rather than on the marker, so hiding the icon does
    // not switch off the component that controls it.
    auto* alert = managers.addComponent<StageAlert>();
    alert->alertIcon = &marker.gameObject();
}
} // namespace

BaseManager& BaseScene::build(Scene& scene, const Level& level) {
    GameObject& managers = scene.createObject("Base");
    BaseManager& base = *managers.addComponent<BaseManager>();
    LoadStage& load = *managers.addComponent<LoadStage>();

    GameObject& world = scene.createObject("Base World");
    world.transform().setPosition({rootX, 0.0f, 0.0f});
    Canvas& worldCanvas = UiFactory::canvas(scene, "BaseWorldCanvas");
    worldCanvas.renderMode = CanvasMode::WorldSpace;
    // Has to match the position of the base world: islands and their buttons are placed with the
    // same local coordinates under these two parents.
    worldCanvas.transform().setPosition({rootX, 0.0f, 0.0f});
    worldCanvas.setEnabled(false);
    base.baseWorldCanvs = &worldCanvas;
    // The look canvas is built here, ahead of the islands, because every part adds its choice to
    // it.
    Shared shared{base, world.transform(), worldCanvas.transform(), buildLookCanvas(scene, base)};

    GameObject& stages = scene.createObject("Stages", &managers.transform());
    int built = 0;
    for (int n = 1; n <= islandCount; ++n) {
        std::string error;
        auto document = Resources::loadJson(islandsPath + std::to_string(n), &error);
        // Parsing is tried only on a document that loaded; otherwise `error` still holds the
        // loader's message for the log below.
        auto island = document ? IslandTemplate::parse(*document, islandsPath + std::to_string(n), error) : std::nullopt;
        if (!island) {
            // The row ends before a damaged island: the ones after it could not be reached anyway.
            Log::error("base: ", error, "; the base ends with island ", built);
            break;
        }
        // The loop leaves at the first failure, so the raised count equals `n` and the island
        // numbers have no gaps.
        base.stages.emplace_back(&buildIsland(shared, stages, *island, ++built));
    }
    GameObject& camera = buildCamera(scene, base, built);
    // Can be set only now, as the camera needs the number of islands and so comes after the canvas
    // they are built on.
    worldCanvas.worldCamera = camera.getComponent<Camera>();

    load.gameUI = &level.canvas.gameObject();
    load.gameCam = &level.camera;
    load.stageUI = &buildScreen(scene, base, level.ledger, load);
    load.stageCam = &camera;
    // Entering the base runs loadStages and going back to the level runs disableStages; `base` is
    // given as the owner of both handlers.
    load.loadStage_Event.add(&base, &BaseManager::loadStages);
    load.loadGame_Event.add(&base, &BaseManager::disableStages);
    buildLoading(scene, load);
    buildLevelButton(managers, level.canvas, load);
    return base;
}
