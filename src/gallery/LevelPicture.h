#pragma once
#include <memory>

namespace platform {
class Sprite;
}
struct LevelTemplate;

// A flat picture of a level's figure as the player sees it from above: each cell of the grid
// takes the colour of its highest piece, empty cells stay transparent.
class LevelPicture {
public:
    // The picture, `worldSize` world units along its longer side; null for a figure without pieces.
    static std::shared_ptr<platform::Sprite> draw(const LevelTemplate& level, float worldSize);
};
