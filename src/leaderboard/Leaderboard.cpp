/*
 * Runs a simulated high-score table in which the rivals' scores grow at random and the player's
 * follows the total coins earned. A repeating refresh updates the scores, sorts the list, fills
 * the top rows and then derives the player's rank, highlight and lower window from the sorted
 * position. A changed rank also starts the arrow and trophy animations. The code relies on a list
 * without null entries and with exactly one player entry, which keepOnePlayerEntry restores at
 * start and after each load. Only the entries are saved; ranks are worked out again.
 */
#include "leaderboard/Leaderboard.h"

#include <algorithm>
#include <utility>

#include "economy/ExtensionMethods.h"
#include "economy/UpgradeCalculate.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->setText(text);
}
} // namespace

void Leaderboard::start() {
    // Has to run before the first refresh, because addToScore dereferences every entry and finds
    // the player by name.
    keepOnePlayerEntry();
    invokeRepeating(refreshScoreS, [this] { refreshScore(); }, firstRefresh, refreshRate);
}

void Leaderboard::refreshScore() {
    addToScore();
    // Sorting comes between scoring and display, since everything shown below takes an entry's
    // position as its rank.
    sortHighscoreList();
    for (int k = 0; k < rows; ++k) {
        setText(rankNumTxt[k], std::to_string(k + 1));
        fillRow(nameTxt, scoreTxt, k, static_cast<std::size_t>(k));
    }
    updatePlayerUI();
}

void Leaderboard::addToScore() {
    for (const auto& entry : highscoreEntries) {
        if (entry->name != playerName) {
            // The random share is 0.1 to 1.0 of the present score, so a rival with 100 moves to
            // between 110 and 200. Growth compounds with each refresh, and a score of zero stays
            // zero.
            entry->score = entry->score + entry->score * BigValue(Random::range(0.1f, 1.0f));
            continue;
        }
        // The player's score is replaced, not increased, so it mirrors the coin total and is zero
        // without an upgrade calculator.
        entry->score = upgradeCalculate ? upgradeCalculate->totalCoinsEarned : BigValue();
        playerHighscoreEntry = entry;
    }
}

void Leaderboard::sortHighscoreList() {
    // An exchange sort on strictly greater scores: entries with equal scores never trade places.
    const std::size_t n = highscoreEntries.size();
    // After pass i, slot i holds the highest of the scores left: 5, 9, 7 becomes 9, 5, 7 and then
    // 9, 7, 5.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (highscoreEntries[j]->score > highscoreEntries[i]->score) std::swap(highscoreEntries[i], highscoreEntries[j]);
}

void Leaderboard::updatePlayerUI() {
    // The search compares pointers, not names, so it follows the very entry addToScore picked,
    // wherever the sort has moved it.
    auto it = std::find(highscoreEntries.begin(), highscoreEntries.end(), playerHighscoreEntry);
    if (it == highscoreEntries.end()) return; // no refresh has found the player's entry yet
    const auto index = static_cast<std::size_t>(it - highscoreEntries.begin());
    const auto rank = static_cast<std::int32_t>(index + 1);
    if (rank != currentRank) {
        currentRank = rank;
        // A larger number is a worse rank: going from 5 to 3 plays the up animation, from 3 to 5
        // the down one. oldRank is updated only after this comparison.
        if (oldRank < rank)
            rankDownAnim();
        else
            rankUpAnim();
        setText(playerRankText, hashS + std::to_string(rank));
        oldRank = rank;
    }
    paintRows(index);
    fillLowerWindow(index);
}

void Leaderboard::paintRows(std::size_t index) {
    for (const Ref<Image>& background : scoreUIBG)
        if (background) background->setColor(defColor);
    // A player within the top rows lights that row; any lower rank lights the single background
    // after them. With three rows, index 1 lights background 1 and index 7 lights background 3.
    const std::size_t row = index < rows ? index : rows;
    if (row < scoreUIBG.size() && scoreUIBG[row]) scoreUIBG[row]->setColor(playerColor);
}

void Leaderboard::fillLowerWindow(std::size_t index) {
    // Outside the top three: the rival above, the player and the rival below; inside it: ranks 4 to 6.
    const std::size_t first = index >= rows ? index - 1 : rows;
    for (int k = 0; k < rows; ++k) {
        const std::size_t position = first + static_cast<std::size_t>(k);
        setText(rankNumTxt_b[k], std::to_string(position + 1));
        fillRow(nameTxt_b, scoreTxt_b, k, position);
    }
}

void Leaderboard::fillRow(const std::array<Ref<Label>, rows>& names, const std::array<Ref<Label>, rows>& scores, int row,
                          std::size_t position) const {
    // Positions past the end of the list show dashes. If the player is last of ten, the third
    // window row still gets rank number 11, but no name or score.
    const bool present = position < highscoreEntries.size();
    setText(names[row], present ? highscoreEntries[position]->name : blankDash);
    setText(scores[row], present ? ExtensionMethods::ScoreShow(highscoreEntries[position]->score) : blankDash);
}

void Leaderboard::rankUpAnim() {
    trophyJump();
    bobArrow(arrowUp, 25.0f, arrowTween);
}

void Leaderboard::rankDownAnim() {
    trophyJump();
    bobArrow(arrowDown, -25.0f, arrowTween);
}

void Leaderboard::bobArrow(const Ref<Transform>& arrow, float rise, TweenHandle& running) {
    // The running bob is ended before the arrow is shown, because its completion handler hides the
    // arrow and moves it home. Both directions share one handle, so an up bob also ends a down
    // bob.
    running.kill(true);
    if (!arrow) return;
    arrow->gameObject().setActive(true);
    Ref<Transform> home = arrowDefPos;
    running = Engine::current()
                  ->tweens()
                  .moveY(*arrow, arrow->position().y + rise, 0.3f)
                  .setLoops(5, LoopType::Yoyo)
                  .onComplete([arrow, home] {
                      if (!arrow) return;
                      arrow->gameObject().setActive(false);
                      if (home) arrow->setPosition(home->position());
                  });
}

