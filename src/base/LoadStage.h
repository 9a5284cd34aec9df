#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Image;
} // namespace platform

// The way between the level and the base by swapping the two sides' screen UI and cameras behind
// a loading bar; the arrival is announced on an event list.
class LoadStage : public platform::Component {
public:
    static constexpr float loadingSeconds = 1.25f;

    // Scene data.
    platform::Ref<platform::GameObject> gameUI;
    platform::Ref<platform::GameObject> gameCam;
    platform::Ref<platform::GameObject> stageUI;
    platform::Ref<platform::GameObject> stageCam;
    platform::Ref<platform::GameObject> loadingGO;
    platform::Ref<platform::Image> progressImage;
    platform::EventList loadStage_Event; // the base has been shown
    platform::EventList loadGame_Event;  // the level has been shown again

    void hit_loadStage();
    void hit_loadGame();
    void do_loadGame();

private:
    void do_loadStage();
    void runBar(void (LoadStage::*done)());
};
