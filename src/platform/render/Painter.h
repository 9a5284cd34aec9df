#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "render/Rect.h"
#include "render/Texture.h"

namespace platform {

// Draws anti-aliased shapes into a region of a texture, for the pictures the game makes by code.
// Coordinates are pixels of the region, y up. Shapes are given as signed distances, so edges get
// exact one-pixel coverage at any size.
class Painter {
public:
    using Paint = std::function<glm::vec4(glm::vec2)>;
    using Distance = std::function<float(glm::vec2)>;

    Painter(Texture& target, Rect region);

    static Paint solid(glm::vec4 color);
    // From `bottom` at y0 to `top` at y1.
    static Paint vertical(glm::vec4 bottom, glm::vec4 top, float y0, float y1);
    // From `inner` at the centre to `outer` at `radius`.
    static Paint radial(glm::vec4 inner, glm::vec4 outer, glm::vec2 centre, float radius);

    void fill(const Distance& distance, const Paint& paint, Rect bounds);
    void roundedRect(Rect r, float radius, const Paint& paint);
    void roundedRectOutline(Rect r, float radius, float width, const Paint& paint);
    void circle(glm::vec2 centre, float radius, const Paint& paint);
    void ring(glm::vec2 centre, float radius, float width, const Paint& paint);
    void polygon(const std::vector<glm::vec2>& points, const Paint& paint);
    // A thick line with round ends.
    void line(glm::vec2 a, glm::vec2 b, float width, const Paint& paint);

    static float roundedRectDistance(glm::vec2 p, Rect r, float radius);
    static float polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points);
    static float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
    // The corners of a star around `centre`, its first point straight up.
    static std::vector<glm::vec2> star(glm::vec2 centre, float outer, float inner, int points = 5);

private:
    void blend(int x, int y, glm::vec4 color, float coverage);

    Texture& target_;
    Rect region_;
};

} // namespace platform