void Leaderboard::trophyJump() {
    // The earlier jump must end before the trophy is placed and shown, as its completion handler
    // hides it.
    trophyTween.kill(true);
    if (!trophyT || !trophyTargetT) return;
    if (defPos) trophyT->setPosition(defPos->position());
    trophyT->gameObject().setActive(true);
    Ref<Transform> trophy = trophyT;
    // The callback holds references and tests them, since the trophy or this component may be
    // destroyed before the jump ends. The button is punched from here so that it reacts as the
    // trophy lands.
    Ref<Leaderboard> self(this);
    trophyTween = Engine::current()
                      ->tweens()
                      .jump(*trophyT, trophyTargetT->position(), 5.0f, 1, 0.3f)
                      .onComplete([trophy, self] {
                          if (trophy) trophy->gameObject().setActive(false);
                          if (self) self->punchButton();
                      });
}

void Leaderboard::punchButton() {
    punchTween.kill(true); // back to its resting scale first
    if (scoreBoardButton) punchTween = Engine::current()->tweens().punchScale(*scoreBoardButton, glm::vec3(0.2f), 0.5f, 2, 1.0f);
}

void Leaderboard::keepOnePlayerEntry() {
    auto isPlayer = [](const std::shared_ptr<HighscoreEntry>& e) { return e && e->name == playerName; };
    // Null entries go first, as the scoring, sorting and saving code dereferences entries without
    // a test.
    std::erase(highscoreEntries, nullptr);
    auto first = std::find_if(highscoreEntries.begin(), highscoreEntries.end(), isPlayer);
    if (first == highscoreEntries.end()) {
        auto entry = std::make_shared<HighscoreEntry>();
        entry->name = playerName;
        if (upgradeCalculate) entry->score = upgradeCalculate->totalCoinsEarned;
        highscoreEntries.push_back(entry);
        Log::warning("leaderboard: the list had no entry named ", playerName, "; one was added");
        return;
    }
    // Counted before the erase, because the warning needs the number afterwards. With three player
    // entries extra is 2, the message reports 3 and the first one stays.
    const auto extra = std::count_if(first + 1, highscoreEntries.end(), isPlayer);
    if (extra == 0) return;
    highscoreEntries.erase(std::remove_if(first + 1, highscoreEntries.end(), isPlayer), highscoreEntries.end());
    Log::warning("leaderboard: the list had ", extra + 1, " entries named ", playerName, "; only the first is kept");
}

std::unique_ptr<SaveRecord> Leaderboard::CaptureState() const {
    auto data = std::make_unique<SaveData>();
    data->highscoreEntries_s = highscoreEntries;
    return data;
}

bool Leaderboard::RestoreState(const SaveRecord& state) {
    const auto* data = dynamic_cast<const SaveData*>(&state);
    if (data == nullptr) return false;
    highscoreEntries = data->highscoreEntries_s;
    // The old pointer refers to an entry of the replaced list; the next refresh sets it again from
    // the loaded one.
    playerHighscoreEntry = nullptr;
    keepOnePlayerEntry();
    return true;
}

void Leaderboard::dumpGlobal(nlohmann::json& root) const {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& e : highscoreEntries) {
        nlohmann::json score = RecordWriter::amountJson(e->score);
        score["text"] = ExtensionMethods::ScoreShow(e->score);
        entries.push_back({{"name", e->name}, {"score", score}});
    }
    auto texts = [](const std::array<Ref<Label>, rows>& labels) {
        nlohmann::json out = nlohmann::json::array();
        for (const Ref<Label>& l : labels) out.push_back(l ? l->text() : "");
        return out;
    };
    // Read back from the colours on screen, not from the rank, so the dump reports what is
    // displayed; -1 means no row has the player's colour.
    int highlighted = -1;
    for (std::size_t i = 0; i < scoreUIBG.size(); ++i)
        if (scoreUIBG[i] && scoreUIBG[i]->color() == playerColor) highlighted = static_cast<int>(i);
    root["Leaderboard"] = {{"highscoreEntries", entries},
                           {"currentRank", currentRank},
                           {"oldRank", oldRank},
                           {"playerRankText", playerRankText ? playerRankText->text() : ""},
                           {"highlightedRow", highlighted},
                           {"top", {{"rank", texts(rankNumTxt)}, {"name", texts(nameTxt)}, {"score", texts(scoreTxt)}}},
                           {"window", {{"rank", texts(rankNumTxt_b)}, {"name", texts(nameTxt_b)}, {"score", texts(scoreTxt_b)}}}};
}

void Leaderboard::SaveData::encode(RecordWriter& out) const {
    out.records("highscoreEntries_s", highscoreEntries_s.size(), [&](std::size_t i, RecordWriter& entry) {
        entry.text("name", highscoreEntries_s[i]->name);
        entry.amount("score", highscoreEntries_s[i]->score);
    });
}

std::unique_ptr<SaveRecord> Leaderboard::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    // Field names must match those written by encode. The entry count and name length are capped
    // while reading, and every entry added here is non-null.
    in.records("highscoreEntries_s", maxEntries, [&](RecordReader& entry) {
        auto e = std::make_shared<HighscoreEntry>();
        e->name = entry.text("name", maxNameBytes);
        e->score = entry.amount<BigValue>("score");
        data->highscoreEntries_s.push_back(std::move(e));
    });
    return data;
}
