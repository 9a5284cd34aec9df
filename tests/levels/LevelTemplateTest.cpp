/*
 * Checks how a level document becomes a LevelTemplate, and how a bad one is refused. The tests
 * start from validLevel(), a small document that parses, and change one thing at a time, so a
 * failure can be traced to that change. Accepted documents are checked by the fields of the
 * result. Refused ones must give no result and an error that starts its report with the file name
 * passed in, followed by the path of the field at fault.
 */
#include <gtest/gtest.h>

#include "levels/LevelTemplate.h"

namespace {
// Returns a new document per call, so a test can edit its copy freely. The figure is 3 letters
// wide, with 2 layers of 2 rows; a dot leaves its cell empty. The bottom layer holds 2 + 3 pieces
// and the upper one 1, which gives the 6 expected below.
nlohmann::json validLevel() {
    return nlohmann::json::parse(R"({
        "name": "Level 1", "picture": "two hearts", "position": [0, 0, 0], "rotation": [0, 0, 0],
        "field": {"width": 20, "depth": 20},
        "figure": {"pieceSize": 0.5, "palette": {"a": "#ff0000", "b": "#00ff00"},
                   "layers": [["ab.", "bba"], ["a..", "..."]]},
        "bumpers": [{"x": 5, "z": 5}],
        "gradient": ["#000000", "#ffffff"]})");
}
} // namespace

