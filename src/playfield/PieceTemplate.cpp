/*
 * Turns bare objects into figure pieces and builds the support under a figure. A piece needs
 * prepare first, since startResting acts on the body it sets up and does nothing without one.
 */
#include "playfield/PieceTemplate.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "playfield/BallTemplate.h"
#include "playfield/BreakablePiece.h"

using namespace platform;

namespace {
// Pieces share one white material and tint it with their own colour, so a figure draws in one call.
std::shared_ptr<Material> pieceMaterial() {
    // Made at the first call and then kept for the whole run.
    static std::shared_ptr<Material> material = std::make_shared<Material>(glm::vec4(1.0f));
    return material;
}
} // namespace

void PieceTemplate::prepare(GameObject& piece, glm::vec3 color, float pieceSize) {
    piece.setLayer(pieceLayer);
    piece.transform().setLocalScale(glm::vec3(pieceSize));
    auto* renderer = piece.addComponent<MeshRenderer>();
    renderer->setMesh(Mesh::cube());
    renderer->setMaterial(pieceMaterial());
    renderer->setColor(glm::vec4(color, 1.0f));
    // Measured in the piece's own units, so the scale set above applies too: at a pieceSize of 0.5
    // the box is 0.5 high.
    piece.addComponent<BoxCollider>()->setSize({colliderWidth, 1.0f, colliderWidth});
    BreakablePiece::makeFallingBody(piece);
    piece.addComponent<BreakablePiece>()->setGradient(glm::vec4(color, 1.0f));
}

void PieceTemplate::startResting(GameObject& piece, GameObject& below) {
    if (auto* body = piece.getComponent<Rigidbody>()) body->startResting({&below});
}

GameObject& PieceTemplate::addSupport(GameObject& figure, float topY, glm::vec2 size) {
    GameObject& support = figure.scene().createObject("Support", &figure.transform());
    support.setLayer(supportLayer);
    // Balls pass through supports. The rule holds for the two layers as a whole, so setting it
    // again for another support changes nothing.
    if (PhysicsWorld* world = PhysicsWorld::current()) world->setLayerCollision(BallTemplate::ballLayer, supportLayer, false);
    // The support is one unit thick, so with topY at 2 its centre is at 1.5 and it spans 1 to 2.
    support.transform().setLocalPosition({0.0f, topY - 0.5f, 0.0f});
    support.transform().setLocalScale({size.x, 1.0f, size.y});
    support.addComponent<BoxCollider>();
    return support;
}
