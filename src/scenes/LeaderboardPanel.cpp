/*
 * Builds the leaderboard's interface and fills in the Leaderboard component that works it. The
 * component goes on the managers object and receives the ledger, the starting entries, the row
 * colours and references to the labels, arrows and trophy. The button is made first, then the
 * panel, whose last step makes that button open it. The panel has two groups of rows, the top
 * places and a window further down the list, and texts are left empty here for the component to
 * write.
 */
#include "scenes/LeaderboardPanel.h"

#include <memory>
#include <string>
#include <utility>

#include "economy/UpgradeCalculate.h"
#include "leaderboard/Leaderboard.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/UiFactory.h"
#include "scenes/UiPalette.h"
#include "services/TextColor.h"

using namespace platform;
using Box = UiFactory::Box;

namespace {
constexpr auto corner = UiFactory::corner;
constexpr glm::vec4 kRowColor{0, 0, 0, 0.28f};
constexpr glm::vec4 kPlayerColor{0.95f, 0.62f, 0.12f, 0.95f};
// One colour for each top row, indexed by the same `k` as the rows, so the entries stay in place
// order.
constexpr glm::vec4 kMedals[Leaderboard::rows] = {{1.0f, 0.82f, 0.25f, 1}, {0.80f, 0.84f, 0.90f, 1}, {0.86f, 0.55f, 0.32f, 1}};

// The starting list: rivals with names of the game's own and the player at 0. A few rivals at 0
// never grow and are passed with the first coin; the small ones grow more slowly than a player
// who keeps playing, so the first minutes climb the middle of the list, while the top runs away.
const std::pair<const char*, double> kRivals[] = {
    {"Pixel Pam", 2.4e6},      {"Bounce Baron", 9.0e5},   {"Nora Nudge", 3.1e5},   {"Crumb Lord", 1.2e5},
    {"Tilly Tap", 4.2e4},      {"Rico Rebound", 1.6e4},   {"Gus Glaze", 6.5e3},    {"Juno Jolt", 2.4e3},
    {"Mo Marble", 900},        {"Fizz Fennel", 420},      {"Dot Dabble", 200},     {"Winnie Wobble", 95},
    {"Kip Kettle", 45},        {"Lola Loop", 22},         {"Benny Brick", 10},     {"Suki Spark", 5},
    {"Otto Orbit", 2},         {"Hazel Hop", 1},          {"YOU", 0},              {"Pip Puddle", 0},
    {"Quentin Quirk", 0},      {"Zara Zigzag", 0},        {"Milo Mumble", 0},      {"Ivy Inkwell", 0},
    {"Tobi Tumble", 0},
};

// Makes fresh entries on each call, in the table's order. The table runs from the highest score to
// the lowest and puts the player 19th of 25, ahead of six others at 0; keep that order when adding
// names.
Leaderboard::Entries startingList() {
    Leaderboard::Entries list;
    for (const auto& [name, score] : kRivals)
        list.push_back(std::make_shared<Leaderboard::HighscoreEntry>(Leaderboard::HighscoreEntry{BigValue(score), name}));
    return list;
}

// References to the board's own fields, so that `row` can store the labels it makes straight into
// the board. The same function thus serves both groups of rows.
struct RowLabels {
    Ref<Label>& rank;
    Ref<Label>& name;
    Ref<Label>& score;
};

Image& row(Transform& panel, const std::string& name, float y, const RowLabels& labels) {
    // The row stretches across the panel, so its width of -80 is relative: it leaves 40 units free
    // on each side.
    Image& background = UiFactory::image(panel, name, Box{{0, y}, {1, y}, {-80, 124}, {0, 0}, {0.5f, 0.5f}}, "panel", kRowColor);
    Transform& t = background.transform();
    Label& rank = UiFactory::label(t, "Rank", Box{{0, 0.5f}, {0, 0.5f}, {110, 90}, {20, 0}, {0, 0.5f}}, "", 54);
    rank.bold = true;
    Label& who = UiFactory::label(t, "Name", Box{{0, 0.5f}, {0, 0.5f}, {440, 90}, {150, 0}, {0, 0.5f}}, "", 48);
    who.alignment = TextAlign::Left;
    Label& score = UiFactory::label(t, "Score", Box{{1, 0.5f}, {1, 0.5f}, {300, 90}, {-30, 0}, {1, 0.5f}}, "", 50);
    score.alignment = TextAlign::Right;
    score.bold = true;
    labels.rank = &rank;
    labels.name = &who;
    labels.score = &score;
    return background;
}

void buildPanel(Transform& root, Leaderboard& board) {
    Transform& panel = UiFactory::modal(root, "LeaderboardPanel", "LEADERBOARD", {960, 1340});
    // Row centres as fractions of the panel's height. A step of 0.105 on 1340 units is about 141,
    // which leaves roughly 17 between rows 124 high. The dots below sit at 0.495, halfway between
    // 0.59 and 0.40. Each array has three entries, so change them together with
    // `Leaderboard::rows`.
    const float top[] = {0.80f, 0.695f, 0.59f}, window[] = {0.40f, 0.295f, 0.19f};
    for (int k = 0; k < Leaderboard::rows; ++k) {
        Image& background = row(panel, "TopRow" + std::to_string(k + 1), top[k], {board.rankNumTxt[k], board.nameTxt[k], board.scoreTxt[k]});
        // The order of this list matters: the top rows take the first places, and the window row
        // joins after them.
        board.scoreUIBG.push_back(&background);
        // The medal colours of the first three places.
        board.rankNumTxt[k]->gameObject().addComponent<TextColor>()->txtColor = kMedals[k];
    }
    UiFactory::label(panel, "Gap", UiFactory::at({0.5f, 0.495f}, {300, 60}), "• • •", 48, UiPalette::faint);
    for (int k = 0; k < Leaderboard::rows; ++k) {
        Image& background = row(panel, "WindowRow" + std::to_string(k + 1), window[k], {board.rankNumTxt_b[k], board.nameTxt_b[k], board.scoreTxt_b[k]});
        // Of the window rows, only the middle one is added. With three top rows before it, it has
        // index 3.
        if (k == 1) board.scoreUIBG.push_back(&background); // the player's row when outside the top three
    }
    UiFactory::label(panel, "Note", UiFactory::at({0.5f, 0.075f}, {860, 60}), "Lifetime earnings. Keep breaking to climb!", 38,
                     UiPalette::faint);
    // UiFactory::modal returns the inner panel, and it is the parent object that gets switched on,
    // bringing the panel with it.
    GameObject* panelObject = &panel.parent()->gameObject();
    board.scoreBoardButton->gameObject().getComponent<Button>()->onClick().add(&board, [panelObject] { panelObject->setActive(true); });
}

// The button with the trophy and the rank, and beside it the arrows and the trophy that jumps in.
void buildButton(Transform& root, Leaderboard& board) {
    // The other positions are worked out from this one, so moving the button moves the whole
    // group. The arrows land at x -30 - 215 = -245 and y -390 - 25 = -415, the jumping trophy at
    // -330 and -405.
    const glm::vec2 at{-30, -390};
    Button& open = UiFactory::button(root, "LeaderboardButton", corner({1, 1}, {200, 120}, at), "", UiPalette::gold);
    Transform& t = open.transform();
    Image& icon = UiFactory::icon(t, "Trophy", Box{{0, 0.5f}, {0, 0.5f}, {84, 84}, {14, 4}, {0, 0.5f}}, "trophy");
    Label& rank = UiFactory::label(t, "Rank", Box{{1, 0.5f}, {1, 0.5f}, {110, 80}, {-12, 4}, {1, 0.5f}}, Leaderboard::hashS, 50);
    rank.bold = true;
    rank.shadowColor = {0, 0, 0, 0.35f};
    board.playerRankText = &rank;
    board.scoreBoardButton = &t;
    board.trophyTargetT = &icon.transform();

    const Box beside = corner({1, 1}, {70, 70}, {at.x - 215, at.y - 25});
    // A bare node with the same box as both arrows, marking their resting place even while an
    // arrow is elsewhere. TrophyStart does the same for the jumping trophy, so change each pair of
    // boxes together.
    board.arrowDefPos = &UiFactory::node(root, "ArrowHome", beside).transform();
    Image& up = UiFactory::icon(root, "ArrowUp", beside, "arrow_up", UiPalette::green);
    Image& down = UiFactory::icon(root, "ArrowDown", beside, "arrow_down", UiPalette::red);
    board.arrowUp = &up.transform();
    board.arrowDown = &down.transform();
    board.defPos = &UiFactory::node(root, "TrophyStart", corner({1, 1}, {90, 90}, {at.x - 300, at.y - 15})).transform();
    Image& trophy = UiFactory::icon(root, "JumpingTrophy", corner({1, 1}, {90, 90}, {at.x - 300, at.y - 15}), "trophy");
    board.trophyT = &trophy.transform();
    // These three start hidden, while the trophy icon on the button itself stays visible.
    for (Image* image : {&up, &down, &trophy}) image->gameObject().setActive(false);
}
} // namespace

Leaderboard& LeaderboardPanel::build(Transform& canvasRoot, GameObject& managers, UpgradeCalculate& ledger) {
    auto& board = *managers.addComponent<Leaderboard>();
    board.upgradeCalculate = &ledger;
    board.highscoreEntries = startingList();
    board.defColor = kRowColor;
    board.playerColor = kPlayerColor;
    // Has to run before buildPanel, which reaches the button through `board.scoreBoardButton` and
    // would find it unset.
    buildButton(canvasRoot, board);
    buildPanel(canvasRoot, board);
    return board;
}
