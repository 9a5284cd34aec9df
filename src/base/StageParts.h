#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "persistence/ISaveable.h"
#include "persistence/SaveRecord.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BaseManager;
class RecordReader;
class Stage;
class UpgradeCalculate;
namespace platform {
class Button;
class GameObject;
class Image;
class Label;
class Transform;
} // namespace platform

// One part of an island, bought with diamonds after the parts before it, in one of three looks
// the player picks with the base's shared look buttons and places with its shared confirm button.
class StageParts : public platform::Component, public ISaveable {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "StageParts.SaveData";
        bool isUnlocked_s = false;
        std::int32_t currentSelectPart_s = 0;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    static constexpr int lookCount = 3;
    static constexpr float punchStrength = 0.1f;
    static constexpr float punchSeconds = 0.3f;
    static constexpr int punchVibrato = 2;
    static constexpr float punchElasticity = 1.0f;
    // A bought part's unlock button: practically invisible, still there to be clicked.
    static constexpr float boughtButtonAlpha = 0.001f;

    static platform::Ref<BaseManager> baseManager;
    static platform::Ref<UpgradeCalculate> upgradeCalculate;
    static glm::vec4 col;

    // Scene data.
    std::vector<platform::Ref<platform::Transform>> uiParts;
    std::array<platform::Ref<platform::Transform>, lookCount> Parts;
    std::int32_t partNum = 0;
    platform::Ref<Stage> stage;
    platform::Ref<platform::Button> unlockButton;
    platform::Ref<platform::Image> unlockButtonImage;
    std::vector<platform::Ref<platform::GameObject>> buttonToHide;
    platform::Ref<platform::Label> costText;

    bool isActive = false; // this part's look choice is open
    bool isUnlocked = false;
    std::int32_t currentSelectPart = 0;

    void ShowHideParts(bool toggle);
    void turnOffButton();
    void doInit();
    void checkIfUnlocked();
    void refreshStagePart();

    void clicked_unlockeButton();
    void clickedButton_0() { clickedButton(0); }
    void clickedButton_1() { clickedButton(1); }
    void clickedButton_2() { clickedButton(2); }
    void clickedSelected();

    std::string_view saveClassName() const override { return "StageParts"; }
    std::unique_ptr<SaveRecord> CaptureState() const override;
    bool RestoreState(const SaveRecord& state) override;

protected:
    void start() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void clickedButton(int look);
    void do_Unlocked();
    void doPunch(platform::Transform& model);
    void openChoice(bool open);
    // Every look model hidden, then look `look` shown when it is 0, 1 or 2.
    void showOnly(std::int32_t look);
    void subscribe(bool on);
};
