/*
 * Builds a bumper from code: the collider, the Bumper component and the sound go on the given
 * object, and the visible parts become children made by small helpers. The parts come first
 * because Bumper is then handed pointers to the mesh and the confetti. Heights are measured from
 * an origin half a unit above the floor, and widths follow from the radius.
 */
#include "playfield/BumperTemplate.h"

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "playfield/Bumper.h"

using namespace platform;

namespace {
// Every bumper part shares one white material, tinted by its renderer's own colour.
std::shared_ptr<Material> bumperMaterial() {
    // Changing this material would change every bumper, so a part's colour belongs on its
    // renderer.
    static const std::shared_ptr<Material> material = std::make_shared<Material>(glm::vec4(1.0f));
    return material;
}

// Position and scale are in the parent's units: a part below a scaled parent is stretched with it.
GameObject& part(GameObject& parent, const char* name, glm::vec3 position, glm::vec3 scale) {
    GameObject& object = parent.scene().createObject(name, &parent.transform());
    object.transform().setLocalPosition(position);
    object.transform().setLocalScale(scale);
    return object;
}

// The cylinder mesh is 1 across and 2 high: `diameter` and `height` are the part's own.
GameObject& cylinder(GameObject& parent, const char* name, glm::vec3 position, float diameter, float height, glm::vec4 color) {
    // Height is halved because the mesh is already 2 high: a height of 0.2 becomes a scale of 0.1.
    GameObject& object = part(parent, name, position, {diameter, height / 2.0f, diameter});
    auto* renderer = object.addComponent<MeshRenderer>();
    renderer->setMesh(Mesh::cylinder());
    renderer->setMaterial(bumperMaterial());
    renderer->setColor(color);
    return object;
}

// An amount of 0 keeps the colour and 1 replaces it; alpha is untouched. A channel of 0.2 mixed
// 0.55 towards white gives 0.2 * 0.45 + 0.55 = 0.64.
glm::vec4 mix(glm::vec4 color, glm::vec3 with, float amount) { return {glm::mix(glm::vec3(color), with, amount), color.a}; }

// Three bursts of paper in the bumper's colour, white and pink, thrown up and falling back.
GameObject& confetti(GameObject& bumper, float radius, glm::vec4 color) {
    // Half a unit above the origin is the top of the resting mesh.
    GameObject& root = part(bumper, "Confetti", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
    const glm::vec4 colors[] = {color, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.45f, 0.65f, 1.0f}};
    for (const glm::vec4& c : colors) {
        auto& p = *part(root, "Burst", glm::vec3(0.0f), glm::vec3(1.0f)).addComponent<ParticleSystem>();
        p.duration = 0.2f;
        p.bursts = {{0.0f, 24}};
        p.startLifetime = {1.0f, 1.8f};
        p.startSpeed = {4.0f, 8.0f};
        p.startSize = {0.2f, 0.35f};
        p.startColor = c;
        p.direction = {0.0f, 1.5f, 0.0f};
        p.shapeRadius = radius;
        p.gravityModifier = 0.8f;
        p.sizeOverLifetime = {1.0f, 0.6f};
    }
    // Stays off until doConfettiAnim activates it.
    root.setActive(false);
    return root;
}
} // namespace

void BumperTemplate::build(GameObject& bumper, float radius, glm::vec4 color) {
    auto* body = bumper.addComponent<CylinderCollider>();
    body->setRadius(radius);
    body->setHeight(bodyHeight);

    const float floor = -0.5f;
    // The centre lies at -0.4, so the 0.2 high ring spans -0.5 to -0.3 and rests on the floor.
    cylinder(bumper, "Base", {0.0f, floor + 0.1f, 0.0f}, radius * 2.5f, 0.2f, mix(color, glm::vec3(0.2f), 0.6f));
    GameObject& mount = part(bumper, "Mount", {0.0f, floor + meshHeight / 2.0f, 0.0f}, glm::vec3(1.0f));
    mount.transform().setLocalRotation(Rotation::euler({-90.0f, 0.0f, 0.0f}));
    // Its scale (2 * radius, 0.5, 2 * radius) also applies to Cap below, whose height of 2 becomes
    // 1 and whose offset of 0.06 becomes 0.03.
    GameObject& mesh = cylinder(mount, "Mesh", {0.0f, 0.0f, restZ}, radius * 2.0f, meshHeight, color);
    mesh.transform().setLocalRotation(Rotation::euler({90.0f, 0.0f, 0.0f}));
    // In the mesh's own units: 70 % across, as high, standing a little out of its top.
    cylinder(mesh, "Cap", {0.0f, 0.06f, 0.0f}, 0.7f, 2.0f, mix(color, glm::vec3(1.0f), 0.55f));

    auto* bumperComponent = bumper.addComponent<Bumper>();
    bumperComponent->meshT = &mesh.transform();
    // Has to match the z the mesh was created at, or the first pop would settle somewhere else.
    bumperComponent->defZ = restZ;
    bumperComponent->targetZ = popZ;
    bumperComponent->bumperConfetti = &confetti(bumper, radius, color);
    auto* sound = bumper.addComponent<AudioSource>();
    sound->setClip(ClipSynth::get("hit"));
    bumperComponent->hitSound = sound;
}
