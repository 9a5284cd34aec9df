#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class GameObject;
class Image;
class Label;
} // namespace platform

// The moment a level is won: "LEVEL COMPLETE!" pops up over the confetti with the progress bar
// full and the win sound, and the hints that belong to play go. The banner leaves when the
// frame choice opens or the next level is built.
class WinBanner : public platform::Component {
public:
    static constexpr const char* winSoundS = "win";
    static constexpr const char* fullS = "100%";

    // Scene data.
    platform::Ref<platform::GameObject> banner;
    std::vector<platform::Ref<platform::GameObject>> hints; // hidden while the banner shows
    platform::Ref<platform::Image> progressBar;
    platform::Ref<platform::Label> progressText;
    platform::Ref<platform::GameObject> framePanel; // the banner leaves when it opens

    void show();
    void hide();
    bool showing() const { return showing_; }

protected:
    void lateUpdate() override;

private:
    bool showing_ = false;
    platform::TweenHandle pop_;
};
