#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace platform {
class Image;
}

// Loads a scene in the background behind a panel whose bar follows the real progress.
class LoadingSceneBar : public platform::Component {
public:
    platform::Ref<platform::GameObject> loadingScenePanel;
    platform::Ref<platform::Image> loadingBar;

    void LoadScene(int sceneId);
    platform::Sequence LoadSceneAsync(int sceneId);
};
