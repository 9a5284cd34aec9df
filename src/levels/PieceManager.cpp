#include "levels/PieceManager.h"

#include <algorithm>

#include "levels/GamePlayManager.h"
#include "levels/LevelComplete.h"
#include "platform/core/GameObject.h"
#include "platform/core/Published.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

Ref<PieceManager> PieceManager::Instance;

void PieceManager::awake() {
    if (claimInstance(Instance)) Published<IPieceTracker>::publish(*this);
}

void PieceManager::start() {
    // Unless the scene data names one, the completion sequence is the one built into this level.
    if (!levelComplete) levelComplete = gameObject().getComponentInChildren<LevelComplete>(true);
    gamePlayManager = GamePlayManager::Instance;
    progress = 0.0f;
    showProgress(0.0f, progressText(0.0f));
}

void PieceManager::update() {
    if (gamePlayManager && gamePlayManager->hasGameStarted && progress < 1.0f) calculateProgress();
}

void PieceManager::addToList(Transform& piece) {
    // An entry of the same handle slot names this piece (listed twice: the first stays) or one
    // that went unreported, whose slot this piece now has: that one's entry is taken over.
    auto [slot, fresh] = listed_.try_emplace(piece.handle().index, piecesList.size());
    if (!fresh && !holds(slot->second, piece.handle())) slot->second = piecesList.size();
    piecesList.emplace_back(&piece);
    ++TotalPieces;
}

bool PieceManager::holds(std::size_t at, Handle piece) const { return at < piecesList.size() && piecesList[at].handle() == piece; }

void PieceManager::removePiece(Transform& piece) {
    const Handle handle = piece.handle();
    std::size_t at = piecesList.size();
    if (auto slot = listed_.find(handle.index); slot != listed_.end() && holds(slot->second, handle)) {
        at = slot->second;
        listed_.erase(slot);
    } else {
        // Listed twice, or never: the slow way.
        auto it = std::find_if(piecesList.begin(), piecesList.end(), [&](const Ref<Transform>& p) { return p.handle() == handle; });
        at = static_cast<std::size_t>(it - piecesList.begin());
    }
    if (at == piecesList.size()) return;
    if (at + 1 != piecesList.size()) {
        piecesList[at] = piecesList.back();
        if (auto moved = listed_.find(piecesList[at].handle().index); moved != listed_.end() && moved->second == piecesList.size() - 1)
            moved->second = at;
    }
    piecesList.pop_back();
    ++currentPieceProgress;
}

void PieceManager::removeAllPieces() {
    for (const Ref<Transform>& piece : piecesList)
        if (piece) Object::destroy(&piece->gameObject());
}

void PieceManager::calculateProgress() {
    // With no pieces the share is 0/0: counted as nothing done, never as cleared.
    progress = TotalPieces > 0 ? static_cast<float>(currentPieceProgress) / static_cast<float>(TotalPieces) : 0.0f;
    showProgress(progress, progressText(progress));
    if (progress < clearedAt) return;
    progress = 1.0f;
    if (levelComplete) levelComplete->doConfettiAnim();
}

// Truncated in single precision, as the share itself is: 49 of 50 reads 98%.
std::string PieceManager::progressText(float share) { return std::to_string(static_cast<int>(share * 100.0f)) + perC; }

void PieceManager::showProgress(float share, const std::string& text) const {
    if (!gamePlayManager) return;
    if (gamePlayManager->levelProgressBar) gamePlayManager->levelProgressBar->setFillAmount(share);
    if (gamePlayManager->levelProgressText) gamePlayManager->levelProgressText->setText(text);
}

void PieceManager::dumpGlobal(nlohmann::json& root) const {
    root["PieceManager"] = {{"TotalPieces", TotalPieces},
                            {"currentPieceProgress", currentPieceProgress},
                            {"piecesLeft", piecesList.size()},
                            {"progress", progress}};
}
