/*
 * Turns a level's pieces into a small sprite with one pixel per grid cell. A height kept per cell
 * decides which piece colours it, so the order of the pieces matters only between equal heights.
 */
#include "gallery/LevelPicture.h"

#include <algorithm>
#include <vector>

#include "levels/LevelTemplate.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

using namespace platform;

std::shared_ptr<Sprite> LevelPicture::draw(const LevelTemplate& level, float worldSize) {
    const int columns = level.gridSize.x;
    const int rows = level.gridSize.z;
    if (level.pieces.empty() || columns <= 0 || rows <= 0) return nullptr;

    auto texture = std::make_shared<Texture>(columns, rows);
    texture->linearFilter = false; // crisp cells, like the pieces themselves
    // Starting at -1 lets a piece on layer 0 claim an empty cell.
    std::vector<int> topLayer(static_cast<std::size_t>(columns) * rows, -1);
    for (const LevelTemplate::Piece& piece : level.pieces) {
        const glm::ivec3 c = piece.cell;
        if (c.x < 0 || c.x >= columns || c.z < 0 || c.z >= rows) continue;
        // Row 0 is the far edge of the field, the top of the picture; texture rows run upwards.
        const int y = rows - 1 - c.z;
        int& top = topLayer[static_cast<std::size_t>(y) * columns + c.x];
        // Only strictly lower pieces are skipped, so at equal height the later piece wins.
        if (c.y < top) continue;
        top = c.y;
        texture->setPixel(c.x, y, glm::vec4(piece.color, 1.0f));
    }
    // The longer side sets the scale: a 10 by 6 grid at worldSize 5 gives 2 pixels per unit, hence
    // 5 by 3 units. worldSize must be above zero.
    const float pixelsPerUnit = static_cast<float>(std::max(columns, rows)) / worldSize;
    return std::make_shared<Sprite>(texture, Rect{0.0f, 0.0f, static_cast<float>(columns), static_cast<float>(rows)},
                                    level.name, glm::vec4(0.0f), glm::vec2(0.5f), pixelsPerUnit);
}
