/*
 * Holds the balances and upgrade levels, derives the multipliers from the levels and works out the
 * cost curve. Both start and a restored save go through getStatValues, which recomputes the
 * derived values and then raises updatedStats_event. addCoins multiplies by the stored results, so
 * code that changes the profit level must call updateMultiplier before the change counts. Saving
 * copies balances and levels into a SaveData record; the derived values are left out and worked
 * out again on restore.
 */
#include "economy/UpgradeCalculate.h"

#include <cmath>

#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"

using namespace platform;

Ref<UpgradeCalculate> UpgradeCalculate::Instance;

void UpgradeCalculate::awake() { claimInstance(Instance); }

void UpgradeCalculate::start() { getStatValues(); }

// The event comes last so that its subscribers read multipliers that already match the levels.
void UpgradeCalculate::getStatValues() {
    updateMultiplier();
    updateOfflineMultiplier();
    updateDiamondChance();
    updatedStats_event.invoke();
}

namespace {
// 1 + level × perLevel from level 2 on, and 1 at level 1 or below (a lower level is raised to 1).
// The product and the sum are rounded to float one at a time (two statements, so no compiler
// fuses them into one multiply-add): profit level 2 gives exactly 1.2f.
float levelMultiplier(std::int32_t& level, float perLevel) {
    // The level is a reference, so the raise to 1 is written back into the ledger: a saved 0
    // becomes 1 here.
    if (level <= 1) {
        level = 1;
        return 1.0f;
    }
    const float step = static_cast<float>(level) * perLevel;
    return step + 1.0f;
}
} // namespace

float UpgradeCalculate::updateMultiplier() {
    MultiplierValue = levelMultiplier(Level_Multiplier, 0.1f);
    return MultiplierValue;
}

float UpgradeCalculate::updateOfflineMultiplier() {
    Offline_MultiplierValue = levelMultiplier(Level_Offline, 0.2f);
    return Offline_MultiplierValue;
}

// The chance is the level itself, never below 1; level 4 gives 4.
std::int32_t UpgradeCalculate::updateDiamondChance() {
    if (Level_DiamondChance <= 1) Level_DiamondChance = 1;
    DiamondChance = Level_DiamondChance;
    return DiamondChance;
}

// Balance and lifetime total grow by the same multiplied gain: 100 coins at profit level 2 with
// rvMultiplierValue 2 add about 240 to both. Spending lowers playerCoins alone, which is why the
// total is kept separately.
void UpgradeCalculate::addCoins(const BigValue& value) {
    const BigValue gain = value * BigValue(MultiplierValue) * BigValue(rvMultiplierValue);
    playerCoins += gain;
    totalCoinsEarned += gain;
}

// Resets the four ball upgrades only; boost levels and balances stay. None of the multipliers
// derives from these levels, so getStatValues isn't needed afterwards.
void UpgradeCalculate::resetLevels() {
    Level_ballAmount = 1;
    Level_ballSize = 1;
    Level_ballSpeed = 1;
    Level_ballDamage = 1;
}

// Example with 300, 7, 7 and startingValue 0: level 1 gives floor(1 + 300 × 7^(1/7)) = 397, a
// quarter is 99.25, and the result is 99. Level 2 adds 525 for a total of 922, a quarter is 230.5,
// and rounding half to even gives 230. Below level 1 the loop doesn't run and only the rounded
// startingValue remains.
BigValue UpgradeCalculate::calculateRequiredXp_big(std::int32_t level, float additionMultiplier, float powerMultiplier,
                                                   float divisionMultiplier, float startingValue) {
    const BigValue addition(additionMultiplier);
    const BigValue base(powerMultiplier);
    BigValue total;
    for (std::int32_t i = 1; i <= level; ++i) {
        const float power = static_cast<float>(i) / divisionMultiplier;
        // The floor belongs to the single term; flooring the finished sum instead would keep the
        // fractions of the earlier terms and shift results.
        total += BigValue::Floor(BigValue(i) + addition * BigValue::Pow(base, static_cast<double>(power)));
    }
    return BigValue::Round(BigValue::Round(total / BigValue(4)) + BigValue(startingValue));
}

// A float holds every whole number only up to 16777216, so once the total passes that, this result
// can drift from the BigValue curve.
float UpgradeCalculate::calculateRequiredXp(std::int32_t level, float additionMultiplier, float powerMultiplier,
                                            float divisionMultiplier, float startingValue) {
    float total = 0.0f;
    for (std::int32_t i = 1; i <= level; ++i) {
        const float power = static_cast<float>(i) / divisionMultiplier;
        const float grown = std::pow(powerMultiplier, power) * additionMultiplier;
        total += std::floor(grown + static_cast<float>(i));
    }
    // nearbyint rounds half to even in the default rounding mode.
    const float quarter = std::nearbyint(total * 0.25f);
    return std::nearbyint(quarter + startingValue);
}

