#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "base/VoxelModel.h"
#include "economy/BigValue.h"

// An island of the base as its file ("Base/Island N") describes it: its price in coins, its land
// and placeholder land, and its parts in buying order, each with its price in diamonds, its place
// on the land and its three looks.
struct IslandTemplate {
    struct Look {
        std::string name;
        VoxelModel model;
    };
    struct Part {
        std::string name;
        BigValue price;
        glm::ivec3 at{0}; // voxels from the land's origin to the part's origin
        std::array<Look, 3> looks;
    };

    static constexpr std::size_t minParts = 3;
    static constexpr std::size_t maxParts = 6;

    std::string title;
    float voxelSize = 0.5f;
    BigValue requiredMoney;
    VoxelModel land;
    VoxelModel fakeLand;
    std::vector<Part> parts;

    // Null with `error` naming `source` and the offending field when the document is not a
    // valid island.
    static std::optional<IslandTemplate> parse(const nlohmann::json& document, const std::string& source, std::string& error);
};
