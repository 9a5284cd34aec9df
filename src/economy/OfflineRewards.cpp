/*
 * Measures the time between leaving the game and coming back, and turns it into a coin reward.
 * Losing focus or quitting stores the local time; start and regained focus read it back, work out
 * offlineEarned and open the claim panel. claimReward then pays that stored amount, so
 * calculateReward has to run before it.
 */
#include "economy/OfflineRewards.h"

#include <charconv>

#include "economy/ExtensionMethods.h"
#include "economy/IRewardEffects.h"
#include "economy/UpgradeCalculate.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Label.h"

using namespace platform;

void OfflineRewards::start() {
    poolManager = IRewardEffects::Instance;
    calculateReward();
}

void OfflineRewards::onApplicationFocus(bool hasFocus) {
    if (hasFocus)
        calculateReward();
    else
        storeExitTime();
}

void OfflineRewards::onApplicationQuit() { storeExitTime(); }

void OfflineRewards::calculateReward() {
    if (dontShowReward) return;
    // Without a stored time there is no absence to measure; returning here also keeps a first run
    // from logging the warning in storedExitTime.
    if (!Prefs::hasKey(lastLoginS)) {
        if (claimRewardPanel) claimRewardPanel->setActive(false);
        return;
    }
    std::optional<std::int64_t> left = storedExitTime();
    if (!left || !upgradeCalculate) return;
    // A clock set back gives a negative absence, which pays nothing like any short one.
    const double minutes = static_cast<double>(LocalClock::localSeconds() - *left) / 60.0;
    if (minutes < 1.0) return;
    offlineEarned = rewardFor(minutes);
    if (earnedText) earnedText->setText(ExtensionMethods::ScoreShow(offlineEarned));
    if (claimRewardPanel) claimRewardPanel->setActive(true);
}

// The multiplier is recomputed from the level here, so a changed offline level counts at once.
// With the default basePerMin, 30 minutes at offline level 2 give 30 × 1000 × 1.4 = 42000.
BigValue OfflineRewards::rewardFor(double minutes) const {
    const float multiplier = upgradeCalculate ? upgradeCalculate->updateOfflineMultiplier() : 1.0f;
    return BigValue(minutes) * basePerMin * BigValue(multiplier);
}

void OfflineRewards::claimReward() {
    if (IRewardEffects* effects = dynamic_cast<IRewardEffects*>(poolManager.get()); effects && buttonT)
        effects->FX_spawnBudleNotes(buttonT->position(), true);
    if (upgradeCalculate) upgradeCalculate->addCoins(offlineEarned);
    if (claimRewardPanel) claimRewardPanel->setActive(false);
}

void OfflineRewards::storeExitTime() { Prefs::setString(lastLoginS, std::to_string(LocalClock::localSeconds())); }

// Only digits with an optional leading "-": anything else (an older text form, a hand edit, a
// value of another type) pays nothing this time and is replaced when the game is next left.
std::optional<std::int64_t> OfflineRewards::storedExitTime() {
    const std::string text = Prefs::getString(lastLoginS);
    std::int64_t seconds = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars stops at the first character it can't use and still reports success, so "12x"
    // would read as 12; comparing end with the end of the text rejects it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        Log::warning("offline earnings: stored ", lastLoginS, " '", text,
                     "' is not a whole number of seconds; nothing is paid for this absence");
        return std::nullopt;
    }
    return seconds;
}
