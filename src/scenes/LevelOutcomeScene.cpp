/*
 * Builds the objects that handle the end of a level, in two halves: the widgets on the canvas and
 * the objects under the level root. buildScreen makes the widgets and returns their handles in a
 * Screen; build takes that Screen with the level's Links, puts the widgets back to their starting
 * state and copies the handles into the components it adds. The level must already have its figure
 * or painting and its bumpers, since build measures the one and collects the other. A won level
 * reaches GameManager::NextLevel and a failed one GameManager::LostGame, both through events
 * connected here.
 */
#include "scenes/LevelOutcomeScene.h"

#include "gallery/Frame.h"
#include "gallery/FrameSelector.h"
#include "levels/FrameSprites.h"
#include "gallery/SelectFrame.h"
#include "levels/FailStamp.h"
#include "levels/FigurePicture.h"
#include "levels/GameManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelComplete.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Modal.h"
#include "playfield/Bumper.h"
#include "scenes/LevelFramePlacement.h"
#include "scenes/UiFactory.h"
#include "scenes/UiLayers.h"
#include "scenes/UiPalette.h"
#include "services/UI_Rotate.h"

using namespace platform;
using Box = UiFactory::Box;

namespace {
constexpr glm::vec4 kRed{0.90f, 0.16f, 0.20f, 1};
constexpr glm::vec4 kOption{0.93f, 0.90f, 0.85f, 1};


constexpr auto corner = UiFactory::corner;

// ---- the screen side

void buildProgress(Transform& root, LevelOutcomeScene::Screen& s) {
    // The bar and its text share one group, so hiding that single object clears both.
    // GamePlayManager gets the group in its turn-off list and the bar and text as separate handles
    // to update.
    GameObject& group = UiFactory::node(root, "LevelProgress", corner({0.5f, 1}, {640, 120}, {0, -240}));
    s.progress = &group;
    s.progressBar = &UiFactory::bar(group.transform(), "ProgressBar", UiFactory::at({0.5f, 0.3f}, {600, 40}),
                                    {1, 1, 1, 0.18f}, UiPalette::green);
    Label& text = UiFactory::label(group.transform(), "ProgressText", UiFactory::at({0.5f, 0.8f}, {600, 56}), "", 44);
    text.bold = true;
    s.progressText = &text;
    // The hint hangs on the root, outside the progress group, because it is switched separately: a
    // reset shows the group but hides the hint.
    Label& hint = UiFactory::label(root, "FillItToFull", corner({0.5f, 1}, {900, 60}, {0, -370}), "FILL IT TO THE FULL!", 46, UiPalette::gold);
    hint.bold = true;
    s.fillItToFull = &hint.gameObject();
}

void buildFailStamp(Transform& root, LevelOutcomeScene::Screen& s) {
    Image& stamp = UiFactory::image(root, "FailStamp", UiFactory::at({0.5f, 0.58f}, {720, 300}), "outline", kRed);
    stamp.pixelsPerUnitMultiplier = 0.25f; // a thick rim
    // The word is a child of the rim, so it turns, hides and fades with the stamp; resetScreen
    // relies on this when it walks the stamp's graphics.
    Label& word = UiFactory::label(stamp.transform(), "Word", UiFactory::stretch(), "FAILED", 150, kRed);
    word.bold = true;
    s.failStamp = &stamp;
}

// A modal on a clear backdrop, so the framed picture stays in view while nothing else takes a
// press; it closes only by CONFIRM, and closes the panel the player had open when the level was
// won (it would come back over the finished level otherwise).
void buildFramePanel(Transform& root, LevelOutcomeScene::Screen& s) {
    // The backdrop is the object kept as framePanel, so switching it also switches the panel, the
    // options and CONFIRM beneath it.
    Modal& choice = UiFactory::backdrop(root, "FrameChoice", {0, 0, 0, 0}, UiLayers::framePanel);
    choice.dismissesBelow = true;
    Image& panel = UiFactory::image(choice.transform(), "FrameChoicePanel", corner({0.5f, 0}, {1000, 560}, {0, 60}), "panel",
                                    UiPalette::panel);
    Transform& t = panel.transform();
    UiFactory::label(t, "Title", Box{{0, 1}, {1, 1}, {0, 90}, {0, -20}, {0.5f, 1}}, "CHOOSE A FRAME", 60).bold = true;
    // A star in a turning shine crowns the panel of a won level.
    Image& shine = UiFactory::icon(t, "Shine", UiFactory::at({0.5f, 1}, {280, 280}, {0, 60}), "rays", {1.0f, 0.85f, 0.35f, 0.55f});
    shine.gameObject().addComponent<UI_Rotate>();
    UiFactory::icon(t, "Star", UiFactory::at({0.5f, 1}, {120, 120}, {0, 60}), "star", UiPalette::gold);
    for (int i = 0; i < LevelOutcomeScene::frameOptionCount; ++i) {
        // Centres as fractions of the panel's 1000 width: 0.14, 0.38, 0.62 and so on. A step of
        // 0.24 is 240 units, which leaves 40 between buttons 200 wide; a wider button or another
        // option means reworking both numbers.
        float x = 0.14f + 0.24f * static_cast<float>(i);
        Button& option = UiFactory::button(t, "FrameOption" + std::to_string(i + 1), UiFactory::at({x, 0.55f}, {200, 200}), "", kOption);
        // The option's picture keeps its nine-slice border over the whole button.
        Image& picture = *option.getComponent<Image>();
        picture.pixelsPerUnitMultiplier = 0.5f;
        s.frameButtons[i] = &option;
        s.frameImages[i] = &picture;
    }
    s.confirmButton = &UiFactory::button(t, "ConfirmFrame", UiFactory::at({0.5f, 0.15f}, {420, 120}), "CONFIRM", UiPalette::green);
    s.framePanel = &choice.gameObject();
}

void setPaused(const Ref<GameObject>& menu, bool paused) {
    // A missing menu is skipped, but the time scale is still set. The scale is global to the game,
    // so whatever hides the menu on the player's behalf has to come through here, or play would
    // stay frozen at 0.
    if (menu) menu->setActive(paused);
    Time::setTimeScale(paused ? 0.0f : 1.0f);
}

// Giving up runs the level's loss: the stamp, then the rebuild of the same level.
void restartLevel(const Ref<GameObject>& menu) {
    // Time runs again before the loss begins, so its sequence does not start on a clock stopped at
    // 0.
    setPaused(menu, false);
    if (GamePlayManager::Instance) GamePlayManager::Instance->levelLost();
}

// Dismissing the menu (its X, a tap beside it, the back key) resumes, as RESUME does.
void buildPauseMenu(Transform& root, LevelOutcomeScene::Screen& s) {
    // The menu is told not to close by itself: the dismiss handler below closes it through
    // setPaused, which hides it and restores the time scale in one step.
    Transform& p = UiFactory::modal(root, "PauseMenu", "PAUSED", {760, 620}, {.closesOnDismiss = false});
    Modal& modal = UiFactory::modalOf(p);
    // The button actions hold this handle by value, since they outlive this function; setPaused
    // tests it at each press.
    Ref<GameObject> menu(&modal.gameObject());
    modal.onDismiss().add(&modal, [menu] { setPaused(menu, false); });
    UiFactory::button(p, "ResumeButton", UiFactory::at({0.5f, 0.52f}, {480, 140}), "RESUME", UiPalette::green, [menu] { setPaused(menu, false); });
    UiFactory::button(p, "RestartButton", UiFactory::at({0.5f, 0.22f}, {480, 140}), "RESTART", kRed, [menu] { restartLevel(menu); });
    s.pauseMenu = menu;
    Button& open = UiFactory::button(root, "PauseButton", corner({0, 1}, {120, 120}, {30, -390}), "II", UiPalette::blue,
                                     [menu] { setPaused(menu, true); });
    s.pauseButton = &open.gameObject();
}

// Back to how a level starts: nothing shown but the progress and the pause control.
void resetScreen(const LevelOutcomeScene::Screen& s, const LevelOutcomeScene::Links& links) {
    // Brings back the widgets outside this screen that the caller lists. buildScreen passes empty
    // links, so there this loop does nothing.
    for (const Ref<GameObject>& o : links.uiShown)
        if (o) o->setActive(true);
    for (const Ref<GameObject>& o : {s.progress, s.pauseButton})
        if (o) o->setActive(true);
    if (s.progressBar) s.progressBar->setFillAmount(0.0f);
    if (s.progressText) s.progressText->setText("");
    if (s.fillItToFull) s.fillItToFull->setActive(false);
    if (s.framePanel) s.framePanel->setActive(false);
    if (s.pauseMenu) s.pauseMenu->setActive(false);
    // The rest concerns only the stamp, so anything else to be reset belongs above this return.
    if (!s.failStamp) return;
    GameObject& stamp = s.failStamp->gameObject();
    stamp.setActive(false);
    // glm takes w first, so this is the identity: the stamp loses any tilt from an earlier
    // failure.
    stamp.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    // The stamp was switched off just above, so inactive children must be included. Only alpha
    // goes to 0; the colour stays, ready for the stamp to be faded in again.
    for (Graphic* g : stamp.getComponentsInChildren<Graphic>(true)) {
        glm::vec4 c = g->color();
        g->setColor({c.x, c.y, c.z, 0.0f});
    }
}

// ---- the level side

Transform* childNamed(GameObject& parent, const std::string& name) {
    // Looks at direct children only and returns the first match, or null when there is none;
    // callers treat null as a level without that part.
    for (Transform* child : parent.transform().children())
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

// The finished picture: the figure's pieces as they were built, without their colliders and
// untouched by play, hidden until the level is cleared (and only then made).
GameObject& buildPicture(GameObject& levelRoot, Transform* figure) {
    GameObject& picture = levelRoot.scene().createObject("Picture", &levelRoot.transform());
    auto* pieces = picture.addComponent<FigurePicture>();
    if (figure != nullptr) {
        // Figure and picture are both children of the level root, so the same local position lays
        // the copy exactly over the original.
        picture.transform().setLocalPosition(figure->localPosition());
        // Recorded while the level is being set up, before balls can move or break the pieces. A
        // level without a figure keeps an empty picture.
        pieces->record(*figure);
    }
    picture.setActive(false);
    return picture;
}

// The frame lies flat around the finished level; it waits out of sight above the field.
Frame& buildLevelFrame(GameObject& levelRoot, const LevelFramePlacement& place, Transform& target) {
    GameObject& object = levelRoot.scene().createObject("Level Frame", &levelRoot.transform());
    // A quarter turn about x lays the upright sprite flat, so the sprite's height runs along the
    // level's z.
    object.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    object.transform().setLocalScale(glm::vec3(place.frameScale));
    auto* sr = object.addComponent<SpriteRenderer>();
    sr->drawMode = SpriteDrawMode::Sliced;
    // The object's scale multiplies this back to outerSize: 9 units at a scale of 4.5 gives a size
    // of 2. The border is not part of the size, so it follows the scale alone and a smaller
    // frameScale draws a thinner rim.
    sr->size = place.outerSize / place.frameScale;
    auto* frame = object.addComponent<Frame>();
    frame->sr = sr;
    // World position, so the target must already stand at its place. The frame starts straight
    // above it and differs only in height.
    glm::vec3 aim = target.position();
    object.transform().setPosition({aim.x, Frame::hiddenHeight, aim.z});
    object.setActive(false);
    return *frame;
}

GameObject& buildConfetti(GameObject& levelRoot, glm::vec3 at) {
    GameObject& confetti = levelRoot.scene().createObject("Confetti", &levelRoot.transform());
    confetti.transform().setLocalPosition(at);
    const glm::vec4 colors[] = {{1.0f, 0.35f, 0.55f, 1}, {0.30f, 0.85f, 0.95f, 1}, UiPalette::gold};
    // A particle system has one start colour, so the mix takes one system per colour, all at the
    // same spot.
    for (const glm::vec4& color : colors) {
        GameObject& burst = levelRoot.scene().createObject("Burst", &confetti.transform());
        auto* ps = burst.addComponent<ParticleSystem>();
        ps->startColor = color;
        ps->startSpeed = {6.0f, 12.0f};
        ps->startLifetime = {1.0f, 1.8f};
        ps->direction = {0.0f, 1.5f, 0.0f};
        ps->bursts = {{0.0f, 60}};
    }
    // Stays inactive until needed; LevelComplete receives it as confettiMain.
    confetti.setActive(false);
    return confetti;
}

GamePlayManager& buildManager(GameObject& outcome, const LevelOutcomeScene::Screen& s, const LevelOutcomeScene::Links& links) {
    auto& m = *outcome.addComponent<GamePlayManager>();
    m.levelProgressText = s.progressText;
    m.levelProgressBar = s.progressBar;
    m.fillItToFull = s.fillItToFull;
    m.upgradesButtonPanel = links.upgradesButtonPanel;
    // The panel's parent is the canvas root that buildScreen was given.
    if (s.framePanel) m.framesPanelParent = s.framePanel->transform().parent();
    m.frameSprites = FrameSprites::all();
    // The progress and the pause control make way for the finished picture. Nothing comes back
    // on the finished level (a press there would play it again): the next build shows it all.
    m.uiTurnOff = links.uiTurnOff;
    // Appended after the copy from the links, since that assignment replaces the whole list.
    m.uiTurnOff.insert(m.uiTurnOff.end(), {s.progress, s.pauseButton});
    // Without a game the level still builds and can be won, but nothing moves on to the next one.
    if (links.game != nullptr) m.levelWonEvent.add(links.game, &GameManager::NextLevel);
    return m;
}

void buildFailStampComponent(GameObject& outcome, const LevelOutcomeScene::Screen& s, const LevelOutcomeScene::Links& links) {
    auto& stamp = *outcome.addComponent<FailStamp>();
    stamp.failStamp = s.failStamp;
    // The caller's camera comes first; the main camera is looked up only when the links carry
    // none.
    stamp.cam = links.camera ? links.camera : Ref<Camera>(Camera::main());
    auto* audio = outcome.addComponent<AudioSource>();
    audio->setClip(ClipSynth::fail());
    stamp.failAudio = audio;
    if (links.game != nullptr) stamp.restartEvent.add(links.game, &GameManager::LostGame);
}

LevelComplete& buildLevelComplete(GameObject& outcome, GameObject& levelRoot, GameObject& picture, GameObject& confetti) {
    auto& complete = *outcome.addComponent<LevelComplete>();
    // Inactive bumpers are collected too. A level with no such child leaves the list empty.
    if (Transform* bumpers = childNamed(levelRoot, "Bumpers"))
        for (Bumper* b : bumpers->gameObject().getComponentsInChildren<Bumper>(true)) complete.bumpers.push_back(b);
    complete.confettiMain = &confetti;
    complete.originalObject = &picture.transform();
    return complete;
}

// The options start before the selector (they are its elder siblings), so the selector has the
// last word on what the level frame shows.
void buildFrameChoice(GameObject& levelRoot, const LevelOutcomeScene::Screen& s, LevelComplete& complete, int levelPathNumber) {
    Scene& scene = levelRoot.scene();
    GameObject& choice = scene.createObject("Frame Choice", &levelRoot.transform());
    const auto numbers = LevelOutcomeScene::frameOptions(levelPathNumber);
    std::array<Ref<SelectFrame>, LevelOutcomeScene::frameOptionCount> options;
    // Index i ties one slot together: frame number, button picture, SelectFrame and, in the
    // selector below, the button itself. The arrays must keep the same order.
    for (int i = 0; i < LevelOutcomeScene::frameOptionCount; ++i) {
        auto* option = scene.createObject("Option " + std::to_string(i + 1), &choice.transform()).addComponent<SelectFrame>();
        option->currentFrame = numbers[i];
        option->buttonSprite = s.frameImages[i];
        options[i] = option;
    }
    auto& selector = *scene.createObject("Selector", &choice.transform()).addComponent<FrameSelector>();
    selector.button_frames = s.frameButtons;
    selector.selectFrames = options;
    selector.button_selectFrame = s.confirmButton;
    // Matches the first option, so a frame is already chosen if the player presses CONFIRM
    // straight away.
    selector.currentFrameNumber = numbers[0];
    selector.selectFramePanel = s.framePanel;
    selector.levelComplete = &complete;
}
} // namespace

LevelOutcomeScene::Screen LevelOutcomeScene::buildScreen(Transform& canvasRoot) {
    Screen s;
    buildProgress(canvasRoot, s);
    buildFailStamp(canvasRoot, s);
    buildFramePanel(canvasRoot, s);
    buildPauseMenu(canvasRoot, s);
    // Leaves the new widgets as a level expects them, with the stamp, frame panel, hint and pause
    // menu hidden.
    resetScreen(s, {});
    return s;
}

void LevelOutcomeScene::build(GameObject& levelRoot, const Screen& s, const Links& links, int levelPathNumber) {
    // The widgets are shared from level to level, so whatever the last one left showing is cleared
    // before this one is wired to them.
    resetScreen(s, links);
    Scene& scene = levelRoot.scene();
    Transform* figure = childNamed(levelRoot, "Figure");
    // Measured from the pieces where they now stand, so this has to happen before play shifts or
    // breaks them.
    const LevelFramePlacement place = LevelFramePlacement::of(levelRoot);

    GameObject& targetObject = scene.createObject("Frame Target", &levelRoot.transform());
    // Set before buildLevelFrame, which reads the target's world position to place the frame above
    // it.
    targetObject.transform().setLocalPosition(place.centre);
    GameObject& picture = buildPicture(levelRoot, figure);
    GameObject& confetti = buildConfetti(levelRoot, targetObject.transform().localPosition());

    GameObject& outcome = scene.createObject("Level Outcome", &levelRoot.transform());
    GamePlayManager& manager = buildManager(outcome, s, links);
    Frame& frame = buildLevelFrame(levelRoot, place, targetObject.transform());
    manager.levelFrame = &frame;
    manager.frameT = &frame.transform();
    manager.frameTarget = &targetObject.transform();
    buildFailStampComponent(outcome, s, links);
    LevelComplete& complete = buildLevelComplete(outcome, levelRoot, picture, confetti);
    buildFrameChoice(levelRoot, s, complete, levelPathNumber);
    // Objects added under a level that is already awake wake with it; otherwise the caller's
    // wake of the level covers them.
    if (levelRoot.woken()) scene.engine().wake(levelRoot);
}

std::array<int, LevelOutcomeScene::frameOptionCount> LevelOutcomeScene::frameOptions(int levelPathNumber) {
    constexpr int framed = platform::SpriteLibrary::frameCount - 1; // frames 1 … 87
    std::array<int, frameOptionCount> numbers{};
    // Each level takes the block of numbers after the previous level's: level 1 starts at offset
    // 0, level 2 at frameOptionCount. Numbers below 1 count as level 1, which keeps the offset
    // from going negative.
    const int first = (std::max(levelPathNumber, 1) - 1) * frameOptionCount;
    // The remainder is taken for each option, so a block that crosses the end stays in range:
    // offset 86 gives frame 87 and offset 87 gives frame 1. Adding 1 keeps frame 0 from being
    // offered.
    for (int i = 0; i < frameOptionCount; ++i) numbers[i] = 1 + (first + i) % framed;
    return numbers;
}
