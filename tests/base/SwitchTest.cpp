/*
 * Plays the loading switches, the stage alert and the canvas guard forward in simulated time and
 * checks which objects are on at each moment. A test builds a BaseWorld, adds the component to its
 * active scene, wires the references by hand and then calls a button method or changes the ledger.
 * Time moves only through w.tick() and w.run(), so a check placed straight after a call sees what
 * happened at the press itself, and a check after a run sees what the bar's end or a frame update
 * did.
 */
#include <gtest/gtest.h>

#include "base/DisableGameCanvasWhenActive.h"
#include "base/LoadStage.h"
#include "base/StageAlert.h"
#include "base/ToggleBase.h"
#include "base/BaseWorld.h"

using namespace platform;

namespace {
// Stands in for the receiver of an event: count is added as a listener, so calls equals the number
// of times the event was raised. It tells a missing end step (0) from a repeated one (2).
struct Counter : Component {
    int calls = 0;
    void count() { ++calls; }
};

// The scene holds the object; callers only keep its address in the component under test. The
// active flag sets the state before the press, so a later check can show a real change.
GameObject& object(Scene& scene, const std::string& name, bool active = true) {
    GameObject& o = scene.createObject(name);
    o.setActive(active);
    return o;
}

Image& bar(Scene& scene, const std::string& name) {
    GameObject& o = scene.createObject(name);
    o.addComponent<RectTransform>();
    return *o.addComponent<Image>();
}

// Sets the enabled flag of the Canvas component and leaves the object itself active, because the
// toggle tests check enabled() rather than activeSelf().
Canvas& canvas(Scene& scene, const std::string& name, bool enabled) {
    GameObject& o = scene.createObject(name);
    Canvas& c = *o.addComponent<Canvas>();
    c.setEnabled(enabled);
    return c;
}
} // namespace

// The two directions differ. Going to the stage swaps both screen and camera at the press, while
// going back swaps only the cameras and holds the screens until the bar has run.
TEST(LoadStageTest, CamerasSwapAtThePressAndTheScreensWhenTheBarIsFull) {
    BaseWorld w({1});
    Scene& scene = w.engine->activeScene();
    LoadStage& load = *scene.createObject("Switch").addComponent<LoadStage>();
    load.gameUI = &object(scene, "GameUI");
    load.gameCam = &object(scene, "GameCam");
    load.stageUI = &object(scene, "StageUI", false);
    load.stageCam = &object(scene, "StageCam", false);
    load.loadingGO = &object(scene, "Loading", false);
    load.progressImage = &bar(scene, "Bar");
    Counter& counter = *scene.createObject("Counter").addComponent<Counter>();
    load.loadStage_Event.add(&counter, &Counter::count);
    // Links the way back to the world's stages, so the end of hit_loadGame also hides stage
    // objects; the last check of this test depends on it.
    load.loadGame_Event.add(w.base, &BaseManager::disableStages);
    w.tick();

    load.hit_loadStage();
    EXPECT_FALSE(load.gameUI->activeSelf());
    EXPECT_FALSE(load.gameCam->activeSelf());
    EXPECT_TRUE(load.stageUI->activeSelf());
    EXPECT_TRUE(load.stageCam->activeSelf());
    EXPECT_TRUE(load.loadingGO->activeSelf());
    EXPECT_FLOAT_EQ(load.progressImage->fillAmount(), 0.0f);
    // The bar's end lies between 1.2 s and 1.3 s: here the fill is above 0.9 and the event has not
    // been raised, and 0.1 s later it has been raised once.
    w.run(1.2f);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_GT(load.progressImage->fillAmount(), 0.9f);
    w.run(0.1f);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_FALSE(load.loadingGO->activeSelf());
    // Two idle seconds, longer than a whole bar, would expose an end step that repeats.
    w.run(2.0f);
    EXPECT_EQ(counter.calls, 1);

    // The stage object is shown first so that the event has something to hide; otherwise the final
    // check could pass without the listener doing anything.
    w.stage(0).showHideStageObject(true);
    load.hit_loadGame();
    EXPECT_TRUE(load.gameCam->activeSelf());
    EXPECT_FALSE(load.stageCam->activeSelf());
    EXPECT_TRUE(load.stageUI->activeSelf()) << "the base's screen stays until the bar is full";
    EXPECT_FALSE(load.gameUI->activeSelf());
    w.run(1.2f);
    EXPECT_TRUE(load.stageUI->activeSelf());
    EXPECT_TRUE(w.stage(0).stageObject->activeSelf());
    w.run(0.1f);
    EXPECT_FALSE(load.stageUI->activeSelf());
    EXPECT_TRUE(load.gameUI->activeSelf());
    EXPECT_FALSE(load.loadingGO->activeSelf());
    EXPECT_FALSE(w.stage(0).stageObject->activeSelf()) << "loadGame_Event hid the stages";
}

