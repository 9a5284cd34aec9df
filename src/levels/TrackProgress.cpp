/*
 * Sums the change counters once a frame, turns the sum into a bar fill and a truncated percentage,
 * then tests that percentage against the two thresholds. Measuring has to come first, because the
 * threshold step reads the `final` it has just stored. Two flags hold each event to a single
 * raise, while the bar and text keep following the counters, downwards too if the counts fall.
 */
#include "levels/TrackProgress.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "economy/UpgradeManager.h"
#include "levels/GamePlayManager.h"
#include "platform/services/ChangeCounter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
float singleRatio(std::int64_t count, std::int64_t total) {
    return total == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(total);
}
} // namespace

void TrackProgress::start() {
    // With no GamePlayManager the bar and text keep whatever was assigned to them; with one, both
    // are replaced, even by an unset reference.
    if (GamePlayManager* gamePlay = GamePlayManager::Instance.get()) {
        LevelProgressBar = gamePlay->levelProgressBar;
        levelProgressText = gamePlay->levelProgressText;
    }
}

void TrackProgress::lateUpdate() {
    measure();
    fireThresholds();
}

void TrackProgress::measure() {
    const ChangeCounter::Counts counts = ChangeCounter::sum(counters);
    std::int64_t count = counts.changed;
    fillAmount = singleRatio(count, counts.total);
    // Fill and count are both flipped, so bar and text describe the same share: 30 of 100 changed
    // gives a fill of about 0.7 and a count of 70, which truncates to 69 because 0.7 in single
    // precision lies just below 0.7.
    if (inverse) {
        fillAmount = 1.0f - fillAmount;
        count = counts.total - count;
    }
    final = percentage(count, counts.total, decimalPlaces);
    if (LevelProgressBar) LevelProgressBar->setFillAmount(std::clamp(fillAmount, 0.0f, 1.0f));
}

// The hint comes before the text and the completion after it, so a jump past both thresholds in
// one frame raises the hint's event first.
void TrackProgress::fireThresholds() {
    if (!hasActivedCompleteEvent && final >= hintAt) {
        // The flag goes up before the event, so the event cannot be raised again from here,
        // whatever a listener does. A missing hint object does not hold the event back.
        hasActivedCompleteEvent = true;
        GamePlayManager* gamePlay = GamePlayManager::Instance.get();
        if (gamePlay != nullptr && gamePlay->fillItToFull) gamePlay->fillItToFull->setActive(true);
        doCompleteEvent.invoke();
    }
    if (levelProgressText) levelProgressText->setText(percentText(final));
    if (!isLevelComplete && final >= completeAt) {
        isLevelComplete = true;
        levelCompleteEvent.invoke();
        if (UpgradeManager* upgrades = UpgradeManager::Instance.get()) upgrades->levelCompleteEvent.invoke();
    }
}

float TrackProgress::percentage(std::int64_t count, std::int64_t total, std::int32_t decimals) {
    const double ratio = std::clamp(singleRatio(count, total), 0.0f, 1.0f);
    // The decimals decide when completion is reached: 998 of 1000 gives 99 with none, still under
    // completeAt, but 99.8 with one, which meets it. Negative values count as none.
    const double scale = decimals < 0 ? 1.0 : std::pow(10.0, decimals);
    return static_cast<float>(std::trunc(ratio * 100.0 * scale) / scale);
}

std::string TrackProgress::percentText(float percent) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, percent);
    // Should the conversion fail, the number is left out and the text is just the suffix.
    return std::string(buffer, ec == std::errc() ? end : buffer) + percS;
}

void TrackProgress::dumpGlobal(nlohmann::json& root) const {
    root["TrackProgress"] = {{"final", final},
                             {"fillAmount", fillAmount},
                             {"hasActivedCompleteEvent", hasActivedCompleteEvent},
                             {"isLevelComplete", isLevelComplete}};
}
