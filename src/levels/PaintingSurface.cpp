#include "levels/PaintingSurface.h"

#include <algorithm>
#include <memory>

#include "levels/AssignTexture.h"
#include "levels/LevelTemplate.h"
#include "levels/PaintTrigger.h"
#include "levels/TrackProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/ChangeCounter.h"
#include "platform/services/PaintableTexture.h"

using namespace platform;

namespace {
// The cell as it looks before it is painted: a light grey of the colour's brightness.
glm::vec4 unpainted(glm::vec4 color) {
    const float grey = glm::dot(glm::vec3(color), glm::vec3(0.299f, 0.587f, 0.114f));
    return {glm::mix(glm::vec3(grey), glm::vec3(1.0f), 0.6f), 1.0f};
}

// A cell counts when painting it makes a difference well beyond the counter's tolerance; one
// that already looks painted is left out, or the level could never reach 100 %.
bool counts(glm::vec4 color, float tolerance) {
    const glm::vec3 d = glm::abs(glm::vec3(color) - glm::vec3(unpainted(color)));
    return color.a > 0.5f && std::max({d.x, d.y, d.z}) > 2.0f * tolerance;
}

// The unpainted surface (its alpha marks what counts) and the painted picture, pixel for pixel.
struct Textures {
    std::shared_ptr<Texture> blank;
    std::shared_ptr<Texture> picture;
};

Textures makeTextures(const PaintingSurface::Picture& picture, int pixelsPerCell, float tolerance) {
    const int w = picture.columns * pixelsPerCell, h = picture.rows * pixelsPerCell;
    Textures t{std::make_shared<Texture>(w, h), std::make_shared<Texture>(w, h)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Texture rows run from the near edge (v 0) to the far one, picture rows the other way.
            const glm::vec4 cell = picture.cells[(picture.rows - 1 - y / pixelsPerCell) * picture.columns + x / pixelsPerCell];
            const bool counted = counts(cell, tolerance);
            glm::vec4 blank = cell.a > 0.5f ? unpainted(cell) : PaintingSurface::paperColor;
            blank.a = counted ? 1.0f : 0.0f;
            t.blank->setPixel(x, y, blank);
            t.picture->setPixel(x, y, counted ? glm::vec4(glm::vec3(cell), 1.0f) : blank);
        }
    }
    t.blank->linearFilter = t.picture->linearFilter = false;
    return t;
}
} // namespace

PaintingSurface::Picture PaintingSurface::pictureOf(const LevelTemplate& level) {
    Picture picture{level.gridSize.x, level.gridSize.z, {}};
    picture.cells.assign(static_cast<std::size_t>(picture.columns) * picture.rows, glm::vec4(0.0f));
    for (const LevelTemplate::Piece& p : level.pieces)
        if (p.cell.y == 0) picture.cells[p.cell.z * picture.columns + p.cell.x] = glm::vec4(p.color, 1.0f);
    return picture;
}

GameObject& PaintingSurface::build(GameObject& parent, const Picture& picture, const Settings& settings, glm::vec3 localPosition) {
    GameObject& surface = parent.scene().createObject("Painting", &parent.transform());
    surface.transform().setLocalPosition(localPosition);
    surface.transform().setLocalScale({picture.columns * settings.cellSize, 1.0f, picture.rows * settings.cellSize});
    surface.addComponent<PaintTrigger>();
    auto* renderer = surface.addComponent<MeshRenderer>();
    renderer->setMesh(PaintableTexture::surfaceMesh());
    renderer->castShadows = false;
    auto* paintable = surface.addComponent<PaintableTexture>();
    paintable->reach = settings.brushReach;
    auto* counter = surface.addComponent<ChangeCounter>();
    const Textures textures = makeTextures(picture, settings.pixelsPerCell, counter->tolerance);
    paintable->revealTexture = textures.picture;

    auto* assign = surface.addComponent<AssignTexture>();
    assign->texture = textures.blank;
    assign->changeCounter = counter;
    assign->levelMat = std::make_shared<Material>(glm::vec4(1.0f));
    assign->paintableTexture = paintable;
    assign->meshRenderer = renderer;
    assign->doAssignTexture();

    auto* track = surface.addComponent<TrackProgress>();
    track->decimalPlaces = settings.decimalPlaces;
    track->inverse = settings.inverse;
    track->counters = {counter};
    return surface;
}

TrackProgress& PaintingSurface::trackProgressOf(GameObject& surface) { return *surface.getComponent<TrackProgress>(); }
