/*
 * Switches between the level and its gallery and steps through the pictures. Opening turns the
 * level's cameras off, refreshes the pictures from the manager and starts at the highest finished
 * level; going back turns the same cameras on again. Both directions share one loading bar, whose
 * completion callback does the last part of the switch. Every change of the current picture must
 * be followed by updateButtons and showCurrentGallery, because buttons, pictures and labels are
 * all derived from that one number.
 */
#include "gallery/GalleryNavigate.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "gallery/GalleryFrame.h"
#include "gallery/GalleryFrameManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FillBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

void GalleryNavigate::start() {
    if (button_left) button_left->onClick().add(this, &GalleryNavigate::hit_left);
    if (button_right) button_right->onClick().add(this, &GalleryNavigate::hit_right);
    if (button_back) button_back->onClick().add(this, &GalleryNavigate::hit_backToLevelFromGallery);
}

void GalleryNavigate::hit_showGallery() {
    if (loadingPanel) loadingPanel->setActive(true);
    showGalleryUI();
    if (galleryRoot) galleryRoot->setActive(true);
    // The scene is prepared at once under the loading panel, but the canvases change over only
    // when the bar is full.
    runLoadingBar([this] {
        if (LevelCanvas) LevelCanvas->setEnabled(false);
        if (GalleryCanvas) GalleryCanvas->setEnabled(true);
        if (loadingPanel) loadingPanel->setActive(false);
    });
}

void GalleryNavigate::hit_backToLevelFromGallery() {
    if (loadingPanel) loadingPanel->setActive(true);
    if (galleryCam) galleryCam->setActive(false);
    // Unlike on opening, the whole switch happens before the bar starts; its completion only
    // uncovers the level.
    hideLevelCameras(false);
    if (GalleryCanvas) GalleryCanvas->setEnabled(false);
    if (galleryRoot) galleryRoot->setActive(false);
    if (LevelCanvas) LevelCanvas->setEnabled(true);
    runLoadingBar([this] {
        if (loadingPanel) loadingPanel->setActive(false);
    });
}

void GalleryNavigate::hit_left() {
    currentGalleryFrame = std::max(currentGalleryFrame - 1, 1);
    updateButtons();
    showCurrentGallery();
}

void GalleryNavigate::hit_right() {
    // The inner max keeps the upper bound at 1 or more, so the number never drops to 0 when there
    // are no pictures.
    currentGalleryFrame = std::min(currentGalleryFrame + 1, std::max(lastIndex(), 1));
    updateButtons();
    showCurrentGallery();
}

int GalleryNavigate::getLastUnlocked() const {
    // Level 1 needs no test because it is also the fallback: with 1, 2 and 4 finished the result
    // is 4, with none finished it is 1.
    for (int i = lastIndex(); i >= 2; --i)
        if (isFinished(i)) return i;
    return 1;
}

void GalleryNavigate::showGalleryUI() {
    hideLevelCameras(true);
    if (galleryCam) galleryCam->setActive(true);
    // Must precede getLastUnlocked, which reads the unlocked flags this call writes to the
    // pictures.
    if (galleryFrameManager) galleryFrameManager->UpdateGalleries();
    currentGalleryFrame = getLastUnlocked();
    updateButtons();
    showCurrentGallery();
}

void GalleryNavigate::showCurrentGallery() {
    if (!galleryFrameManager) return;
    const auto& pictures = galleryFrameManager->galleryFrames;
    // Activating one picture and deactivating the others in the same pass leaves no trace of the
    // previous one.
    for (int i = 1; i <= lastIndex(); ++i)
        if (pictures[i]) pictures[i]->gameObject().setActive(i == currentGalleryFrame);
    showPictureInfo();
}

// Capitals like the rest of the screen; letters beyond ASCII are shown as written.
void GalleryNavigate::showPictureInfo() {
    const int last = lastIndex();
    if (placeText) placeText->setText(std::to_string(currentGalleryFrame) + " / " + std::to_string(last));
    if (!pictureNameText) return;
    std::string name;
    // The range check also covers a missing manager: lastIndex is then 0, so the manager is not
    // dereferenced and the name stays empty.
    if (currentGalleryFrame >= 1 && currentGalleryFrame <= last)
        if (const Ref<GalleryFrame>& picture = galleryFrameManager->galleryFrames[currentGalleryFrame]) name = picture->pictureName;
    // Bytes from 0x80 up belong to multi-byte UTF-8 letters and must not be altered one by one.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    pictureNameText->setText(name);
}

void GalleryNavigate::updateButtons() {
    const int c = currentGalleryFrame;
    const int last = lastIndex();
    // The later lines refine this first setting by the neighbour's state. With five pictures and
    // only 1 and 2 finished, picture 2 shows the left button and hides the right one.
    setButtonActive(button_left, c != 1);
    if (c == last) setButtonActive(button_right, false);
    if (c >= 2) setButtonActive(button_left, isFinished(c - 1));
    if (c < last) setButtonActive(button_right, isFinished(c + 1));
}

void GalleryNavigate::setButtonActive(const Ref<Button>& button, bool active) {
    if (button) button->gameObject().setActive(active);
}

bool GalleryNavigate::isFinished(int levelNumber) const {
    if (!galleryFrameManager || levelNumber < 1 || levelNumber > lastIndex()) return false;
    const Ref<GalleryFrame>& picture = galleryFrameManager->galleryFrames[levelNumber];
    return picture && picture->isFrameUnlocked;
}

int GalleryNavigate::lastIndex() const {
    return galleryFrameManager ? static_cast<int>(galleryFrameManager->galleryFrames.size()) - 1 : 0;
}

void GalleryNavigate::hideLevelCameras(bool hide) {
    if (!hide) {
        // Only cameras noted while hiding are enabled again; the references are tested because a
        // camera may have gone in the meantime.
        for (const Ref<Camera>& camera : hiddenCameras_)
            if (camera) camera->setEnabled(true);
        hiddenCameras_.clear();
        return;
    }
    for (Camera* camera : Camera::allCameras()) {
        // The gallery's own camera is neither disabled nor noted, so it keeps drawing.
        if (galleryCam && &camera->gameObject() == galleryCam.get()) continue;
        camera->setEnabled(false);
        hiddenCameras_.emplace_back(camera);
    }
}

void GalleryNavigate::runLoadingBar(std::function<void()> done) {
    loading_.kill();
    loading_ = FillBar::run(this, loadingBar, loadingSeconds, std::move(done)).setUnscaled();
}

void GalleryNavigate::dumpGlobal(nlohmann::json& root) const {
    root["GalleryNavigate"] = {{"currentGalleryFrame", currentGalleryFrame}, {"loading", loading_.isActive()}};
}