// No screens, cameras or bar image are assigned here, so a press must also work with those
// references unset.
TEST(LoadStageTest, EveryPressRunsItsOwnBarAndEndStep) {
    BaseWorld w({1});
    Scene& scene = w.engine->activeScene();
    LoadStage& load = *scene.createObject("Switch").addComponent<LoadStage>();
    Counter& counter = *scene.createObject("Counter").addComponent<Counter>();
    load.loadStage_Event.add(&counter, &Counter::count);
    w.tick();
    load.hit_loadStage();
    w.run(0.5f);
    load.hit_loadStage();
    // This is 1.3 s after the first press but only 0.8 s after the second, so just one end step is
    // due. A second press that restarted the bar would give 0 here.
    w.run(0.8f);
    EXPECT_EQ(counter.calls, 1);
    // Now 1.8 s after the first press and 1.3 s after the second, which brings the second end
    // step. A second press ignored during a running bar would leave the count at 1.
    w.run(0.5f);
    EXPECT_EQ(counter.calls, 2);
}

// The base canvas and its objects come on at the call, but the world canvas waits for the end of
// the bar together with the event.
TEST(ToggleBaseTest, ShowBaseAnnouncesTheBaseOnceAfterOneSecond) {
    BaseWorld w({1});
    Scene& scene = w.engine->activeScene();
    ToggleBase& toggle = *scene.createObject("Toggle").addComponent<ToggleBase>();
    toggle.levelCanvas = &canvas(scene, "LevelCanvas", true);
    toggle.BaseCanvas = &canvas(scene, "BaseCanvas", false);
    toggle.BaseCanvasWorld = &canvas(scene, "BaseWorld", false);
    toggle.loadingPanel_Base = &object(scene, "LoadingBase", false);
    toggle.loadingPanel_Level = &object(scene, "LoadingLevel", false);
    toggle.loadingBarBase = &bar(scene, "BarBase");
    toggle.loadingBarLevel = &bar(scene, "BarLevel");
    toggle.baseParent = &object(scene, "BaseParent", false);
    toggle.baseRoot = &object(scene, "BaseRoot", false);
    Counter& shown = *scene.createObject("Shown").addComponent<Counter>();
    Counter& back = *scene.createObject("Back").addComponent<Counter>();
    toggle.loadStage_Event.add(&shown, &Counter::count);
    toggle.loadGame_Event.add(&back, &Counter::count);
    w.tick();

    toggle.showBase();
    EXPECT_FALSE(toggle.levelCanvas->enabled());
    EXPECT_TRUE(toggle.BaseCanvas->enabled());
    EXPECT_TRUE(toggle.baseParent->activeSelf());
    EXPECT_TRUE(toggle.baseRoot->activeSelf());
    EXPECT_TRUE(toggle.loadingPanel_Base->activeSelf());
    EXPECT_FLOAT_EQ(toggle.loadingBarBase->fillAmount(), 1.0f) << "the bar is not reset before the tween's first step";
    w.tick();
    EXPECT_LT(toggle.loadingBarBase->fillAmount(), 0.1f);
    // One tick plus 0.95 s is still short of the full second, so nothing is announced yet; the
    // next 0.05 s carries it over the end.
    w.run(0.95f);
    EXPECT_EQ(shown.calls, 0);
    EXPECT_FALSE(toggle.BaseCanvasWorld->enabled());
    w.run(0.05f);
    EXPECT_EQ(shown.calls, 1);
    EXPECT_TRUE(toggle.BaseCanvasWorld->enabled());
    EXPECT_FALSE(toggle.loadingPanel_Base->activeSelf());
    w.run(1.5f);
    EXPECT_EQ(shown.calls, 1);

    toggle.showLevel();
    EXPECT_TRUE(toggle.levelCanvas->enabled());
    EXPECT_FALSE(toggle.BaseCanvas->enabled());
    EXPECT_FALSE(toggle.baseParent->activeSelf());
    EXPECT_TRUE(toggle.loadingPanel_Level->activeSelf());
    w.run(1.05f);
    EXPECT_EQ(back.calls, 1);
    EXPECT_FALSE(toggle.BaseCanvasWorld->enabled());
    EXPECT_FALSE(toggle.loadingPanel_Level->activeSelf());
    // No frame runs between this call and the check, so the event must be raised inside the call
    // itself, without another bar.
    toggle.do_loadGame();
    EXPECT_EQ(back.calls, 2);
}

