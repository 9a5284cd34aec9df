#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// A model of coloured voxels as an island file draws it: text grids with a palette, one grid per
// layer from the bottom up, rows from the far side to the near one, '.' for an empty cell; "min"
// is the voxel of the grid's first cell (left, bottom, near) relative to the model's origin.
struct VoxelModel {
    // A box of voxels of one colour, in voxels relative to the model's origin.
    struct Box {
        glm::ivec3 min;
        glm::ivec3 size;
        glm::vec3 color;
    };

    glm::ivec3 min{0};
    glm::ivec3 size{0}; // columns, layers, rows
    // Palette index + 1 per cell (0 empty), x fastest, then z (near to far), then y.
    std::vector<int> cells;
    std::vector<glm::vec3> palette;

    int voxelCount() const;
    // The voxels merged into as few boxes of one colour as a greedy sweep finds: what is drawn.
    std::vector<Box> boxes() const;

    // Null with `error` saying what is wrong (the caller names the file and the model).
    static std::optional<VoxelModel> parse(const nlohmann::json& model, std::string& error);

private:
    int at(int x, int y, int z) const { return cells[static_cast<std::size_t>((y * size.z + z) * size.x + x)]; }
};
