/*
 * Adds the win banner and tutorial to a finished level screen and ties them to the level flow.
 * Their objects are built once and stay on the canvas, while each new level has its own events, so
 * the game manager's builder is wrapped to bind every level it makes. Clearing a level shows the
 * banner, starting one may show the tap hint, and loading one hides both again. The game manager
 * must already have its builder when this runs.
 */
#include "scenes/GuideScene.h"

#include "economy/TapControll.h"
#include "economy/UpgradeManager.h"
#include "levels/GameManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelComplete.h"
#include "levels/WinBanner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/UiFactory.h"
#include "scenes/UiPalette.h"
#include "services/AnalyticsBridge.h"
#include "services/Tutorial.h"

using namespace platform;

namespace {
// Pointers into the screen, as the level builds need them.
struct Guide {
    WinBanner* banner;
    TapControll* tap;
};

WinBanner& buildBanner(Transform& root, const GuideScene::Links& l) {
    GameObject& banner = UiFactory::node(root, "WinBanner", UiFactory::at({0.5f, 0.62f}, {1000, 260}));
    Label& text = UiFactory::label(banner.transform(), "Text", UiFactory::stretch(), "LEVEL COMPLETE!", 112, UiPalette::gold);
    text.bold = true;
    text.shadowColor = {0, 0, 0, 0.6f};
    banner.setActive(false);
    // The component sits on an object of its own, so switching the banner node off does not switch
    // off the object that has to show it again.
    auto& win = *banner.scene().createObject("WinMoment", &root).addComponent<WinBanner>();
    win.banner = &banner;
    win.hints = {l.tap.tapTouchText, l.screen.outcome.fillItToFull};
    win.progressBar = l.screen.outcome.progressBar;
    win.progressText = l.screen.outcome.progressText;
    win.framePanel = l.screen.outcome.framePanel;
    return win;
}

void buildTutorial(Transform& root, const GuideScene::Links& l, const WinBanner& win) {
    GameObject& fieldPoint = UiFactory::node(root, "TutorialFieldPoint", UiFactory::at({0.5f, 0.45f}, {10, 10}));
    Image& hand = UiFactory::icon(root, "TutorialHand", UiFactory::at({0.5f, 0.5f}, {170, 170}), "hand");
    hand.gameObject().setActive(false);
    // Kept apart from the hand for the same reason: the hand starts inactive, the tutorial's
    // object does not.
    auto& tutorial = *hand.gameObject().scene().createObject("Tutorial", &root).addComponent<Tutorial>();
    tutorial.hand = &hand.transform();
    tutorial.fieldPoint = &fieldPoint.transform();
    tutorial.upgrades = &l.upgrades;
    tutorial.analytics = &l.analytics;
    tutorial.tapHint = l.tap.tapTouchText;
    tutorial.winBanner = win.banner;
    tutorial.ballsButton = l.upgrades.button_ballAmount;
    // Both buttons are looked up by name in the scene. If one is renamed there is no warning; the
    // tutorial's field just keeps its default.
    if (l.upgrades.startUI)
        if (GameObject* start = l.upgrades.startUI->scene().find("StartButton")) tutorial.startButton = start->getComponent<Button>();
    if (GameObject* area = root.gameObject().scene().find("TapArea")) tutorial.tapArea = area->getComponent<Button>();
}

// The tap hint waits for play: it shows as a level starts, while the taps still want it (the
// tap control drops it after a few taps), and never over the win.
void showTapHint(TapControll& tap) {
    // The limit is inclusive: with `tapAmount` at 5 the hint still returns at the next start, at 6
    // it stays off.
    if (tap.tapTouchText && tap.tapAmount <= 5) tap.tapTouchText->setActive(true);
}

void bindLevel(GameObject& level, const Guide& guide) {
    // The two bindings are independent, so a level with only one of these components still gets
    // its part.
    if (auto* complete = level.getComponentInChildren<LevelComplete>(true))
        complete->clearedEvent.add(guide.banner, &WinBanner::show);
    if (auto* outcome = level.getComponentInChildren<GamePlayManager>(true)) {
        TapControll* tap = guide.tap;
        outcome->levelStartEvent.add(tap, [tap] { showTapHint(*tap); });
    }
}
} // namespace

void GuideScene::build(Scene&, const Links& l) {
    Transform& root = *l.screen.canvas;
    // Holds just two pointers, so the handlers below can copy it and never touch `l`, whose screen
    // is a local of the caller.
    Guide guide{&buildBanner(root, l), &l.tap};
    buildTutorial(root, l, *guide.banner);
    // Hidden now as well, so the hint does not depend on a first load event to be off before play.
    if (l.tap.tapTouchText) l.tap.tapTouchText->setActive(false);
    l.game.levelLoadedEvent.add(guide.banner, [guide] {
        guide.banner->hide();
        if (guide.tap->tapTouchText) guide.tap->tapTouchText->setActive(false);
    });
    // The old builder is moved into the lambda before the lambda takes its place, so calling it
    // here does not call itself. Running this build twice would wrap twice and bind each level to
    // both banners.
    l.game.templateBuilder = [build = std::move(l.game.templateBuilder), guide](const std::string& path) {
        GameObject* level = build(path);
        if (level != nullptr) bindLevel(*level, guide);
        return level;
    };
}
