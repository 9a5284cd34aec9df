#pragma once

namespace platform {
class GameObject;
class Transform;
} // namespace platform
class Leaderboard;
class UpgradeCalculate;

// Scene data of the leaderboard: its button under the boosts (trophy and the player's rank), the
// arrows and the jumping trophy beside it, the panel the button opens (the top three rows and the
// three rows around the player), and the Leaderboard itself with the starting list of rivals, on
// the saved managers' object so that it refreshes while the panel is closed.
class LeaderboardPanel {
public:
    static Leaderboard& build(platform::Transform& canvasRoot, platform::GameObject& managers, UpgradeCalculate& ledger);
};
