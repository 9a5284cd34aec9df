/*
 * Turns the text grids of a voxel model into a flat cell array, and that array into boxes for
 * drawing. parse checks the JSON step by step and stops at the first fault with a message; the
 * palette must be read before the layers, because each cell stores a number given to its letter
 * there. boxes then merges neighbouring cells of the same number. Both use the same cell order, so
 * a change to the index formula must be made in parse, boxes and at together.
 */
#include "base/VoxelModel.h"

#include <map>

#include "levels/LevelTemplate.h"

namespace {
constexpr int maxCells = 64; // per axis: far beyond any island, small enough to refuse garbage

// Accepts -64 to 64 inclusive. The range is checked on a long long, before the value is narrowed
// to int. On failure, out may already hold the first components.
bool readIntegers(const nlohmann::json& value, glm::ivec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number_integer()) return false;
        const auto n = value[static_cast<std::size_t>(i)].get<long long>();
        if (n < -maxCells || n > maxCells) return false;
        out[i] = static_cast<int>(n);
    }
    return true;
}
} // namespace

int VoxelModel::voxelCount() const {
    int n = 0;
    for (int c : cells) n += c != 0;
    return n;
}

std::vector<VoxelModel::Box> VoxelModel::boxes() const {
    std::vector<bool> used(cells.size(), false);
    // With a size of 4 columns, 2 layers and 3 rows, cell x 1, y 1, z 2 is (1 * 3 + 2) * 4 + 1 =
    // 21 of 0 to 23.
    auto index = [&](int x, int y, int z) { return static_cast<std::size_t>((y * size.z + z) * size.x + x); };
    auto free = [&](int x, int y, int z, int colour) { return !used[index(x, y, z)] && at(x, y, z) == colour; };
    std::vector<Box> out;
    for (int y = 0; y < size.y; ++y)
        for (int z = 0; z < size.z; ++z)
            for (int x = 0; x < size.x; ++x) {
                const int colour = at(x, y, z);
                // Skipping cells already covered by a box keeps the boxes from overlapping.
                if (colour == 0 || used[index(x, y, z)]) continue;
                // Grow along x, then z, then y, as long as every cell of the next slice matches.
                int w = 1, d = 1, h = 1;
                while (x + w < size.x && free(x + w, y, z, colour)) ++w;
                // A row counts only if it matches over the full width w, so the box stays a
                // cuboid. For an L of three cells, two in the near row and one behind, the second
                // row fails at x 1: the result is a box 2 wide and a single cell.
                auto rowFree = [&](int zz, int yy) {
                    for (int i = 0; i < w; ++i)
                        if (!free(x + i, yy, zz, colour)) return false;
                    return true;
                };
                while (z + d < size.z && rowFree(z + d, y)) ++d;
                auto sliceFree = [&](int yy) {
                    for (int k = 0; k < d; ++k)
                        if (!rowFree(z + k, yy)) return false;
                    return true;
                };
                while (y + h < size.y && sliceFree(y + h)) ++h;
                for (int yy = y; yy < y + h; ++yy)
                    for (int zz = z; zz < z + d; ++zz)
                        for (int xx = x; xx < x + w; ++xx) used[index(xx, yy, zz)] = true;
                // Adding min moves the box from grid cells to the model's origin; colour - 1
                // undoes the shift that keeps 0 for empty cells.
                out.push_back({min + glm::ivec3(x, y, z), {w, h, d}, palette[static_cast<std::size_t>(colour - 1)]});
            }
    return out;
}

std::optional<VoxelModel> VoxelModel::parse(const nlohmann::json& model, std::string& error) {
    // The comma operator stores the message in error and then returns nullopt; every refusal below
    // has this form.
    if (!model.is_object()) return error = "not a model (a map with min, palette and layers)", std::nullopt;
    VoxelModel out;
    if (!model.contains("min") || !readIntegers(model["min"], out.min))
        return error = "min is not three whole numbers within ±64", std::nullopt;
    const auto palette = model.find("palette");
    if (palette == model.end() || !palette->is_object() || palette->empty())
        return error = "palette is not a map of letters to colours", std::nullopt;
    std::map<char, int> letters;
    for (const auto& [key, value] : palette->items()) {
        auto colour = value.is_string() ? LevelTemplate::parseColor(value.get<std::string>()) : std::nullopt;
        if (key.size() != 1 || key[0] == '.' || !colour)
            return error = "palette entry \"" + key + "\" is not a letter with a colour \"#rrggbb\"", std::nullopt;
        out.palette.push_back(*colour);
        // The size after the push is the index + 1, so the first colour gets 1 and 0 stays free
        // for empty cells.
        letters[key[0]] = static_cast<int>(out.palette.size());
    }
    const auto layers = model.find("layers");
    if (layers == model.end() || !layers->is_array() || layers->empty() || layers->size() > maxCells)
        return error = "layers is not a list of 1 to 64 grids", std::nullopt;
    for (std::size_t l = 0; l < layers->size(); ++l) {
        const nlohmann::json& grid = (*layers)[l];
        const std::string where = "layer " + std::to_string(l);
        if (!grid.is_array() || grid.empty() || grid.size() > maxCells) return error = where + " is not a list of rows", std::nullopt;
        // Layer 0 sets the row count that all later layers must match. A width of 0 means that no
        // row has been read yet.
        if (l == 0) out.size = {0, static_cast<int>(layers->size()), static_cast<int>(grid.size())};
        if (static_cast<int>(grid.size()) != out.size.z)
            return error = where + " has " + std::to_string(grid.size()) + " rows, layer 0 has " + std::to_string(out.size.z), std::nullopt;
        for (std::size_t r = 0; r < grid.size(); ++r) {
            if (!grid[r].is_string()) return error = where + " row " + std::to_string(r) + " is not text", std::nullopt;
            const std::string row = grid[r].get<std::string>();
            // The first row of all fixes the width, and only then can the cells be allocated. With
            // each axis capped at 64 the product is at most 262144, which fits an int.
            if (out.size.x == 0) {
                if (row.empty() || row.size() > maxCells) return error = where + " row 0 is empty or wider than 64", std::nullopt;
                out.size.x = static_cast<int>(row.size());
                out.cells.assign(static_cast<std::size_t>(out.size.x * out.size.y * out.size.z), 0);
            }
            if (static_cast<int>(row.size()) != out.size.x)
                return error = where + " row " + std::to_string(r) + " is " + std::to_string(row.size()) + " wide, expected " +
                               std::to_string(out.size.x), std::nullopt;
            // With 3 rows, row 0 lands at z 2 and row 2 at z 0.
            const int z = out.size.z - 1 - static_cast<int>(r); // rows run from the far side
            for (int x = 0; x < out.size.x; ++x) {
                const char c = row[static_cast<std::size_t>(x)];
                if (c == '.') continue;
                auto found = letters.find(c);
                if (found == letters.end())
                    return error = where + " row " + std::to_string(r) + ": letter '" + std::string(1, c) + "' is not in the palette",
                           std::nullopt;
                out.cells[static_cast<std::size_t>((static_cast<int>(l) * out.size.z + z) * out.size.x + x)] = found->second;
            }
        }
    }
    // Grids made only of dots pass every check above, so they are refused here.
    if (out.voxelCount() == 0) return error = "the model has no voxels", std::nullopt;
    return out;
}
