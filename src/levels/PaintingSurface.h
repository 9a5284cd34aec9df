#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

struct LevelTemplate;
class TrackProgress;
namespace platform {
class GameObject;
}

// The surface of a painting level: a picture the balls uncover as they roll over it. It starts as a
// pale, greyed copy of the picture; every pixel of a cell whose colour stands out from that copy
// counts, and the level is painted when all of them show their colour.
class PaintingSurface {
public:
    // The picture in cells, row 0 at the far edge of the field (as the figure's rows run); cells
    // with alpha 0 are empty.
    struct Picture {
        int columns = 0;
        int rows = 0;
        std::vector<glm::vec4> cells; // row by row
    };
    struct Settings {
        float cellSize = 1.0f;     // world units per cell
        int pixelsPerCell = 8;
        float brushReach = 1.0f;   // a ball this far above the surface still paints
        std::int32_t decimalPlaces = 0;
        bool inverse = false;
    };
    static constexpr glm::vec4 paperColor{0.93f, 0.90f, 0.85f, 1.0f};

    // The bottom layer of a level's figure as a picture.
    static Picture pictureOf(const LevelTemplate& level);

    // "Painting" under `parent`, centred at `localPosition`, lying flat: the surface with its
    // paintable texture, change counter and the level's TrackProgress (which the caller wires to
    // the completion sequence through its levelCompleteEvent).
    static platform::GameObject& build(platform::GameObject& parent, const Picture& picture, const Settings& settings,
                                       glm::vec3 localPosition);
    static TrackProgress& trackProgressOf(platform::GameObject& surface);
};
