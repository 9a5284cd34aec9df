#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

class LoadingSceneBar;

// The start scene's only job: half a second after it starts, load the game scene.
class Scene0 : public platform::Component {
public:
    platform::Ref<LoadingSceneBar> loadingSceneBar;
    int nextSceneNumber = 1;

protected:
    void start() override;

private:
    platform::Sequence delayNextScene();
};
