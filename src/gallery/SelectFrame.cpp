/*
 * Looks up the level frame when the option starts, then gives the frame and the option's button
 * the same sprite; without a manager or a Frame, both stay unchanged.
 */
#include "gallery/SelectFrame.h"

#include "gallery/Frame.h"
#include "levels/GamePlayManager.h"
#include "platform/ui/Image.h"

void SelectFrame::start() {
    gamePlayManager = GamePlayManager::Instance;
    if (gamePlayManager) frame = dynamic_cast<Frame*>(gamePlayManager->levelFrame.get());
    doFrameChange();
}

void SelectFrame::doFrameChange() {
    if (!frame || !gamePlayManager) return;
    frame->setSprite(gamePlayManager->frameSprite(currentFrame));
    // Frame 0 has no picture, so its button shows bare.
    if (buttonSprite) buttonSprite->setSprite(gamePlayManager->frameSprite(currentFrame));
}
