#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "economy/BigValue.h"
#include "persistence/ISaveable.h"
#include "platform/app/Dumpable.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"

class RecordReader;

// The ledger: coins, diamonds, lifetime earnings, the four ball-upgrade levels, the three boost
// levels and the multipliers they give, and the cost curve behind every price, reward, damage and
// hit-point figure. It decides no purchase: buyers compare and subtract on the balance fields
// themselves, and every coin gain goes through addCoins.
//
// The derived multipliers are single-precision on purpose: level 2 of the profit boost gives the
// float 1.2 (1.2000000476837158), and that exact value is what coin gains are multiplied by.
class UpgradeCalculate : public platform::Component, public ISaveable, public platform::Dumpable {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "UpgradeCalculate.SaveData";

        BigValue playerCoins_s;
        std::int32_t Level_Multiplier_s = 1;
        std::int32_t hasPlayed_s = 0;
        BigValue totalCoinsEarned_s;
        BigValue playerDiamonds_s;
        std::int32_t Level_Offline_s = 1;
        std::int32_t Level_DiamondChance_s = 1;
        std::int32_t Level_ballAmount_s = 1;
        std::int32_t Level_ballSize_s = 1;
        std::int32_t Level_ballSpeed_s = 1;
        std::int32_t Level_ballDamage_s = 1;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    // Highest level a save file may hold. Every price curve of the ledger's levels runs past the
    // last amount suffix long before it, and the curve loops once per level, so a damaged file
    // with a level in the billions would stall every frame.
    static constexpr std::int32_t maxSavedLevel = 10000;

    static platform::Ref<UpgradeCalculate> Instance;

    platform::EventList updatedStats_event; // after getStatValues recomputed the derived values

    // Scene data (a new game's starting values), then restored from the save file.
    std::int32_t Level_ballAmount = 1;
    std::int32_t Level_ballSize = 1;
    std::int32_t Level_ballSpeed = 1;
    std::int32_t Level_ballDamage = 1;
    BigValue playerCoins;
    BigValue playerDiamonds;
    std::int32_t Level_Multiplier = 1;
    float MultiplierValue = 1.0f;   // derived from Level_Multiplier
    float rvMultiplierValue = 1.0f; // a second factor on every coin gain
    std::int32_t Level_Offline = 1;
    std::int32_t Level_DiamondChance = 1;
    std::int32_t DiamondChance = 1; // derived from Level_DiamondChance; read by the drop table
    BigValue totalCoinsEarned;      // never decreases: the leaderboard score
    std::int32_t hasPlayedTimes = 0;

    void getStatValues();
    float updateMultiplier();
    float updateOfflineMultiplier();
    std::int32_t updateDiamondChance();
    void addCoins(const BigValue& value);
    void resetLevels();

    // A quarter of the sum over i = 1 … level of floor(i + additionMultiplier ×
    // powerMultiplier^(i ÷ divisionMultiplier)), rounded half to even, plus startingValue, rounded
    // again; the exponent i ÷ divisionMultiplier is taken in single precision. 0 below level 1.
    static BigValue calculateRequiredXp_big(std::int32_t level, float additionMultiplier, float powerMultiplier,
                                            float divisionMultiplier, float startingValue);
    // The same curve worked out entirely in 32-bit floats.
    static float calculateRequiredXp(std::int32_t level, float additionMultiplier, float powerMultiplier,
                                     float divisionMultiplier, float startingValue);

    std::string_view saveClassName() const override { return "UpgradeCalculate"; }
    std::unique_ptr<SaveRecord> CaptureState() const override;
    bool RestoreState(const SaveRecord& state) override;

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
    void start() override;

private:
    float Offline_MultiplierValue = 1.0f;
};
