/*
 * Tests how island files and the voxel models in them are parsed. The shipped islands are loaded
 * as resources, and the merged boxes of each model are compared with its grid voxel by voxel. A
 * small written-out model pins down the order of rows and the merging. Last, a valid island is
 * damaged in one place at a time, and the parser has to refuse it with a message that names the
 * file and the field.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "base/IslandTemplate.h"
#include "platform/core/Engine.h"
#include "platform/storage/Resources.h"

namespace {
// Every voxel a model's boxes cover, with its colour, checked against the grid it came from.
void expectBoxesCoverExactly(const VoxelModel& model) {
    // Collects the cells seen so far: a failed insert means an overlap, and too small a set at the
    // end means a voxel that no box covers.
    std::set<std::tuple<int, int, int>> covered;
    for (const VoxelModel::Box& b : model.boxes())
        for (int y = 0; y < b.size.y; ++y)
            for (int z = 0; z < b.size.z; ++z)
                for (int x = 0; x < b.size.x; ++x) {
                    // Boxes are placed in model coordinates, which begin at model.min; taking it
                    // off gives grid indices from 0. With a min x of -1, a box at x = -1 lies in
                    // column 0.
                    const glm::ivec3 cell = b.min + glm::ivec3(x, y, z) - model.min;
                    // A failed ASSERT returns from this helper only; the calling test goes on.
                    ASSERT_TRUE(covered.insert({cell.x, cell.y, cell.z}).second) << "two boxes share a voxel";
                    // Cells run along x, then z, then y. In a model of size 3, 2, 2 the cell x 0,
                    // y 1, z 1 has the index (1 * 2 + 1) * 3 + 0 = 9.
                    const int index = model.cells[static_cast<std::size_t>((cell.y * model.size.z + cell.z) * model.size.x + cell.x)];
                    ASSERT_NE(index, 0) << "a box covers an empty cell";
                    // A cell holds its palette position plus one, as 0 stands for empty.
                    ASSERT_EQ(model.palette[static_cast<std::size_t>(index - 1)], b.color);
                }
    EXPECT_EQ(static_cast<int>(covered.size()), model.voxelCount());
}

// Two layers from the bottom up, each of two rows with three letters, where a dot is an empty
// cell: six voxels below and one above.
nlohmann::json smallModel() {
    return nlohmann::json::parse(R"({"min": [-1, 0, 0], "palette": {"a": "#ff0000", "b": "#00ff00"},
                                     "layers": [["aab", "aab"], ["a..", "..."]]})");
}
} // namespace

TEST(IslandTemplateTest, EveryShippedIslandLoadsAndIsDrawnExactly) {
    platform::Engine engine(1);
    for (int n = 1; n <= 8; ++n) {
        const std::string path = "Base/Island " + std::to_string(n);
        std::string error;
        auto document = platform::Resources::loadJson(path, &error);
        ASSERT_TRUE(document) << error;
        auto island = IslandTemplate::parse(*document, path, error);
        ASSERT_TRUE(island) << error;
        // Adds the path to the failures that follow, including those inside the helper, which does
        // not know the island.
        SCOPED_TRACE(path);
        EXPECT_GE(island->parts.size(), 3u);
        EXPECT_LE(island->parts.size(), 6u);
        expectBoxesCoverExactly(island->land);
        expectBoxesCoverExactly(island->fakeLand);
        for (const auto& part : island->parts)
            for (const auto& look : part.looks) expectBoxesCoverExactly(look.model);
    }
}

TEST(IslandTemplateTest, AModelsRowsRunFromTheFarSideAndMergeIntoBoxes) {
    std::string error;
    auto model = VoxelModel::parse(smallModel(), error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->size, glm::ivec3(3, 2, 2));
    EXPECT_EQ(model->voxelCount(), 7);
    expectBoxesCoverExactly(*model);
    EXPECT_EQ(model->boxes().size(), 3u); // the red 2×2 slab, the green pair, the red voxel on top
    // The upper layer's voxel is on the far row (z = 1) at the left (x = -1).
    bool found = false;
    for (const auto& b : model->boxes()) found |= b.size == glm::ivec3(1) && b.min == glm::ivec3(-1, 1, 1);
    EXPECT_TRUE(found);
}

TEST(IslandTemplateTest, ABrokenIslandIsRefusedNamingTheFileAndTheField) {
    nlohmann::json good = {{"title", "TEST"}, {"voxelSize", 0.5}, {"requiredMoney", 50}, {"land", smallModel()},
                           {"fakeLand", smallModel()}, {"parts", nlohmann::json::array()}};
    nlohmann::json part = {{"name", "HUT"}, {"price", 5}, {"at", {0, 0, 0}}, {"looks", nlohmann::json::array()}};
    for (int l = 0; l < 3; ++l) {
        nlohmann::json look = smallModel();
        look["name"] = "LOOK";
        part["looks"].push_back(look);
    }
    for (int p = 0; p < 3; ++p) good["parts"].push_back(part);
    std::string error;
    // The unharmed island has to parse, or the refusals below could have some other cause than the
    // changed field.
    ASSERT_TRUE(IslandTemplate::parse(good, "Base/Island 9", error)) << error;

    // Pointers count from 0, but messages count parts and looks from 1: /parts/1/looks/2 is
    // reported as "part 2 look 3". Layers and rows count from 0 in both.
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* expected;
    };
    const Case cases[] = {
        {"/requiredMoney", -1, "requiredMoney"},
        {"/voxelSize", "big", "voxelSize"},
        {"/parts/1/looks/2/palette/a", "red", "part 2 look 3: palette entry \"a\""},
        {"/parts/0/looks/0/layers/1/0", "ab", "part 1 look 1: layer 1 row 0 is 2 wide"},
        {"/land/layers/0/1", "aaz", "land: layer 0 row 1: letter 'z'"},
        {"/parts/2/price", "free", "part 3: price"},
        {"/parts/0/at", {0, 0}, "part 1: at"},
        {"/fakeLand/min", {0, 0, 999}, "fakeLand: min"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that just one field is wrong at a time.
        nlohmann::json bad = good;
        bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
        EXPECT_FALSE(IslandTemplate::parse(bad, "Base/Island 9", error)) << c.pointer;
        EXPECT_NE(error.find("Base/Island 9: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    nlohmann::json tooMany = good;
    // Three parts and four more make seven, one above the limit.
    for (int p = 0; p < 4; ++p) tooMany["parts"].push_back(part);
    EXPECT_FALSE(IslandTemplate::parse(tooMany, "Base/Island 9", error));
    EXPECT_NE(error.find("3 to 6 parts"), std::string::npos) << error;
    nlohmann::json twoLooks = good;
    // Erases by index, which leaves the first part with two looks.
    twoLooks["parts"][0]["looks"].erase(0);
    EXPECT_FALSE(IslandTemplate::parse(twoLooks, "Base/Island 9", error));
    EXPECT_NE(error.find("exactly 3 looks"), std::string::npos) << error;
}
