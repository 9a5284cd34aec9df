#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// A level as its template file describes it: where the level sits, the closed play field, the
// figure as text grids with a palette (one grid per layer, bottom layer first, rows from the
// far edge of the field to the near one), the bumpers and the colours of the level gradient.
struct LevelTemplate {
    struct Piece {
        glm::ivec3 cell; // column, layer, row
        glm::vec3 color;
    };
    struct Bumper {
        glm::vec2 position; // on the field plane (x, z)
        float radius = 0.6f;
    };
    struct Cube {
        glm::vec2 position; // on the field plane (x, z)
        float size = 1.0f;
        glm::vec3 color{1.0f};
    };
    // A painting level paints its figure's bottom layer instead of breaking pieces.
    struct Painting {
        float cellSize = 1.0f;
        int pixelsPerCell = 8;
        int decimalPlaces = 0;
        bool inverse = false;
    };

    std::string name;
    // What the figure shows ("heart"), under its picture in the gallery; empty when the template
    // names none.
    std::string picture;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // Euler degrees
    glm::vec2 fieldSize{20.0f, 20.0f};
    float pieceSize = 0.5f;
    // Every piece's full health as a share of the level's target health (1: the level's own). It
    // keeps the template's pace whatever the level number it is played at.
    float healthScale = 1.0f;
    glm::ivec3 gridSize{0}; // columns, layers, rows
    std::vector<Piece> pieces;
    std::vector<Bumper> bumpers;
    std::vector<Cube> cubes;
    std::optional<Painting> painting;
    std::vector<glm::vec3> gradient;

    // Null with `error` naming `source` and the offending field when the document is not a
    // valid level.
    static std::optional<LevelTemplate> parse(const nlohmann::json& document, const std::string& source,
                                              std::string& error);
    // "#rrggbb" → colour in 0..1.
    static std::optional<glm::vec3> parseColor(const std::string& text);

    // The longest picture name, in characters, that fits under a gallery picture.
    static constexpr std::size_t maxPictureLength = 24;
};
