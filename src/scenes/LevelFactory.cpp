#include "scenes/LevelFactory.h"

#include <cmath>
#include <optional>
#include <vector>

#include "economy/UpgradeManager.h"
#include "levels/PaintingSurface.h"
#include "levels/PieceManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Resources.h"
#include "playfield/BreakablePiece.h"
#include "playfield/BumperTemplate.h"
#include "playfield/Cube.h"
#include "playfield/CubeTemplate.h"
#include "playfield/PieceTemplate.h"
#include "playfield/RandomGradient.h"
#include "scenes/SceneValues.h"

using namespace platform;

namespace {
// Every part of a level shares one white material and tints it with its renderer's own colour.
std::shared_ptr<Material> levelMaterial() {
    static std::shared_ptr<Material> material = std::make_shared<Material>(glm::vec4(1.0f));
    return material;
}

void addRenderer(GameObject& object, std::shared_ptr<const Mesh> mesh, glm::vec4 color) {
    auto* renderer = object.addComponent<MeshRenderer>();
    renderer->setMesh(std::move(mesh));
    renderer->setMaterial(levelMaterial());
    renderer->setColor(color);
}

GameObject& box(GameObject& parent, const std::string& name, glm::vec3 center, glm::vec3 size, glm::vec4 color) {
    GameObject& object = parent.scene().createObject(name, &parent.transform());
    object.transform().setLocalPosition(center);
    object.transform().setLocalScale(size);
    addRenderer(object, Mesh::cube(), color);
    return object;
}

constexpr const char* cornerWallName = "Wall Corner";

// A wall seen `size` large at `center`, whose body reaches `depth` outwards along `outward`
// (a unit axis) from its inner face, as far beyond both ends and `depth` above and below its
// middle: whatever is pressed into it finds the inner face nearest.
GameObject& wall(GameObject& parent, const std::string& name, glm::vec3 center, glm::vec3 size, glm::vec3 outward, float depth) {
    GameObject& object = box(parent, name, center, size, SceneValues::wallColor);
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 across = glm::vec3(1.0f) - glm::abs(outward) - up;
    const float thickness = glm::dot(size, glm::abs(outward));
    const glm::vec3 body = glm::abs(outward) * depth + across * (glm::dot(size, across) + 2.0f * depth) + up * (2.0f * depth);
    auto* collider = object.addComponent<BoxCollider>(); // in the object's space, sized by its scale
    collider->setSize(body / size);
    collider->setCenter(outward * (0.5f * (depth - thickness)) / size);
    return object;
}

// The floor and the walls that keep the balls in.
void buildField(GameObject& root, const LevelTemplate& level) {
    GameObject& field = root.scene().createObject("Field", &root.transform());
    glm::vec2 size = level.fieldSize;
    float h = SceneValues::wallHeight, t = SceneValues::wallThickness, y = SceneValues::floorY;
    float d = SceneValues::wallBodyThickness;
    box(field, "Floor", {0, y - 0.05f, 0}, {size.x + 2 * t, 0.1f, size.y + 2 * t}, SceneValues::floorColor);
    wall(field, "Wall North", {0, y + h / 2, size.y / 2 + t / 2}, {size.x + 2 * t, h, t}, {0, 0, 1}, d);
    wall(field, "Wall South", {0, y + h / 2, -size.y / 2 - t / 2}, {size.x + 2 * t, h, t}, {0, 0, -1}, d);
    wall(field, "Wall East", {size.x / 2 + t / 2, y + h / 2, 0}, {t, h, size.y}, {1, 0, 0}, d);
    wall(field, "Wall West", {-size.x / 2 - t / 2, y + h / 2, 0}, {t, h, size.y}, {-1, 0, 0}, d);
    // Each corner cut by a wall across it, facing the middle.
    const float cut = SceneValues::fieldCornerCut;
    for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, -1), glm::vec2(-1, 1)}) {
        const glm::vec3 outward = glm::normalize(glm::vec3(corner.x, 0.0f, corner.y));
        const glm::vec3 face{corner.x * (size.x - cut) / 2, y + h / 2, corner.y * (size.y - cut) / 2};
        GameObject& across = wall(field, cornerWallName, face + outward * (t / 2), {cut * std::sqrt(2.0f), h, t}, {0, 0, 1}, d);
        across.transform().setLocalRotation(Rotation::lookRotation(outward));
    }
}

// Piece centres: the grid is centred on the level root, the bottom layer resting on the floor.
glm::vec3 pieceCenter(const LevelTemplate& level, glm::ivec3 cell) {
    float s = level.pieceSize;
    return {(cell.x - (level.gridSize.x - 1) * 0.5f) * s, SceneValues::floorY + (cell.y + 0.5f) * s,
            ((level.gridSize.z - 1) * 0.5f - cell.z) * s};
}

// The pieces' own full health when the template scales the level's, in whole hit points.
std::optional<BigValue> scaledHealth(const LevelTemplate& level) {
    const UpgradeManager* upgrades = UpgradeManager::Instance.get();
    if (level.healthScale == 1.0f || upgrades == nullptr) return std::nullopt;
    return BigValue::Round(upgrades->getCubeHealth() * BigValue(level.healthScale));
}

