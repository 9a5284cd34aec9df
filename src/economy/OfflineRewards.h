#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "economy/BigValue.h"
#include "persistence/PreferenceKeys.h"
#include "platform/core/GameObject.h"

namespace platform {
class Label;
}
class UpgradeCalculate;

// Pays coins for the time the game spent out of the foreground. The moment it was left is kept
// under "Last_Login" as whole seconds of local time in plain decimal ("1718000000"), which reads
// the same whatever the device's language. Coming back works out minutes away × basePerMin × the
// offline multiplier and shows the claim panel; a claim credits the amount through the ledger's
// coin gain, so the profit multiplier applies on top.
class OfflineRewards : public platform::Component {
public:
    static constexpr const char* lastLoginS = PreferenceKeys::lastLogin;

    // The reward visuals (IRewardEffects), taken when the component starts.
    platform::Ref<platform::Component> poolManager;
    // Scene data.
    platform::Ref<platform::Transform> buttonT; // the claim button: the coin bundle starts there
    platform::Ref<platform::GameObject> claimRewardPanel;
    platform::Ref<UpgradeCalculate> upgradeCalculate;
    platform::Ref<platform::Label> earnedText;
    BigValue basePerMin = BigValue(1000);
    bool dontShowReward = false;

    BigValue offlineEarned; // the amount last worked out; a claim does not clear it

    void claimReward();
    // What `minutes` away pay at the current offline multiplier, before the claim's profit multiplier.
    BigValue rewardFor(double minutes) const;

    void onApplicationFocus(bool hasFocus) override;
    void onApplicationQuit() override;

protected:
    void start() override;

private:
    void calculateReward();
    void storeExitTime();
    static std::optional<std::int64_t> storedExitTime();
};
