/*
 * Adds a script command that calls doDead() on the pieces of the running level; wrong arguments or
 * a missing PieceManager give false and an error text.
 */
#include "levels/FigureCommands.h"

#include "levels/PieceManager.h"
#include "platform/app/Host.h"
#include "platform/core/GameObject.h"
#include "playfield/BreakablePiece.h"

using namespace platform;

void FigureCommands::addTo(Host& host) { host.addCommand("clear-figure", &FigureCommands::clearFigure); }

bool FigureCommands::clearFigure(const std::vector<std::string>& args, std::string& error) {
    if (!args.empty()) {
        error = "usage: clear-figure";
        return false;
    }
    PieceManager* pieces = PieceManager::Instance.get();
    if (pieces == nullptr) {
        error = "no level figure (PieceManager) in the running scene";
        return false;
    }
    // Each death takes its piece off the list.
    const std::vector<Ref<Transform>> standing = pieces->piecesList;
    // Walks the copy, because removing entries from piecesList during the loop would invalidate
    // its iterators.
    for (const Ref<Transform>& piece : standing)
        if (piece)
            if (auto* breakable = piece->getComponent<BreakablePiece>()) breakable->doDead();
    // Also true when no piece was left to break.
    return true;
}