void buildFigure(GameObject& root, const LevelTemplate& level) {
    Scene& scene = root.scene();
    GameObject& figure = scene.createObject("Figure", &root.transform());
    const glm::ivec3 grid = level.gridSize;
    auto cellIndex = [grid](glm::ivec3 c) { return (static_cast<std::size_t>(c.y) * grid.z + c.z) * grid.x + c.x; };
    std::vector<GameObject*> cells(static_cast<std::size_t>(grid.x) * grid.y * grid.z, nullptr);
    const std::optional<BigValue> health = scaledHealth(level);
    for (const LevelTemplate::Piece& p : level.pieces) {
        std::string name = "Piece " + std::to_string(p.cell.x) + "," + std::to_string(p.cell.y) + "," + std::to_string(p.cell.z);
        GameObject& piece = scene.createObject(name, &figure.transform());
        piece.transform().setLocalPosition(pieceCenter(level, p.cell));
        PieceTemplate::prepare(piece, p.color, level.pieceSize);
        if (health) {
            auto* breakable = piece.getComponent<BreakablePiece>();
            breakable->customHealth = true;
            breakable->customMaxHealth = *health;
        }
        cells[cellIndex(p.cell)] = &piece;
    }
    GameObject& support = PieceTemplate::addSupport(figure, SceneValues::floorY, glm::vec2(grid.x, grid.z) * level.pieceSize);
    // The figure stands as built: each piece starts at rest on the one below it (the bottom layer
    // on the support); one over a gap falls first.
    for (const LevelTemplate::Piece& p : level.pieces) {
        GameObject* below = p.cell.y == 0 ? &support : cells[cellIndex(p.cell - glm::ivec3(0, 1, 0))];
        if (below != nullptr) PieceTemplate::startResting(*cells[cellIndex(p.cell)], *below);
    }
}

// A painting level lays its figure's bottom layer out as a picture the balls paint; its progress
// comes from the painted share instead of the pieces.
void buildPainting(GameObject& root, const LevelTemplate& level) {
    root.scene().createObject("Figure", &root.transform()); // the outcome's picture of the level stays empty
    const LevelTemplate::Painting& p = *level.painting;
    PaintingSurface::Settings settings;
    settings.cellSize = p.cellSize;
    settings.pixelsPerCell = p.pixelsPerCell;
    settings.decimalPlaces = p.decimalPlaces;
    settings.inverse = p.inverse;
    PaintingSurface::build(root, PaintingSurface::pictureOf(level), settings, {0, SceneValues::floorY + 0.01f, 0});
}

// The level's one gradient, from one of the template's colours (drawn when the level wakes) to a
// light grey: every piece shares it, so the figure starts grey and takes on the colour as it is
// hit. The drawing's own colours are the reward of the finished level.
void buildGradient(GameObject& root, const LevelTemplate& level) {
    auto& gradient = *root.addComponent<RandomGradient>();
    for (const glm::vec3& c : level.gradient) gradient.colorList.emplace_back(c, 1.0f);
    gradient.randomColor = true;
}

// A cube standing in a corner fills the corner's cut, but the cut's wall stands taller than the
// cube and would cut through it: the wall shows once the cube is broken.
void hideCutUnder(GameObject& field, GameObject& cube, float size) {
    const glm::vec3 at = cube.transform().position();
    for (Transform* part : field.transform().children()) {
        const glm::vec3 d = part->position() - at;
        if (part->gameObject().name() != cornerWallName || glm::length(glm::vec2(d.x, d.z)) > size) continue;
        auto* renderer = part->gameObject().getComponent<MeshRenderer>();
        renderer->setEnabled(false);
        cube.getComponent<Cube>()->brokenEvent.add(renderer, [r = Ref<MeshRenderer>(renderer)] {
            if (r) r->setEnabled(true);
        });
    }
}

void buildCubes(GameObject& root, const LevelTemplate& level) {
    GameObject& field = root.transform().find("Field")->gameObject();
    for (std::size_t i = 0; i < level.cubes.size(); ++i) {
        const auto& c = level.cubes[i];
        GameObject& cube =
            CubeTemplate::build(root, "Cube " + std::to_string(i + 1), {c.position.x, SceneValues::floorY, c.position.y}, c.size, c.color);
        hideCutUnder(field, cube, c.size);
    }
}

void buildBumpers(GameObject& root, const LevelTemplate& level) {
    Scene& scene = root.scene();
    GameObject& bumpers = scene.createObject("Bumpers", &root.transform());
    for (std::size_t i = 0; i < level.bumpers.size(); ++i) {
        const auto& b = level.bumpers[i];
        GameObject& bumper = scene.createObject("Bumper " + std::to_string(i + 1), &bumpers.transform());
        bumper.transform().setLocalPosition({b.position.x, SceneValues::floorY + 0.5f, b.position.y});
        BumperTemplate::build(bumper, b.radius, SceneValues::bumperColor);
    }
}
} // namespace

std::optional<LevelTemplate> LevelFactory::load(const std::string& resourcePath, std::string& error) {
    auto document = Resources::loadJson(resourcePath, &error);
    if (!document) return std::nullopt;
    return LevelTemplate::parse(*document, resourcePath, error);
}

GameObject* LevelFactory::build(const std::string& resourcePath) {
    std::string error;
    auto level = load(resourcePath, error);
    if (!level) {
        Log::error("cannot build ", resourcePath, ": ", error);
        return nullptr;
    }
    GameObject& root = build(*level);
    Log::info("built ", resourcePath, ": ", level->pieces.size(), level->painting ? " cells to paint, " : " pieces, ",
              level->cubes.size(), " cubes, ", level->bumpers.size(), " bumpers");
    return &root;
}

GameObject& LevelFactory::build(const LevelTemplate& level) {
    Engine& engine = *Engine::current();
    // Built under a root that wakes only once every child is in place.
    GameObject& root = engine.activeScene().createObject(level.name.empty() ? "Level" : level.name);
    root.transform().setPositionAndRotation(level.position, Rotation::euler(level.rotation));
    buildField(root, level);
    buildGradient(root, level);
    if (level.painting) {
        buildPainting(root, level);
    } else {
        root.addComponent<PieceManager>();
        buildFigure(root, level);
    }
    buildCubes(root, level);
    buildBumpers(root, level);
    engine.wake(root);
    return root;
}
