#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/BigValue.h"
#include "persistence/ISaveable.h"
#include "persistence/SaveRecord.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BaseManager;
class RecordReader;
class StageParts;
class UpgradeCalculate;
namespace platform {
class Button;
class GameObject;
class Label;
} // namespace platform

// One island of the base: bought once with coins, then built from its parts in order. A locked
// island shows placeholder land and its price; an unlocked one its real land and its parts.
class Stage : public platform::Component, public ISaveable {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "Stage.SaveData";
        bool isStageUnLocked_s = false;
        bool isStageComplete_s = false;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    static constexpr std::string_view stageS{"ISLAND "};
    static constexpr std::string_view percS{" %"};
    static platform::Ref<UpgradeCalculate> upgradeCalculate;
    static platform::Ref<BaseManager> baseManager;

    // Scene data.
    BigValue requiredMoney = BigValue(50);
    bool isStageUnLocked = false;
    bool isStageComplete = false;
    platform::Ref<platform::Button> unlockButton;
    std::vector<BigValue> partsDiamondsReq; // by part number
    std::int32_t StageNum = 1;              // index in the base's row + 1
    platform::Ref<platform::Label> costText;
    platform::Ref<platform::Label> TitleText;
    platform::Ref<platform::Label> percCompleteText;
    std::vector<platform::Ref<StageParts>> stageParts; // in buying order
    platform::Ref<platform::GameObject> stageObject;
    platform::Ref<platform::GameObject> buttonPanel;
    platform::Ref<platform::GameObject> fakeLand;
    platform::Ref<platform::GameObject> realLand;

    std::int32_t progress = 0;
    bool isStageActive = false;

    // Initialises the stage: price, land and parts as its state says.
    void doInit();
    void refreshStage() { doInit(); }
    // Brings the parts into line (only the first unbought one is offered) and recounts completion.
    void checkStageParts();
    void checkComplete();
    void showHideStageObject(bool toggle);
    // The unlock button's click: buys the stage when the coins suffice.
    void clicked_unlockeButton();
    // The price of part `partNum`, or null when the scene data gives none.
    const BigValue* partPrice(std::int32_t partNum) const;
    // After a restore: a stage that claims to be complete or has bought parts was bought (nothing
    // the player paid for is taken away), and it is complete exactly when all its parts are bought.
    // Contradictions are logged.
    void settleRestoredState();

    std::string_view saveClassName() const override { return "Stage"; }
    std::unique_ptr<SaveRecord> CaptureState() const override;
    bool RestoreState(const SaveRecord& state) override;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void checkUnlockState();
    bool allPartsBought() const;
};
