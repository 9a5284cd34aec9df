#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace platform {
class Canvas;
class GameObject;
class Image;
} // namespace platform

// The way between the level and the base by swapping canvases and the base's scene roots behind
// a loading panel for each direction; the arrival is announced on an event list.
class ToggleBase : public platform::Component {
public:
    static constexpr float loadingSeconds = 1.0f;

    // Scene data.
    platform::Ref<platform::Canvas> levelCanvas;
    platform::Ref<platform::Canvas> BaseCanvas;
    platform::Ref<platform::GameObject> loadingPanel_Base;
    platform::Ref<platform::GameObject> loadingPanel_Level;
    platform::Ref<platform::Image> loadingBarBase;
    platform::Ref<platform::Image> loadingBarLevel;
    platform::EventList loadStage_Event;
    platform::EventList loadGame_Event;
    platform::Ref<platform::Canvas> BaseCanvasWorld;
    platform::Ref<platform::GameObject> baseParent;
    platform::Ref<platform::GameObject> baseRoot;

    void showBase();
    void showLevel();
    void do_loadGame();

private:
    void do_loadBase();
    // The bar is not reset first: the tween's first step writes its start.
    void runBar(const platform::Ref<platform::Image>& bar, void (ToggleBase::*done)());
    void hidePanels();
};
