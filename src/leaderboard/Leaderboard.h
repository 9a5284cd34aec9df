#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "economy/BigValue.h"
#include "persistence/ISaveable.h"
#include "persistence/SaveRecord.h"
#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

class RecordReader;
class UpgradeCalculate;
namespace platform {
class Image;
class Label;
} // namespace platform

// Ranks the player's lifetime earnings against a local list of named rivals whose scores grow by
// themselves. Every 30 s (from 2 s after start) the rivals grow, the list is sorted, the top three
// rows and the three rows around the player are redrawn, and a change of the player's rank is
// celebrated: an arrow bobs up or down, the trophy jumps to the leaderboard button and punches it.
// The list, with the rivals' grown scores in its sorted order, is saved.
class Leaderboard : public platform::Component, public ISaveable, public platform::Dumpable {
public:
    // One row of the list; the list and the save record hold the same entries.
    struct HighscoreEntry {
        BigValue score;
        std::string name;
    };
    using Entries = std::vector<std::shared_ptr<HighscoreEntry>>;

    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "Leaderboard.SaveData";
        // Far beyond any list the game ships; a damaged file cannot make it allocate more.
        static constexpr std::size_t maxEntries = 1000;
        static constexpr std::size_t maxNameBytes = 64;

        Entries highscoreEntries_s;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    static constexpr const char* playerName = "YOU";
    static constexpr const char* blankDash = "---";
    static constexpr const char* refreshScoreS = "refreshScore";
    static constexpr const char* hashS = "#";
    static constexpr float firstRefresh = 2.0f;
    static constexpr float refreshRate = 30.0f;
    static constexpr int rows = 3;

    // Scene data.
    Entries highscoreEntries;
    platform::Ref<UpgradeCalculate> upgradeCalculate;
    std::array<platform::Ref<platform::Label>, rows> rankNumTxt, nameTxt, scoreTxt;
    std::vector<platform::Ref<platform::Image>> scoreUIBG; // 0 … 2: the top rows; 3: the player's row below
    glm::vec4 defColor{1.0f};
    glm::vec4 playerColor{1.0f};
    platform::Ref<platform::Label> playerRankText;
    platform::Ref<platform::Transform> scoreBoardButton;
    platform::Ref<platform::Transform> arrowUp, arrowDown, arrowDefPos;
    platform::Ref<platform::Transform> trophyT, trophyTargetT, defPos;
    std::array<platform::Ref<platform::Label>, rows> rankNumTxt_b, nameTxt_b, scoreTxt_b;

    // State.
    std::shared_ptr<HighscoreEntry> playerHighscoreEntry;
    std::int32_t currentRank = 0;
    std::int32_t oldRank = 0;

    void refreshScore();

    std::string_view saveClassName() const override { return "Leaderboard"; }
    std::unique_ptr<SaveRecord> CaptureState() const override;
    bool RestoreState(const SaveRecord& state) override;

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void start() override;

private:
    void addToScore();
    void sortHighscoreList();
    void updatePlayerUI();
    void fillRow(const std::array<platform::Ref<platform::Label>, rows>& names,
                 const std::array<platform::Ref<platform::Label>, rows>& scores, int row, std::size_t position) const;
    void paintRows(std::size_t index);
    void fillLowerWindow(std::size_t index);
    void rankUpAnim();
    void rankDownAnim();
    void bobArrow(const platform::Ref<platform::Transform>& arrow, float rise, platform::TweenHandle& running);
    void trophyJump();
    void punchButton();
    // Exactly one entry must be the player's: one is added when there is none, and only the
    // first is kept when there are several.
    void keepOnePlayerEntry();

    platform::TweenHandle arrowTween;
    platform::TweenHandle trophyTween;
    platform::TweenHandle punchTween;
};
