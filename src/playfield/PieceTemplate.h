#pragma once
#include <glm/glm.hpp>

namespace platform {
class GameObject;
}

// How a level's figure is made of pieces.
class PieceTemplate {
public:
    static constexpr int pieceLayer = 13;
    // The layer of a figure's support: it holds the pieces up, and balls fly over it, however big
    // they grow (its top lies under the ball plane by less than a big ball's radius).
    static constexpr int supportLayer = 14;
    // Sideways share of the cell a piece's collider fills: neighbours never touch, so a piece
    // only ever rests on the one below it.
    static constexpr float colliderWidth = 0.96f;

    // Makes `piece` a breakable piece of `pieceSize` showing `color` until the level's gradient
    // takes over: layer, body that can only fall, collider, renderer. Position it before or after.
    static void prepare(platform::GameObject& piece, glm::vec3 color, float pieceSize);

    // `piece` starts at rest on `below` (a piece or the figure's support) instead of settling on it.
    static void startResting(platform::GameObject& piece, platform::GameObject& below);

    // An invisible static slab under a figure whose top is at `topY` (local to `figure`), `size`
    // wide (x) and deep (z): what the bottom layer rests on. Balls do not touch it.
    static platform::GameObject& addSupport(platform::GameObject& figure, float topY, glm::vec2 size);
};
