#pragma once
#include <vector>

#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

class GalleryFrameManager;
namespace platform {
class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class Label;
} // namespace platform

// The gallery screen: opens over the level behind a loading bar, steps through the finished
// levels' pictures and goes back to the level behind the same bar.
class GalleryNavigate : public platform::Component, public platform::Dumpable {
public:
    static constexpr float loadingSeconds = 1.0f;

    // Scene data.
    platform::Ref<platform::Button> button_left;
    platform::Ref<platform::Button> button_right;
    platform::Ref<platform::Button> button_back;
    platform::Ref<GalleryFrameManager> galleryFrameManager;
    platform::Ref<platform::Canvas> LevelCanvas;
    platform::Ref<platform::Canvas> GalleryCanvas;
    platform::Ref<platform::GameObject> loadingPanel;
    platform::Ref<platform::Image> loadingBar;
    platform::Ref<platform::GameObject> galleryCam;
    platform::Ref<platform::GameObject> galleryRoot;
    // Where the picture on show stands in the collection ("3 / 50") and what it shows.
    platform::Ref<platform::Label> placeText;
    platform::Ref<platform::Label> pictureNameText;

    // Level number of the picture on show.
    int currentGalleryFrame = 1;

    void hit_showGallery();
    void hit_backToLevelFromGallery();
    void hit_left();
    void hit_right();
    // The highest finished level from the last down to 2, else 1.
    int getLastUnlocked() const;

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void start() override;

private:
    void showGalleryUI();
    void showCurrentGallery();
    void showPictureInfo();
    void updateButtons();
    void setButtonActive(const platform::Ref<platform::Button>& button, bool active);
    bool isFinished(int levelNumber) const;
    int lastIndex() const;
    // The level's cameras stay out of the way while the gallery is open.
    void hideLevelCameras(bool hide);
    // Fills the bar over loadingSeconds, then runs `done`. A new press stops the previous bar
    // first, so its completion never undoes the newer switch.
    void runLoadingBar(std::function<void()> done);

    platform::TweenHandle loading_;
    std::vector<platform::Ref<platform::Camera>> hiddenCameras_;
};
