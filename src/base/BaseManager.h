#pragma once
#include <cstdint>
#include <vector>

#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CameraSnap;
class Stage;
class UpgradeCalculate;
namespace platform {
class Button;
class Canvas;
class DragCamera;
class GameObject;
class Transform;
} // namespace platform

// The base: the row of islands (stages) bought with coins and built part by part with diamonds.
// It shows and hides the stages as the base opens and closes, finds the first stage still to be
// finished, swaps the base's screen UI for the shared look buttons while a part's look is chosen,
// and tells whether anything can be bought now.
class BaseManager : public platform::Component, public platform::Dumpable {
public:
    static platform::Ref<BaseManager> Instance;

    // Scene data.
    platform::Ref<platform::Transform> UI_2D_Parent;
    platform::Ref<platform::Button> UI_3D_Buttons_0;
    platform::Ref<platform::Button> UI_3D_Buttons_1;
    platform::Ref<platform::Button> UI_3D_Buttons_2;
    platform::Ref<platform::Button> UI_selectButton;
    platform::Ref<platform::GameObject> backButtonPanel;
    platform::Ref<platform::Canvas> base3DCanvas;
    platform::Ref<platform::Canvas> baseWorldCanvs;
    platform::Ref<CameraSnap> cameraSnap;
    platform::Ref<platform::DragCamera> dragCamera;
    std::vector<platform::Ref<Stage>> stages;

    std::int32_t stageToUnlock = 0;
    platform::Ref<UpgradeCalculate> upgradeCalculate;

    // On the base-shown event list: every stage's object shown and initialised, the camera on the
    // first stage still to be finished.
    void loadStages();
    // On the level-shown event list.
    void disableStages();
    void goToNextStage();
    // True while a part's look is being chosen: the look buttons replace the base's own UI.
    void toggleButonsPanel(bool toggle);
    // The next stage can be bought with the coins at hand.
    bool checkForMoney();
    // Some unbought part of an unlocked stage costs no more than the diamonds at hand.
    bool checkForDiamonds() const;
    // The lowest index of a stage that is not complete, else the last index; kept in stageToUnlock.
    std::int32_t getLastIncompleteStageNumber();

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
};
