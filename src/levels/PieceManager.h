#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "playfield/IPieceTracker.h"

class GamePlayManager;
class LevelComplete;
namespace platform {
class Transform;
}

// The level's progress through its figure: every piece registers when it starts and reports its
// death; once play has started the share of dead pieces fills the progress bar and text, and at
// 98 % the level counts as cleared and its completion sequence starts, once.
class PieceManager : public platform::Component, public IPieceTracker, public platform::Dumpable {
public:
    static platform::Ref<PieceManager> Instance;
    static constexpr const char* perC = "%";
    static constexpr float clearedAt = 0.98f;

    std::int32_t TotalPieces = 0;
    std::int32_t currentPieceProgress = 0;
    // In no particular order: a piece that goes takes the last one's place.
    std::vector<platform::Ref<platform::Transform>> piecesList;
    // Scene data; when it is not set, the LevelComplete found below this manager's object.
    platform::Ref<LevelComplete> levelComplete;
    platform::Ref<GamePlayManager> gamePlayManager;
    float progress = 0.0f;

    void addToList(platform::Transform& piece) override;
    // Counts a listed piece once; anything else changes nothing.
    void removePiece(platform::Transform& piece) override;
    // Destroys every listed piece's object, leaving the list and the counters as they are.
    void removeAllPieces();
    void calculateProgress();

    // "97%": the whole percent of `share`, truncated.
    static std::string progressText(float share);

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void showProgress(float share, const std::string& text) const;
    // Whether piecesList[at] is `piece`.
    bool holds(std::size_t at, platform::Handle piece) const;
    // Where each listed piece sits in piecesList, by its handle's slot: a death costs the same
    // however many pieces stand.
    std::unordered_map<std::uint32_t, std::size_t> listed_;
};
