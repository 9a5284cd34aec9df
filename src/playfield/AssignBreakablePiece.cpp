/*
 * Gives every active object below this one the piece layer and a BreakablePiece, listing parents
 * before their children.
 */
#include "playfield/AssignBreakablePiece.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "playfield/BreakablePiece.h"

using namespace platform;

void AssignBreakablePiece::AssignBreakables() {
    allObjs.clear();
    // Gathered first, so the walk is over before any component is added.
    std::vector<GameObject*> found;
    std::function<void(Transform&)> collect = [&](Transform& parent) {
        for (Transform* child : parent.children()) {
            // Skipping an inactive object skips its whole subtree.
            if (!child->gameObject().activeInHierarchy()) continue;
            found.push_back(&child->gameObject());
            collect(*child);
        }
    };
    collect(transform());
    for (GameObject* object : found) {
        allObjs.emplace_back(object);
        object->setLayer(pieceLayer);
        object->addComponent<BreakablePiece>()->updateColor();
    }
}