// Each change to the ledger or the stage is followed by exactly one tick before the icon is read,
// so an alert that lagged a frame behind would fail. The icon goes off, on, off and on again as
// coins, a purchase and diamonds change what is affordable.
TEST(StageAlertTest, TheIconFollowsWhatCanBeBoughtInTheSameLateUpdate) {
    BaseWorld w({3, 3});
    Scene& scene = w.engine->activeScene();
    GameObject& holder = scene.createObject("Alert");
    StageAlert& alert = *holder.addComponent<StageAlert>();
    alert.alertIcon = &object(scene, "Icon", false);
    w.engine->wake(holder);
    w.tick();
    EXPECT_FALSE(alert.alertIcon->activeSelf());

    w.ledger->playerCoins = BigValue(100);
    w.tick();
    EXPECT_TRUE(alert.alertIcon->activeSelf()) << "coins for the first island";
    w.stage(0).unlockButton->gameObject().setActive(true);
    w.stage(0).unlockButton->click();
    w.tick();
    EXPECT_FALSE(alert.alertIcon->activeSelf()) << "island bought, no diamonds for its parts";

    w.ledger->playerDiamonds = BigValue(10);
    w.tick();
    EXPECT_TRUE(alert.alertIcon->activeSelf()) << "diamonds for its first part";
}

TEST(DisableGameCanvasWhenActiveTest, TheLevelCanvasStaysOffWhileItsObjectIsShown) {
    BaseWorld w({1});
    Scene& scene = w.engine->activeScene();
    GameObject& guard = scene.createObject("Guard");
    auto& component = *guard.addComponent<DisableGameCanvasWhenActive>();
    component.gameCanvas = &object(scene, "GameCanvas");
    w.engine->wake(guard);
    w.tick();
    EXPECT_FALSE(component.gameCanvas->activeSelf());

    // Plays another script that switches the canvas back on in every update. The seenActive flag
    // proves the canvas really was on in mid-frame, so the later check shows that the guard
    // switched it off again and not that it had simply stayed off.
    struct Reviver : Component {
        Ref<GameObject> target;
        bool seenActive = false;
        void update() override {
            target->setActive(true);
            seenActive = target->activeSelf();
        }
    };
    GameObject& reviverObject = scene.createObject("Reviver");
    auto& reviver = *reviverObject.addComponent<Reviver>();
    reviver.target = component.gameCanvas;
    w.engine->wake(reviverObject);
    w.tick();
    EXPECT_TRUE(reviver.seenActive);
    EXPECT_FALSE(component.gameCanvas->activeSelf()) << "off again by the end of the frame";

    // The reviver is stopped as well, so the canvas is on only because of the line below and
    // nothing but the guard could turn it off.
    reviverObject.setActive(false);
    guard.setActive(false);
    component.gameCanvas->setActive(true);
    w.tick();
    EXPECT_TRUE(component.gameCanvas->activeSelf()) << "a hidden guard leaves the canvas alone";
}
