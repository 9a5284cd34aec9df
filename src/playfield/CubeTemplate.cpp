/*
 * Assembles a cube object whose origin lies at the centre of its bottom face: collider and mesh
 * sit half a size above it, and the label just over the top. The Cube component is added last and
 * handed the mesh, renderer and label, which it needs for its tint, number and animation.
 */
#include "playfield/CubeTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "playfield/Cube.h"

using namespace platform;

namespace {
// The label's canvas is laid out in hundredths of a world unit.
constexpr float canvasUnit = 0.01f;

Label& healthLabel(GameObject& cube, float size) {
    Scene& scene = cube.scene();
    GameObject& canvasObject = scene.createObject("Health", &cube.transform());
    // The top face is at height `size`; the extra 0.02 keeps the label from lying in the same
    // plane as that face.
    canvasObject.transform().setLocalPosition({0.0f, size + 0.02f, 0.0f});
    canvasObject.transform().setLocalRotation(Rotation::euler({90.0f, 0.0f, 0.0f})); // lying flat, read from above
    canvasObject.transform().setLocalScale(glm::vec3(canvasUnit));
    // A size of 1 gives 100 canvas units, which the 0.01 scale brings back to one world unit, so
    // the canvas covers the top face.
    canvasObject.addComponent<RectTransform>()->setSizeDelta(glm::vec2(size / canvasUnit));
    canvasObject.addComponent<Canvas>()->renderMode = CanvasMode::WorldSpace;

    GameObject& text = scene.createObject("Text", &canvasObject.transform());
    auto* rect = text.addComponent<RectTransform>();
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto* label = text.addComponent<Label>();
    // 45 canvas units for a size of 1, or 0.45 of a world unit; the text keeps its proportion to
    // the cube.
    label->fontSize = size / canvasUnit * 0.45f;
    label->bold = true;
    label->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    return *label;
}
} // namespace

GameObject& CubeTemplate::build(GameObject& parent, const std::string& name, glm::vec3 localPosition, float size,
                                glm::vec3 color, std::shared_ptr<const Gradient> gradient) {
    Scene& scene = parent.scene();
    GameObject& cube = scene.createObject(name, &parent.transform());
    cube.transform().setLocalPosition(localPosition);
    auto* collider = cube.addComponent<BoxCollider>();
    collider->setSize(glm::vec3(size));
    // For a size of 2 the centre is at 1 and the box spans 0 to 2, standing on localPosition.
    collider->setCenter({0.0f, size * 0.5f, 0.0f});

    GameObject& mesh = scene.createObject("Mesh", &cube.transform());
    mesh.transform().setLocalPosition({0.0f, size * 0.5f, 0.0f});
    // The size goes on the child and not on the cube, so animating it leaves the collider and the
    // label alone. Cube::start takes this scale as the one to return to.
    mesh.transform().setLocalScale(glm::vec3(size));
    auto* renderer = mesh.addComponent<MeshRenderer>();
    renderer->setMesh(Mesh::cube());
    // White, so that the colour Cube sets on the renderer shows unaltered.
    renderer->setMaterial(std::make_shared<Material>(glm::vec4(1.0f)));

    auto* component = cube.addComponent<Cube>();
    component->meshT = &mesh.transform();
    component->_renderer = renderer;
    component->healthText = &healthLabel(cube, size);
    component->healthGradient =
        gradient ? std::move(gradient) : std::make_shared<Gradient>(Gradient::between(glm::vec4(color * 0.45f, 1.0f), glm::vec4(color, 1.0f)));
    return cube;
}
