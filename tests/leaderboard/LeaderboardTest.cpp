/*
 * Tests the leaderboard's ranking, row labels, highlighting, rank animations and saved list on a
 * board built entirely in code. Refreshes come either from direct calls to refreshScore or from
 * the board's own timer as the engine ticks. Each one lets the rivals grow, takes the player's
 * score from the ledger, and updates the order and the labels. Rival growth is not fixed here, so
 * the tests place scores far enough apart for the expected order to hold whatever the growth turns
 * out to be. The last two tests replace the list through RestoreState, and the final one also
 * sends it through JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "economy/UpgradeCalculate.h"
#include "leaderboard/Leaderboard.h"
#include "persistence/SaveRecordTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// The two colours must differ, because highlighted() recognises the player's row by exact equality
// with kPlayer.
constexpr glm::vec4 kDef{0, 0, 0, 1}, kPlayer{1, 0.5f, 0, 1};

// A leaderboard with every label, row, arrow and trophy of its scene data, and a ledger.
class Board {
public:
    // Everything the board refers to is assigned before the objects are woken. The arrows and the
    // trophy are switched off beforehand too, so any that is active later was shown by the board.
    explicit Board(const std::vector<std::pair<std::string, double>>& list) {
        Scene& scene = engine->activeScene();
        ledger = scene.createObject("Ledger").addComponent<UpgradeCalculate>();
        GameObject& object = scene.createObject("Board");
        board = object.addComponent<Leaderboard>();
        board->upgradeCalculate = ledger;
        for (const auto& [name, score] : list)
            board->highscoreEntries.push_back(std::make_shared<Leaderboard::HighscoreEntry>(Leaderboard::HighscoreEntry{BigValue(score), name}));
        auto label = [&] { return Ref<Label>(scene.createObject("Label").addComponent<Label>()); };
        for (int k = 0; k < Leaderboard::rows; ++k) {
            board->rankNumTxt[k] = label();
            board->nameTxt[k] = label();
            board->scoreTxt[k] = label();
            board->rankNumTxt_b[k] = label();
            board->nameTxt_b[k] = label();
            board->scoreTxt_b[k] = label();
        }
        for (int i = 0; i < 4; ++i) board->scoreUIBG.push_back(scene.createObject("Row").addComponent<Image>());
        board->defColor = kDef;
        board->playerColor = kPlayer;
        board->playerRankText = label();
        auto place = [&](const char* name, glm::vec3 at) {
            Transform& t = scene.createObject(name).transform();
            t.setPosition(at);
            return Ref<Transform>(&t);
        };
        board->scoreBoardButton = place("Button", {500, 800, 0});
        board->arrowUp = place("Up", {400, 790, 0});
        board->arrowDown = place("Down", {400, 790, 0});
        board->arrowDefPos = place("ArrowHome", {400, 790, 0});
        board->trophyT = place("Trophy", {0, 0, 0});
        board->trophyTargetT = place("TrophyTarget", {480, 800, 0});
        board->defPos = place("TrophyStart", {300, 780, 0});
        board->arrowUp->gameObject().setActive(false);
        board->arrowDown->gameObject().setActive(false);
        board->trophyT->gameObject().setActive(false);
        for (GameObject* o : scene.rootObjects()) engine->wake(*o);
    }

    // Rounds to a whole number of ticks instead of adding up floats, so long waits do not drift:
    // 0.35 s is 21 ticks and 27 s is 1620.
    void seconds(float s) {
        for (int n = static_cast<int>(s * 60.0f + 0.5f); n > 0; --n) engine->tick(1.0f / 60.0f);
    }
    std::vector<std::string> texts(const std::array<Ref<Label>, Leaderboard::rows>& labels) const {
        std::vector<std::string> out;
        for (const auto& l : labels) out.push_back(l->text());
        return out;
    }
    // Returns the index of the one highlighted row, -1 when there is none, and -2 when there are
    // several. Neither negative value equals an expected row, so both fail the comparison.
    int highlighted() const {
        int found = -1;
        for (std::size_t i = 0; i < board->scoreUIBG.size(); ++i)
            if (board->scoreUIBG[i]->color() == kPlayer) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : board->highscoreEntries) out.push_back(e->name);
        return out;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(7);
    UpgradeCalculate* ledger = nullptr;
    Leaderboard* board = nullptr;
};

// Eight entries with the player in `rank`: rivals far apart, so one refresh keeps their order.
std::vector<std::pair<std::string, double>> eightWithPlayerAt(int rank) {
    std::vector<std::pair<std::string, double>> list;
    // Place r is worth 1e30 / 1000^(r-1), and the player's place uses up its step as well. For
    // rank 2 that gives Rival 1 1e30, the player 0 and Rival 2 1e24, which leaves a gap for the
    // player's earnings to fall into.
    double score = 1e30;
    for (int r = 1, rival = 1; r <= 8; ++r, score /= 1e3)
        list.emplace_back(r == rank ? "YOU" : "Rival " + std::to_string(rival++), r == rank ? 0.0 : score);
    return list;
}

// `highlighted` is an index into the four row images, while `ranks` and `names` are the texts
// expected in the lower block of three rows.
struct WindowCase {
    const char* name;
    int rank;
    int highlighted;
    std::vector<std::string> ranks;
    std::vector<std::string> names;
};
class LeaderboardWindow : public ::testing::TestWithParam<WindowCase> {};
} // namespace

TEST_P(LeaderboardWindow, HighlightsThePlayersRowAndShowsTheRowsAroundIt) {
    const WindowCase& c = GetParam();
    Board b(eightWithPlayerAt(c.rank));
    // The player's earnings put it between its neighbours.
    b.ledger->totalCoinsEarned = BigValue(c.rank == 8 ? 0.0 : 1e30 / std::pow(1e3, c.rank - 1) * 1.5);
    // For rank 2 the player has earned 1.5e27, between Rival 1 at 1e30 and Rival 2 at 1e24. With
    // gaps this wide the growth of one refresh cannot change the order. Calling it directly avoids
    // waiting for the timer.
    b.board->refreshScore();
    EXPECT_EQ(b.board->currentRank, c.rank);
    EXPECT_EQ(b.highlighted(), c.highlighted);
    EXPECT_EQ(b.texts(b.board->rankNumTxt_b), c.ranks);
    EXPECT_EQ(b.texts(b.board->nameTxt_b), c.names);
    // The upper block stays on the first three places, wherever the player stands.
    EXPECT_EQ(b.texts(b.board->rankNumTxt), (std::vector<std::string>{"1", "2", "3"}));
}

// At rank 2 the player is in the upper block, so the lower one continues with places 4 to 6; place
// 4 is Rival 3 because the player takes up one place. Further down, the lower block centres on the
// player: 6, 7, 8 for rank 7. For rank 8 it reaches place 9, which has no entry and shows dashes.
INSTANTIATE_TEST_SUITE_P(
    Leaderboard, LeaderboardWindow,
    ::testing::Values(WindowCase{"Second", 2, 1, {"4", "5", "6"}, {"Rival 3", "Rival 4", "Rival 5"}},
                      WindowCase{"Seventh", 7, 3, {"6", "7", "8"}, {"Rival 6", "YOU", "Rival 7"}},
                      WindowCase{"LastOfEight", 8, 3, {"7", "8", "9"}, {"Rival 7", "YOU", "---"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeaderboardTest, TheLastRowPastTheEndShowsDashesForNameAndScore) {
    Board b(eightWithPlayerAt(8));
    b.board->refreshScore();
    EXPECT_EQ(b.board->scoreTxt_b[2]->text(), "---");
    // The middle row is the player's own place, so even the last one on the list must show a real
    // score.
    EXPECT_NE(b.board->scoreTxt_b[1]->text(), "---");
}

TEST(LeaderboardTest, TheFirstRefreshAtTwoSecondsPlaysTheRankDownCelebrationAndLaterOnesEveryThirty) {
    Board b(eightWithPlayerAt(1)); // even at the top: oldRank starts at 0
    b.ledger->totalCoinsEarned = BigValue(1e40);
    // Cleared so that the "#1" checked later can only have been written by the refresh.
    b.board->playerRankText->setText("");
    b.seconds(1.9f);
    EXPECT_EQ(b.board->currentRank, 0) << "no refresh before 2 s";
    // Brings the time to 2.1 s, just past the first refresh.
    b.seconds(0.2f);
    EXPECT_EQ(b.board->currentRank, 1);
    EXPECT_EQ(b.board->oldRank, 1);
    EXPECT_EQ(b.board->playerRankText->text(), "#1");
    // The rank goes from 0 to 1, and a larger number counts as a fall, so the down arrow plays
    // although the player is at the top.
    EXPECT_TRUE(b.board->arrowDown->gameObject().activeSelf());
    EXPECT_FALSE(b.board->arrowUp->gameObject().activeSelf());
    EXPECT_TRUE(b.board->trophyT->gameObject().activeSelf());
    b.seconds(0.35f); // the trophy has landed and the button is punched
    EXPECT_FALSE(b.board->trophyT->gameObject().activeSelf());
    EXPECT_TRUE(b.engine->tweens().isTweening(b.board->scoreBoardButton));
    b.seconds(1.5f); // the arrow's five bobs are over: it is home and hidden
    EXPECT_FALSE(b.board->arrowDown->gameObject().activeSelf());
    EXPECT_EQ(b.board->arrowDown->position(), b.board->arrowDefPos->position());

    // The rivals grow on every refresh; one that starts at 0 never does.
    const BigValue second = b.board->highscoreEntries[1]->score;
    // The next refresh is due at 2 + 30 = 32 s. This stops at about 30.95 s, so the rival's score
    // must not have moved, and the further 1.5 s then cross the mark.
    b.seconds(27.0f); // 31 s after start
    EXPECT_EQ(b.board->highscoreEntries[1]->score, second);
    b.seconds(1.5f);
    EXPECT_GT(b.board->highscoreEntries[1]->score, second);
}

TEST(LeaderboardTest, ARefreshThatKeepsTheRankTouchesNeitherTheTextNorTheAnimations) {
    Board b(eightWithPlayerAt(5));
    // 1.5e18 lies between Rival 4 at 1e21 and Rival 5 at 1e15, which makes the player fifth.
    b.ledger->totalCoinsEarned = BigValue(1e30 / 1e12 * 1.5);
    b.board->refreshScore();
    // The wait also spans the timed refresh at 2 s, which finds the same rank and starts nothing
    // new.
    b.seconds(3.0f); // every animation of the first refresh is over
    // A marker text: any write by the next refresh, even of the same rank, would replace it.
    b.board->playerRankText->setText("untouched");
    b.board->refreshScore();
    EXPECT_EQ(b.board->currentRank, 5);
    EXPECT_EQ(b.board->playerRankText->text(), "untouched");
    EXPECT_FALSE(b.board->arrowUp->gameObject().activeSelf());
    EXPECT_FALSE(b.board->arrowDown->gameObject().activeSelf());
    EXPECT_FALSE(b.board->trophyT->gameObject().activeSelf());

    // Earning past three rivals plays the rank-up arrow.
    b.ledger->totalCoinsEarned = BigValue(1e28); // rival 2 has at most doubled three times from 1e27
    b.board->refreshScore();
    EXPECT_EQ(b.board->currentRank, 2);
    EXPECT_EQ(b.board->playerRankText->text(), "#2");
    // From 5 to 2 the number gets smaller, which counts as a rise.
    EXPECT_TRUE(b.board->arrowUp->gameObject().activeSelf());
}

TEST(LeaderboardTest, RivalsAtZeroStayThereAndEqualScoresKeepTheirOrder) {
    Board b({{"Zero A", 0}, {"Ten", 10}, {"Zero B", 0}, {"YOU", 0}, {"Zero C", 0}});
    // Repeated on purpose: a score of 0 must survive every round of growth, and a sort that
    // reorders equal scores would have several chances to show it.
    for (int i = 0; i < 5; ++i) b.board->refreshScore();
    EXPECT_EQ(b.names(), (std::vector<std::string>{"Ten", "Zero A", "Zero B", "YOU", "Zero C"}));
    for (const auto& e : b.board->highscoreEntries)
        if (e->name != "Ten") {
            EXPECT_EQ(e->score, BigValue(0)) << e->name;
        }
    // The player has earned nothing and ties with the other zeros, so its rank follows from its
    // place in the list: after Ten, Zero A and Zero B.
    EXPECT_EQ(b.board->currentRank, 4);
}

TEST(LeaderboardTest, AListWithoutThePlayerGetsOneAndOneWithSeveralKeepsTheFirst) {
    Board b({{"A", 100}, {"B", 50}, {"C", 10}});
    b.ledger->totalCoinsEarned = BigValue(70);
    // Builds a saved record by hand and restores it, replacing the board's list. A failed ASSERT
    // leaves only this lambda, not the test.
    auto restore = [&](const std::vector<std::pair<std::string, double>>& list) {
        Leaderboard::SaveData data;
        for (const auto& [name, score] : list)
            data.highscoreEntries_s.push_back(std::make_shared<Leaderboard::HighscoreEntry>(Leaderboard::HighscoreEntry{BigValue(score), name}));
        ASSERT_TRUE(b.board->RestoreState(data));
    };
    restore({{"A", 100}, {"B", 50}});
    // The missing player is appended at the end even though 70 is more than B's 50, because
    // restoring does not sort; the order is settled by the next refresh.
    EXPECT_EQ(b.names(), (std::vector<std::string>{"A", "B", "YOU"}));
    EXPECT_EQ(b.board->highscoreEntries[2]->score, BigValue(70)) << "the player's score is its earnings";

    restore({{"YOU", 5}, {"A", 100}, {"YOU", 900}, {"B", 10}, {"YOU", 1}});
    // The first "YOU" keeps its place and the later ones are dropped, while the other entries stay
    // in order.
    EXPECT_EQ(b.names(), (std::vector<std::string>{"YOU", "A", "B"}));
    b.board->refreshScore();
    // None of the saved player scores 5, 900 and 1 counts. The ledger's 70 puts the player below A
    // at 100 or more and above B, which started from 10.
    EXPECT_EQ(b.board->currentRank, 2);
    // With fewer than three entries the top rows show dashes past the end.
    restore({});
    b.board->refreshScore();
    // An empty record still leaves the player on the board, so the list has one entry and the
    // other two rows have nothing to show.
    EXPECT_EQ(b.texts(b.board->nameTxt), (std::vector<std::string>{"YOU", "---", "---"}));
}

TEST(LeaderboardTest, TheSaveRecordHoldsTheListItselfAndDecodesOnlyWhatPassesItsChecks) {
    Board b({{"A", 100}, {"YOU", 0}, {"B", 50}});
    auto record = b.board->CaptureState();
    auto* data = dynamic_cast<Leaderboard::SaveData*>(record.get());
    ASSERT_NE(data, nullptr);
    // Compares shared pointers, so it tests identity and not equal contents. A change made to an
    // entry through the board is therefore visible in the captured record too.
    EXPECT_EQ(data->highscoreEntries_s[0], b.board->highscoreEntries[0]) << "the same entries, not copies";

    // The trip through JSON produces a separate record, so restoring it shows that names, order
    // and scores survive being written out and read again.
    SaveRecordTypes::Decoded good = SaveRecordTypes::decode(record->toJson());
    ASSERT_EQ(good.status, SaveRecordTypes::Status::Decoded) << good.problem;
    ASSERT_TRUE(b.board->RestoreState(*good.record));
    EXPECT_EQ(b.names(), (std::vector<std::string>{"A", "YOU", "B"}));
    EXPECT_EQ(b.board->highscoreEntries[0]->score, BigValue(100));

    struct Bad {
        const char* what;
        nlohmann::json entries;
        const char* problem;
    };
    // Entries and bytes are counted from 0, so in "A\nB" the newline is byte 1. 0xC3 opens a
    // two-byte UTF-8 sequence, and with nothing after it the fault is reported at its own
    // position. Name length is measured in bytes: 65 is one over the limit of 64.
    const Bad bad[] = {
        {"not a list", 5, "highscoreEntries_s: not an array"},
        {"no name", nlohmann::json::array({{{"score", {{"mantissa", 1}, {"exponent", 0}}}}}), "highscoreEntries_s: entry 0: name: missing"},
        {"a control character", nlohmann::json::array({{{"name", "A\nB"}, {"score", {{"mantissa", 1}, {"exponent", 0}}}}}),
         "highscoreEntries_s: entry 0: name: byte 1 is a control character or not UTF-8"},
        {"broken UTF-8", nlohmann::json::array({{{"name", std::string("A\xc3")}, {"score", {{"mantissa", 1}, {"exponent", 0}}}}}),
         "highscoreEntries_s: entry 0: name: byte 1 is a control character or not UTF-8"},
        {"a long name", nlohmann::json::array({{{"name", std::string(65, 'x')}, {"score", {{"mantissa", 1}, {"exponent", 0}}}}}),
         "highscoreEntries_s: entry 0: name: 65 bytes, more than 64"},
        {"a negative score", nlohmann::json::array({{{"name", "A"}, {"score", {{"mantissa", -1}, {"exponent", 0}}}}}),
         "highscoreEntries_s: entry 0: score: negative"},
    };
    for (const Bad& c : bad) {
        // Starts from a good record and swaps only the list, so the refusal can come from nothing
        // but the entries.
        nlohmann::json json = record->toJson();
        json["highscoreEntries_s"] = c.entries;
        SaveRecordTypes::Decoded d = SaveRecordTypes::decode(json);
        EXPECT_EQ(d.status, SaveRecordTypes::Status::Bad) << c.what;
        EXPECT_EQ(d.problem, c.problem) << c.what;
    }
    nlohmann::json many = record->toJson();
    many["highscoreEntries_s"] = nlohmann::json::array();
    // Every entry is a copy of one that decodes, so the number of them is the only reason left for
    // refusing the record. A list this long is rejected as a whole and not shortened.
    for (int i = 0; i < 1001; ++i) many["highscoreEntries_s"].push_back(record->toJson()["highscoreEntries_s"][0]);
    EXPECT_EQ(SaveRecordTypes::decode(many).status, SaveRecordTypes::Status::Bad);
}
