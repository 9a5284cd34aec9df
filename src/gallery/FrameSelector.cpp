/*
 * Lets the player try frames on a finished level and files the one confirmed. An option click goes
 * through choose, which takes the number held by that option and repaints the level frame through
 * the game play manager. Confirming sends the current number to the gallery records, closes the
 * panel and completes the level. The current number is the one shared state, so the frame on show
 * and the frame filed agree as long as each change is followed by a repaint.
 */
#include "gallery/FrameSelector.h"

#include "gallery/Frame.h"
#include "gallery/IGalleryRecords.h"
#include "gallery/SelectFrame.h"
#include "levels/GameManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelComplete.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

using namespace platform;

void FrameSelector::start() {
    gamePlayManager = GamePlayManager::Instance;
    if (gamePlayManager) gamePlayManager->levelFrameSelectPanel = selectFramePanel;
    placePanel();
    subscribe(true);
    // The options have put their own frames on the level frame as they started; what the level
    // frame shows must be what a confirm without a choice would file.
    doShowFrame();
}

void FrameSelector::onDisable() {
    // Handlers are attached in start, so a selector disabled before that has nothing to detach.
    if (started()) subscribe(false);
}

void FrameSelector::placePanel() {
    if (!gamePlayManager || !gamePlayManager->framesPanelParent || !selectFramePanel) return;
    Transform& panel = selectFramePanel->transform();
    panel.setParent(gamePlayManager->framesPanelParent.get(), false);
    panel.setLocalScale(glm::vec3(1.0f));
}

void FrameSelector::subscribe(bool attach) {
    for (int i = 0; i < optionCount; ++i) {
        if (!button_frames[i]) continue;
        EventList& clicks = button_frames[i]->onClick();
        // Removing before adding keeps a repeated attach from running the same handler twice per
        // click.
        clicks.remove(this, optionHandlers[i]);
        if (attach) clicks.add(this, optionHandlers[i]);
    }
    if (!button_selectFrame) return;
    button_selectFrame->onClick().remove(this, &FrameSelector::doSelectFrame);
    if (attach) button_selectFrame->onClick().add(this, &FrameSelector::doSelectFrame);
}

void FrameSelector::showFrameSelectionMenu() {
    if (selectFramePanel) selectFramePanel->setActive(true);
    // Opening the menu drops any earlier choice for the first option, so confirming at once files
    // that option's frame.
    choose(0);
}

// The index is not range-checked and must lie in 0 to optionCount - 1; a missing option leaves the
// current choice as it was.
void FrameSelector::choose(int option) {
    if (!selectFrames[option]) return;
    currentFrameNumber = selectFrames[option]->currentFrame;
    doShowFrame();
}

void FrameSelector::doShowFrame() {
    Frame* frame = gamePlayManager ? dynamic_cast<Frame*>(gamePlayManager->levelFrame.get()) : nullptr;
    if (frame != nullptr) frame->setSprite(gamePlayManager->frameSprite(currentFrameNumber));
}

void FrameSelector::doSelectFrame() {
    if (IGalleryRecords* gallery = IGalleryRecords::current())
        gallery->setLevelFrame(levelPathNumber(), currentFrameNumber);
    else
        Log::debug("no gallery: frame ", currentFrameNumber, " of level ", levelPathNumber(), " is not kept");
    // The choice is filed before this point, so completeLevel runs with the gallery record already
    // in place.
    if (selectFramePanel) selectFramePanel->setActive(false);
    if (levelComplete) levelComplete->completeLevel();
}

// Falls back to 0 without a game manager, a number GalleryFrameManager::setLevelFrame refuses.
int FrameSelector::levelPathNumber() const { return GameManager::Instance ? GameManager::Instance->levelPathNumber : 0; }
