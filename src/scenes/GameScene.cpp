/*
 * Assembles the game scene in one pass: camera and feedback first, then the managers on one shared
 * object, the canvas made from them, and last the camera fit and level hooks that need that
 * canvas. The managers hold pointers to one another, so each is created before whatever links to
 * it. No level is built directly here; a builder function is left in the game manager, and it
 * makes and wires a level for the path it is called with. Events on the level and the game manager
 * then drive analytics, upgrades and the start control.
 */
#include "scenes/GameScene.h"

#include "camera/CamShake.h"
#include "camera/CameraBoundsFit.h"
#include "economy/OfflineRewards.h"
#include "economy/TapControll.h"
#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "scenes/BaseScene.h"
#include "scenes/GalleryScene.h"
#include "levels/GameManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelComplete.h"
#include "levels/TrackProgress.h"
#include "missions/MissionObjects.h"
#include "persistence/SaveableEntity.h"
#include "persistence/SavingLoadingTest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Rotation.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/render/Camera.h"
#include "playfield/BallSpawner.h"
#include "playfield/BallTemplate.h"
#include "playfield/PoolManager.h"
#include "scenes/CameraRigs.h"
#include "scenes/CubeBadges.h"
#include "scenes/FeedbackScene.h"
#include "scenes/GuideScene.h"
#include "scenes/KeepOnField.h"
#include "scenes/LandscapeLayout.h"
#include "scenes/LevelFactory.h"
#include "scenes/LevelScreen.h"
#include "scenes/OfflinePace.h"
#include "scenes/SceneCamera.h"
#include "scenes/SceneValues.h"
#include "services/AnalyticsBridge.h"
#include "services/ReturnReminder.h"

using namespace platform;

ScenePreparation GameScene::prepare() {
    int bad = 0;
    for (int n = 1; n <= SceneValues::maxLevelNumber; ++n) {
        std::string error;
        // A template that fails to load is logged and counted but does not end the loop, so one
        // pass reports all the damaged ones.
        if (!LevelFactory::load(GameManager::levelsPath + std::to_string(n), error)) {
            Log::warning(error);
            ++bad;
        }
        // The share of templates read so far: if there were 20 levels, the fifth would yield 0.25
        // and the last 1.
        co_yield static_cast<float>(n) / SceneValues::maxLevelNumber;
    }
    if (bad > 0) Log::warning(bad, " level templates are damaged; those levels fall back to template 1");
    // The result is empty because levels are built later from their path, not from data gathered
    // here.
    co_return std::any{};
}

namespace {
UpgradeCalculate& buildLedger(GameObject& managers) {
    managers.addComponent<SaveableEntity>()->id = SceneValues::managersSaveId;
    auto& ledger = *managers.addComponent<UpgradeCalculate>();
    ledger.playerCoins = BigValue(SceneValues::startingCoins);
    ledger.playerDiamonds = BigValue(SceneValues::startingDiamonds);
    return ledger;
}

BallSpawner& buildBallSpawner(Scene& scene, GameObject& managers) {
    GameObject& spawnPoint = scene.createObject("BallSpawnPoint");
    spawnPoint.transform().setPosition(SceneValues::ballSpawnPosition);
    auto& spawner = *managers.addComponent<BallSpawner>();
    // The spawner gets pointers to a pool created in the engine's registry and to the spawn
    // point's transform, so both must outlive it.
    spawner.ballPool = &scene.engine().pools().createPool("Balls", BallTemplate::build);
    spawner.spawnPos = &spawnPoint.transform();
    return spawner;
}

UpgradeManager& buildUpgrades(GameObject& managers, UpgradeCalculate& ledger, GameManager& game, BallSpawner& spawner) {
    auto& u = *managers.addComponent<UpgradeManager>();
    u.upgradeCalculate = &ledger;
    u.gameManager = &game;
    u.ballSpawner = &spawner;
    u.minBallSpeed = SceneValues::minBallSpeed;
    u.speedToAdd = SceneValues::speedToAdd;
    u.maxLevel_ballAmount = SceneValues::maxLevel_ballAmount;
    u.maxLevel_Speed = SceneValues::maxLevel_Speed;
    u.maxLevel_Size = SceneValues::maxLevel_Size;
    u.tapSpeedDuration = SceneValues::tapSpeedDuration;
    u.speedTapMultiply = SceneValues::speedTapMultiply;
    return u;
}
// Each level is built from its template with its outcome bound to the level screen. A rebuilt
// level (after a loss as after a win) waits for the start control again, at fresh prices.
// A level's start, win and loss are reported to analytics as they happen.
void reportOutcome(GameObject& level, AnalyticsBridge& analytics) {
    auto* outcome = level.getComponentInChildren<GamePlayManager>(true);
    // A level with no GamePlayManager still plays its part in the build; it just sends no reports.
    if (outcome == nullptr) return;
    outcome->levelStartEvent.add(&analytics, &AnalyticsBridge::startedLevel);
    outcome->levelWonEvent.add(&analytics, &AnalyticsBridge::CompletedLevel);
    outcome->levelLostEvent.add(&analytics, &AnalyticsBridge::failedLevel);
}

// Each level is framed by the level camera and shakes it where it breaks.
struct LevelCamera {
    CameraBoundsFit& fit;
    CamShake& shake;
};

void wireLevels(GameManager& game, UpgradeManager& upgrades, Camera& camera, const LevelScreen::Built& screen,
                LevelCamera rig) {
    // `upgrades.startUI` is read once here and kept in the links, while the loaded handler below
    // reads it afresh. Set it before this function runs.
    LevelOutcomeScene::Links links{&game, screen.upgradePanel, &camera, {}, {screen.upgradePanel, upgrades.startUI}};
    auto* analytics = game.gameObject().addComponent<AnalyticsBridge>();
    game.gameObject().addComponent<ReturnReminder>();
    // The builder outlives this call, and `screen` is a local of GameScene::build, so the parts
    // needed are copied out of it. `game` can be captured by reference because the builder is
    // stored in that same object. `rig` is copied too, but its members are references, so the copy
    // still reaches the same fit and shake.
    game.templateBuilder = [outcome = screen.outcome, links, &game, analytics, badges = screen.cubeBadges, rig](const std::string& path) {
        GameObject* level = LevelFactory::build(path);
        // Null goes straight back to the caller, since each step below dereferences the level.
        if (level == nullptr) return level;
        LevelOutcomeScene::build(*level, outcome, links, game.levelPathNumber);
        reportOutcome(*level, *analytics);
        if (badges) CubeBadges::badge(*level, *badges);
        // A painting level completes through its painted share.
        auto* track = level->getComponentInChildren<TrackProgress>(true);
        auto* complete = level->getComponentInChildren<LevelComplete>(true);
        if (track && complete) track->levelCompleteEvent.add(complete, &LevelComplete::doConfettiAnim);
        CameraRigs::frameLevel(rig.fit, *level);
        CameraRigs::shakeOnBreaks(rig.shake, *level);
        return level;
    };
    UpgradeManager* u = &upgrades;
    // A won level set the upgrade levels back to 1: the prices and labels follow at once.
    game.levelLoadedEvent.add(&upgrades, [u] {
        u->hasStarted = false;
        if (u->startUI) u->startUI->setActive(true);
        u->calculateAndStart();
    });
}
} // namespace

