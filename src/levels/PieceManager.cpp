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
    piecesList.emplace_back(&piece);
    ++TotalPieces;
}

void PieceManager::removePiece(Transform& piece) {
    auto it = std::find_if(piecesList.begin(), piecesList.end(), [&](const Ref<Transform>& p) { return p.get() == &piece; });
    if (it == piecesList.end()) return;
    piecesList.erase(it);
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
