/*
 * Switches the win display on and off around one flag. show() does its work only while the flag is
 * down, hide() lowers it and may be called at any time, and lateUpdate() calls hide() once the
 * frame panel is active.
 */
#include "levels/WinBanner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "playfield/SoundBoard.h"

using namespace platform;

void WinBanner::show() {
    if (showing_) return;
    showing_ = true;
    for (const Ref<GameObject>& hint : hints)
        if (hint) hint->setActive(false);
    if (progressBar) progressBar->setFillAmount(1.0f);
    if (progressText) progressText->setText(fullS);
    SoundBoard::playIfAny(winSoundS);
    // Without a banner the flag, bar, text and sound have still taken effect.
    if (!banner) return;
    Transform& t = banner->transform();
    // Shrunk to nothing before it is activated, so the banner never appears at full size ahead of
    // the tween.
    t.setLocalScale(glm::vec3(0.0f));
    banner->setActive(true);
    pop_ = Engine::current()->tweens().scale(t, 1.0f, 0.45f).setEase(Ease::OutBack);
}

void WinBanner::hide() {
    showing_ = false;
    if (pop_.isActive()) pop_.kill(true);
    if (banner) banner->setActive(false);
}

void WinBanner::lateUpdate() {
    // The frame choice takes the screen over.
    if (!showing_) return;
    if (framePanel && framePanel->activeInHierarchy()) hide();
}