void GameScene::build(Scene& scene) {
    Camera& camera = SceneCamera::build(scene, "Level Camera");
    FeedbackScene::build(scene);
    GameObject& managers = scene.createObject("Managers");
    managers.addComponent<SavingLoadingTest>();
    UpgradeCalculate& ledger = buildLedger(managers);

    GameManager& game = *managers.addComponent<GameManager>();
    game.maxLevelNumber = SceneValues::maxLevelNumber;
    game.nextLevelLoadDelay = SceneValues::nextLevelLoadDelay;

    BallSpawner& spawner = buildBallSpawner(scene, managers);
    UpgradeManager& upgrades = buildUpgrades(managers, ledger, game, spawner);
    auto& tap = *managers.addComponent<TapControll>();
    tap.upgradeManager = &upgrades;
    auto& offline = *managers.addComponent<OfflineRewards>();
    offline.upgradeCalculate = &ledger;
    OfflinePace::follow(game, offline);
    MissionManager& missions = MissionObjects::build(scene, ledger, upgrades);
    // This result lives only until build returns. Handlers that run later must copy the pointers
    // they need from it, not keep a reference to it.
    LevelScreen::Built screen = LevelScreen::build(scene, {game, ledger, upgrades, tap, offline, missions, camera, spawner});
    GalleryScene::build(scene, *screen.canvas);
    BaseScene::build(scene, {camera.gameObject(), *screen.canvas, ledger});
    // Finds its controls by path on the canvas, so it comes after the screen, gallery and base
    // have been built. A path that is not found is logged and that control gets no landscape
    // placement.
    LandscapeLayout::build(*screen.canvas);
    CameraBoundsFit& fit = CameraRigs::fitLevelCamera(
        camera, CameraRigs::covers(*screen.canvas, {"TopBar", "LevelProgress", "UpgradePanel", "MissionsButton", "PauseButton",
                                                    "SettingsButton", "GalleryButton", "BaseButton", "BoostsButton", "LeaderboardButton"}));
    if (screen.effects) CameraRigs::keepEffectsOnField(fit, *screen.effects);
    // Also works by path: without the start button or tap hint it logs a warning, while a missing
    // control under the field is silently left out of the room calculation.
    KeepOnField::keepStartAndTapHint(fit, *screen.canvas);
    // Must come before GuideScene::build. That call wraps the level builder set here, and in the
    // other order this assignment would throw the wrapper away, leaving levels without the win
    // banner and tap hint. It also adds the AnalyticsBridge to the managers object, which the next
    // line dereferences without a check.
    wireLevels(game, upgrades, camera, screen, {fit, CameraRigs::buildShake(scene)});
    GuideScene::build(scene, {game, upgrades, tap, *managers.getComponent<AnalyticsBridge>(), screen});
    CameraRigs::buildCursor(scene);
}