// rvMultiplierValue isn't captured either, so a restore leaves it at whatever it is at that
// moment.
std::unique_ptr<SaveRecord> UpgradeCalculate::CaptureState() const {
    auto data = std::make_unique<SaveData>();
    data->playerCoins_s = playerCoins;
    data->Level_Multiplier_s = Level_Multiplier;
    data->hasPlayed_s = hasPlayedTimes;
    data->totalCoinsEarned_s = totalCoinsEarned;
    data->playerDiamonds_s = playerDiamonds;
    data->Level_Offline_s = Level_Offline;
    data->Level_DiamondChance_s = Level_DiamondChance;
    data->Level_ballAmount_s = Level_ballAmount;
    data->Level_ballSize_s = Level_ballSize;
    data->Level_ballSpeed_s = Level_ballSpeed;
    data->Level_ballDamage_s = Level_ballDamage;
    return data;
}

bool UpgradeCalculate::RestoreState(const SaveRecord& state) {
    const auto* data = dynamic_cast<const SaveData*>(&state);
    // The type is checked before the first assignment, so a record of another kind leaves the
    // ledger untouched.
    if (data == nullptr) return false;
    playerCoins = data->playerCoins_s;
    Level_Multiplier = data->Level_Multiplier_s;
    hasPlayedTimes = data->hasPlayed_s;
    totalCoinsEarned = data->totalCoinsEarned_s;
    playerDiamonds = data->playerDiamonds_s;
    Level_Offline = data->Level_Offline_s;
    Level_DiamondChance = data->Level_DiamondChance_s;
    Level_ballAmount = data->Level_ballAmount_s;
    Level_ballSize = data->Level_ballSize_s;
    Level_ballSpeed = data->Level_ballSpeed_s;
    Level_ballDamage = data->Level_ballDamage_s;
    // Must follow the assignments: it derives the multipliers from the restored levels and raises
    // a boost level of 0 to 1.
    getStatValues();
    return true;
}

// The key names here and in decode must stay the same on both sides; renaming one also cuts the
// link to existing saves.
void UpgradeCalculate::SaveData::encode(RecordWriter& out) const {
    out.amount("playerCoins_s", playerCoins_s);
    out.int32("Level_Multiplier_s", Level_Multiplier_s);
    out.int32("hasPlayed_s", hasPlayed_s);
    out.amount("totalCoinsEarned_s", totalCoinsEarned_s);
    out.amount("playerDiamonds_s", playerDiamonds_s);
    out.int32("Level_Offline_s", Level_Offline_s);
    out.int32("Level_DiamondChance_s", Level_DiamondChance_s);
    out.int32("Level_ballAmount_s", Level_ballAmount_s);
    out.int32("Level_ballSize_s", Level_ballSize_s);
    out.int32("Level_ballSpeed_s", Level_ballSpeed_s);
    out.int32("Level_ballDamage_s", Level_ballDamage_s);
}

std::unique_ptr<SaveRecord> UpgradeCalculate::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    data->playerCoins_s = in.amount<BigValue>("playerCoins_s");
    // The lower bound passed for levels is 0, not 1; the boost levels are raised to 1 later by
    // getStatValues, while the ball levels are restored as read.
    data->Level_Multiplier_s = in.int32("Level_Multiplier_s", 0, maxSavedLevel);
    data->hasPlayed_s = in.int32("hasPlayed_s");
    data->totalCoinsEarned_s = in.amount<BigValue>("totalCoinsEarned_s");
    data->playerDiamonds_s = in.amount<BigValue>("playerDiamonds_s");
    data->Level_Offline_s = in.int32("Level_Offline_s", 0, maxSavedLevel);
    data->Level_DiamondChance_s = in.int32("Level_DiamondChance_s", 0, maxSavedLevel);
    data->Level_ballAmount_s = in.int32("Level_ballAmount_s", 0, maxSavedLevel);
    data->Level_ballSize_s = in.int32("Level_ballSize_s", 0, maxSavedLevel);
    data->Level_ballSpeed_s = in.int32("Level_ballSpeed_s", 0, maxSavedLevel);
    data->Level_ballDamage_s = in.int32("Level_ballDamage_s", 0, maxSavedLevel);
    return data;
}

void UpgradeCalculate::dumpGlobal(nlohmann::json& root) const {
    // Puts the display text beside the saved form of the amount, so the dump can be read without
    // losing the stored value.
    auto amount = [](const BigValue& v) {
        nlohmann::json j = RecordWriter::amountJson(v);
        j["text"] = v.ToString();
        return j;
    };
    root["UpgradeCalculate"] = {
        {"Level_ballAmount", Level_ballAmount},
        {"Level_ballSize", Level_ballSize},
        {"Level_ballSpeed", Level_ballSpeed},
        {"Level_ballDamage", Level_ballDamage},
        {"playerCoins", amount(playerCoins)},
        {"playerDiamonds", amount(playerDiamonds)},
        {"Level_Multiplier", Level_Multiplier},
        {"MultiplierValue", MultiplierValue},
        {"rvMultiplierValue", rvMultiplierValue},
        {"Level_Offline", Level_Offline},
        {"Offline_MultiplierValue", Offline_MultiplierValue},
        {"Level_DiamondChance", Level_DiamondChance},
        {"DiamondChance", DiamondChance},
        {"totalCoinsEarned", amount(totalCoinsEarned)},
        {"hasPlayedTimes", hasPlayedTimes},
    };
}
