/*
 * Assembles the ball on an empty object: body, collider and behaviours sit on the ball itself,
 * while the mesh sits on a child. BallBounce and BallSize are added here because the spawner looks
 * them up on each spawned ball to initialise them.
 */
#include "playfield/BallTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/services/PaintBrush.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "playfield/BallSound.h"
#include "playfield/BallBounce.h"
#include "playfield/BallSize.h"
#include "playfield/FaceDirection.h"

using platform::Rigidbody;

platform::PhysicsMaterial BallTemplate::material() {
    platform::PhysicsMaterial m;
    m.bounciness = 1.0f;
    m.friction = 0.0f;
    // Against a wall of bounciness 0.2 and friction 0.6 these rules give max(1, 0.2) = 1 and
    // min(0, 0.6) = 0.
    m.bounceCombine = platform::PhysicsCombine::Maximum;
    m.frictionCombine = platform::PhysicsCombine::Minimum;
    return m;
}

void BallTemplate::build(platform::GameObject& ball) {
    ball.setLayer(ballLayer);
    auto* rb = ball.addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setDrag(0.0f);
    rb->setAngularDrag(0.0f);
    rb->setConstraints(Rigidbody::FreezePositionY | Rigidbody::FreezeRotation);
    auto* sphere = ball.addComponent<platform::SphereCollider>();
    sphere->setRadius(radius);
    sphere->setMaterial(material());
    ball.addComponent<platform::PaintBrush>()->radius = radius; // paints where a painting level lies
    ball.addComponent<BallBounce>();
    ball.addComponent<BallSize>();
    ball.addComponent<BallSound>();

    platform::GameObject& visual = ball.scene().createObject("Visual", &ball.transform());
    visual.setLayer(ballLayer);
    // The body's rotation is frozen, so the turning happens on this child, which gets the ball's
    // transform and body as inputs.
    auto* face = visual.addComponent<FaceDirection>();
    face->ballParent = &ball.transform();
    face->rb = rb;
    auto* renderer = visual.addComponent<platform::MeshRenderer>();
    renderer->setMesh(platform::Mesh::sphere());
    // One material for every ball: they draw together.
    static const auto material = std::make_shared<platform::Material>(color);
    renderer->setMaterial(material);
}