TEST(LevelTemplateTest, ReadsTheFigureGridWithItsPalette) {
    std::string error;
    auto level = LevelTemplate::parse(validLevel(), "level_1.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->gridSize, glm::ivec3(3, 2, 2));
    ASSERT_EQ(level->pieces.size(), 6u);
    EXPECT_EQ(level->pieces[0].cell, glm::ivec3(0, 0, 0));
    EXPECT_EQ(level->pieces[0].color, glm::vec3(1, 0, 0));
    // The layer number is the y of a cell: the upper layer's only letter is the first of its first
    // row, so x and z are 0.
    EXPECT_EQ(level->pieces[5].cell, glm::ivec3(0, 1, 0)); // upper layer comes after the bottom one
    EXPECT_EQ(level->bumpers.size(), 1u);
    EXPECT_EQ(level->gradient.size(), 2u);
    EXPECT_EQ(level->picture, "two hearts");
}

TEST(LevelTemplateTest, CubesAndPaintingAreOptional) {
    std::string error;
    auto plain = LevelTemplate::parse(validLevel(), "level_1.json", error);
    ASSERT_TRUE(plain) << error;
    // Leaving both out is no error: cubes come back as an empty list and painting as unset.
    EXPECT_TRUE(plain->cubes.empty());
    EXPECT_FALSE(plain->painting);

    nlohmann::json doc = validLevel();
    doc["cubes"] = nlohmann::json::parse(R"([{"x": -6, "z": 6, "size": 1.5, "color": "#00ff00"}])");
    doc["painting"] = nlohmann::json::parse(R"({"cellSize": 0.5, "decimalPlaces": 1, "inverse": true})");
    auto level = LevelTemplate::parse(doc, "level_2.json", error);
    ASSERT_TRUE(level) << error;
    ASSERT_EQ(level->cubes.size(), 1u);
    EXPECT_EQ(level->cubes[0].position, glm::vec2(-6, 6));
    EXPECT_EQ(level->cubes[0].size, 1.5f);
    ASSERT_TRUE(level->painting);
    EXPECT_EQ(level->painting->decimalPlaces, 1);
    // Not given in the document above, so this is the default.
    EXPECT_EQ(level->painting->pixelsPerCell, 8);
    EXPECT_TRUE(level->painting->inverse);
}

TEST(LevelTemplateTest, BadDocumentsNameTheFileAndTheField) {
    struct Case {
        const char* pointer; // JSON pointer of the value replaced
        nlohmann::json value;
        const char* expected;
    };
    // The expected texts are parts of the message, and the closing quote after a path keeps
    // 'position' apart from 'position[2]'. The cube at 9.8 has its centre inside the half width of
    // 10, so it is refused for its extent. 4294967304 is 2^32 + 8 and would become a harmless
    // looking 8 if cut to 32 bits. 41 letters of 0.5 make 20.5, just wider than the field. Two
    // full layers of 64 x 64 hold 8192 pieces, but counting stops at 4097; pieces of 0.25 keep
    // that figure at 16 x 16, so it fits the field.
    const std::vector<Case> cases = {
        {"/figure/palette/a", "red", "field 'figure.palette.a'"},
        {"/figure/layers/0/1", "bbaa", "field 'figure.layers[0][1]': every row needs the same width"},
        {"/figure/layers/1", nlohmann::json::array({"a.."}), "field 'figure.layers[1]': every layer needs the same number of rows"},
        {"/figure/layers/0/0", "abz", "letter 'z' is not in the palette"},
        {"/figure/pieceSize", 0, "field 'figure.pieceSize': must be above 0"},
        {"/bumpers/0/x", 40, "field 'bumpers[0]': lies outside the field"},
        {"/bumpers/0/z", "near", "field 'bumpers[0].z': expected a number"},
        {"/gradient", nlohmann::json::array({"#000000"}), "field 'gradient'"},
        {"/position", nlohmann::json::array({1, 2}), "field 'position'"},
        {"/field/width", 1, "field 'field'"},
        {"/cubes", nlohmann::json::parse(R"([{"x": 9.8, "z": 0, "color": "#ffffff"}])"), "field 'cubes[0]': lies outside the field"},
        {"/cubes", nlohmann::json::parse(R"([{"x": 0, "z": 0}])"), "field 'cubes[0].color': missing"},
        {"/painting", nlohmann::json::parse(R"({"decimalPlaces": 7})"), "field 'painting.decimalPlaces'"},
        {"/painting", nlohmann::json::parse(R"({"cellSize": 0})"), "field 'painting.cellSize': must be above 0"},
        // Values a float cannot hold would turn into infinity; positions and angles have their ranges.
        {"/field/width", 1e39, "field 'field.width': 1e+39 is beyond the range of a float"},
        {"/position", nlohmann::json::array({0, 0, 1e39}), "field 'position[2]'"},
        {"/position", nlohmann::json::array({0, 5000, 0}), "field 'position[1]': expected a number from -1000 to 1000"},
        {"/rotation/0", 720, "field 'rotation[0]': expected a number from -360 to 360"},
        {"/bumpers/0/radius", 1e39, "field 'bumpers[0].radius'"},
        {"/field/depth", 500, "field 'field': must be at most 100 × 100"},
        {"/painting", nlohmann::json::parse(R"({"pixelsPerCell": 4294967304})"), "field 'painting.pixelsPerCell'"},
        // Sizes and counts are refused as they are read, before the grid is collected.
        {"/figure/layers/0", std::vector<std::string>(300, std::string(300, 'a')), "field 'figure.layers[0]': 300 rows, more than the 64"},
        {"/figure/layers", std::vector<std::vector<std::string>>(9, {"a", "b"}), "field 'figure.layers': 9 layers, more than the 8"},
        {"/figure/layers", std::vector<std::vector<std::string>>{{std::string(41, 'a'), std::string(41, 'a')}},
         "field 'figure': the figure is larger than the field (20.5 × 1 on a field of 20 × 20)"},
        {"/figure", {{"pieceSize", 0.25}, {"palette", {{"a", "#ff0000"}}},
                     {"layers", std::vector<std::vector<std::string>>(2, std::vector<std::string>(64, std::string(64, 'a')))}},
         "field 'figure.layers': 4097 pieces, more than the 4096"},
        {"/bumpers", std::vector<nlohmann::json>(33, {{"x", 0}, {"z", 0}}), "field 'bumpers': 33 bumpers, more than the 32"},
        {"/gradient", std::vector<std::string>(17, "#000000"), "field 'gradient': 17 colours, more than the 16"},
        // The picture's name is shown under it in the gallery.
        {"/picture", 7, "field 'picture': expected a text"},
        {"/picture", "  ", "field 'picture': must not be empty"},
        {"/picture", "tab\tbed", "field 'picture': holds a control character"},
        {"/picture", std::string(25, 'x'), "field 'picture': 25 characters, more than the 24"},
    };
    for (const Case& c : cases) {
        // A new copy per case, so that one bad value cannot hide behind another.
        nlohmann::json doc = validLevel();
        // Also adds a key that the valid document lacks, such as cubes, painting or a bumper's
        // radius, so these cases need no document of their own.
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_FALSE(LevelTemplate::parse(doc, "level_9.json", error)) << c.pointer;
        EXPECT_NE(error.find("level_9.json: "), std::string::npos) << error;
        // Checked apart from the refusal, because a document refused for some other reason would
        // otherwise pass.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << " gave: " << error;
    }
    nlohmann::json missing = validLevel();
    missing.erase("figure");
    std::string error;
    EXPECT_FALSE(LevelTemplate::parse(missing, "x.json", error));
    // Compared in full, unlike the cases above, which pins the exact form of the message: file,
    // field path, problem.
    EXPECT_EQ(error, "x.json: field 'figure': missing");
    // A document whose top level is not an object has no fields to look up and must be refused as
    // well.
    EXPECT_FALSE(LevelTemplate::parse(nlohmann::json::array(), "x.json", error));

    // Characters, not bytes, count: 24 two-byte letters fit.
    nlohmann::json wide = validLevel();
    std::string accents;
    // In UTF-8 this makes 48 bytes, twice the limit of 24, so a check by byte length would refuse
    // the name.
    for (int i = 0; i < 24; ++i) accents += "\u00e9";
    wide["picture"] = accents;
    EXPECT_TRUE(LevelTemplate::parse(wide, "x.json", error)) << error;
}
