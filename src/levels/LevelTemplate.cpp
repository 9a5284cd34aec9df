#include "levels/LevelTemplate.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace {
// Raised while reading one document and turned into the caller's error message.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& field, const std::string& problem) { throw BadField("field '" + field + "': " + problem); }

const nlohmann::json& member(const nlohmann::json& object, const std::string& key, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) fail(path + key, "missing");
    return *it;
}

float number(const nlohmann::json& v, const std::string& field) {
    if (!v.is_number()) fail(field, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) fail(field, "not a finite number");
    return static_cast<float>(d);
}

glm::vec3 vector3(const nlohmann::json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 3) fail(field, "expected [x, y, z]");
    return {number(v[0], field + "[0]"), number(v[1], field + "[1]"), number(v[2], field + "[2]")};
}

glm::vec3 color(const nlohmann::json& v, const std::string& field) {
    if (!v.is_string()) fail(field, "expected a colour \"#rrggbb\"");
    auto c = LevelTemplate::parseColor(v.get<std::string>());
    if (!c) fail(field, "expected a colour \"#rrggbb\", got \"" + v.get<std::string>() + "\"");
    return *c;
}

std::map<char, glm::vec3> palette(const nlohmann::json& v) {
    if (!v.is_object() || v.empty()) fail("figure.palette", "expected an object of one-letter keys and colours");
    std::map<char, glm::vec3> out;
    for (auto& [key, value] : v.items()) {
        if (key.size() != 1 || key == "." || key == " ") fail("figure.palette." + key, "keys are single letters other than '.'");
        out[key[0]] = color(value, "figure.palette." + key);
    }
    return out;
}

void readFigure(const nlohmann::json& figure, LevelTemplate& t) {
    if (!figure.is_object()) fail("figure", "expected an object");
    if (auto it = figure.find("pieceSize"); it != figure.end()) t.pieceSize = number(*it, "figure.pieceSize");
    if (t.pieceSize <= 0.0f) fail("figure.pieceSize", "must be above 0");
    auto colors = palette(member(figure, "palette", "figure."));
    const auto& layers = member(figure, "layers", "figure.");
    if (!layers.is_array() || layers.empty()) fail("figure.layers", "expected a list of layers");
    for (std::size_t l = 0; l < layers.size(); ++l) {
        std::string lf = "figure.layers[" + std::to_string(l) + "]";
        if (!layers[l].is_array() || layers[l].empty()) fail(lf, "expected a list of rows");
        if (l > 0 && layers[l].size() != static_cast<std::size_t>(t.gridSize.z)) fail(lf, "every layer needs the same number of rows");
        t.gridSize.z = static_cast<int>(layers[l].size());
        for (std::size_t r = 0; r < layers[l].size(); ++r) {
            std::string rf = lf + "[" + std::to_string(r) + "]";
            if (!layers[l][r].is_string()) fail(rf, "expected a row of letters");
            const std::string row = layers[l][r].get<std::string>();
            if (row.empty() || (t.gridSize.x != 0 && row.size() != static_cast<std::size_t>(t.gridSize.x)))
                fail(rf, "every row needs the same width");
            t.gridSize.x = static_cast<int>(row.size());
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (row[c] == '.') continue;
                auto it = colors.find(row[c]);
                if (it == colors.end()) fail(rf, std::string("letter '") + row[c] + "' is not in the palette");
                t.pieces.push_back({glm::ivec3(static_cast<int>(c), static_cast<int>(l), static_cast<int>(r)), it->second});
            }
        }
    }
    t.gridSize.y = static_cast<int>(layers.size());
    if (t.pieces.empty()) fail("figure.layers", "the figure has no pieces");
    float width = t.gridSize.x * t.pieceSize, depth = t.gridSize.z * t.pieceSize;
    if (width > t.fieldSize.x || depth > t.fieldSize.y) fail("figure", "the figure is larger than the field");
}

void readBumpers(const nlohmann::json& list, LevelTemplate& t) {
    if (!list.is_array()) fail("bumpers", "expected a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string f = "bumpers[" + std::to_string(i) + "]";
        if (!list[i].is_object()) fail(f, "expected {\"x\": .., \"z\": ..}");
        LevelTemplate::Bumper b;
        b.position = {number(member(list[i], "x", f + "."), f + ".x"), number(member(list[i], "z", f + "."), f + ".z")};
        if (auto it = list[i].find("radius"); it != list[i].end()) b.radius = number(*it, f + ".radius");
        if (b.radius <= 0.0f) fail(f + ".radius", "must be above 0");
        glm::vec2 half = t.fieldSize * 0.5f;
        if (std::abs(b.position.x) + b.radius > half.x || std::abs(b.position.y) + b.radius > half.y)
            fail(f, "lies outside the field");
        t.bumpers.push_back(b);
    }
}

void readCubes(const nlohmann::json& list, LevelTemplate& t) {
    if (!list.is_array()) fail("cubes", "expected a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string f = "cubes[" + std::to_string(i) + "]";
        if (!list[i].is_object()) fail(f, "expected {\"x\": .., \"z\": .., \"size\": .., \"color\": ..}");
        LevelTemplate::Cube c;
        c.position = {number(member(list[i], "x", f + "."), f + ".x"), number(member(list[i], "z", f + "."), f + ".z")};
        if (auto it = list[i].find("size"); it != list[i].end()) c.size = number(*it, f + ".size");
        if (c.size <= 0.0f || c.size > 4.0f) fail(f + ".size", "must be above 0 and at most 4");
        c.color = color(member(list[i], "color", f + "."), f + ".color");
        glm::vec2 half = t.fieldSize * 0.5f;
        if (std::abs(c.position.x) + c.size / 2 > half.x || std::abs(c.position.y) + c.size / 2 > half.y)
            fail(f, "lies outside the field");
        t.cubes.push_back(c);
    }
}

void readPainting(const nlohmann::json& p, LevelTemplate& t) {
    if (!p.is_object()) fail("painting", "expected an object");
    LevelTemplate::Painting painting;
    if (auto it = p.find("cellSize"); it != p.end()) painting.cellSize = number(*it, "painting.cellSize");
    if (painting.cellSize <= 0.0f) fail("painting.cellSize", "must be above 0");
    auto whole = [&](const char* key, int& out, int low, int high) {
        auto it = p.find(key);
        if (it == p.end()) return;
        if (!it->is_number_integer() || it->get<int>() < low || it->get<int>() > high)
            fail(std::string("painting.") + key, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        out = it->get<int>();
    };
    whole("pixelsPerCell", painting.pixelsPerCell, 1, 32);
    whole("decimalPlaces", painting.decimalPlaces, 0, 3);
    if (auto it = p.find("inverse"); it != p.end()) {
        if (!it->is_boolean()) fail("painting.inverse", "expected true or false");
        painting.inverse = it->get<bool>();
    }
    float width = t.gridSize.x * painting.cellSize, depth = t.gridSize.z * painting.cellSize;
    if (width > t.fieldSize.x || depth > t.fieldSize.y) fail("painting", "the painting is larger than the field");
    t.painting = painting;
}

void readGradient(const nlohmann::json& list, LevelTemplate& t) {
    if (!list.is_array() || list.size() < 2) fail("gradient", "expected a list of at least two colours");
    for (std::size_t i = 0; i < list.size(); ++i) t.gradient.push_back(color(list[i], "gradient[" + std::to_string(i) + "]"));
}

void readField(const nlohmann::json& field, LevelTemplate& t) {
    if (!field.is_object()) fail("field", "expected {\"width\": .., \"depth\": ..}");
    t.fieldSize = {number(member(field, "width", "field."), "field.width"), number(member(field, "depth", "field."), "field.depth")};
    if (t.fieldSize.x < 2.0f || t.fieldSize.y < 2.0f) fail("field", "must be at least 2 × 2");
}
} // namespace

std::optional<glm::vec3> LevelTemplate::parseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char c = text[i];
        int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (v < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<unsigned>(v);
    }
    return glm::vec3((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff) / 255.0f;
}

std::optional<LevelTemplate> LevelTemplate::parse(const nlohmann::json& document, const std::string& source, std::string& error) {
    try {
        if (!document.is_object()) fail("(top level)", "expected an object");
        LevelTemplate t;
        if (auto it = document.find("name"); it != document.end()) {
            if (!it->is_string()) fail("name", "expected a text");
            t.name = it->get<std::string>();
        }
        if (auto it = document.find("position"); it != document.end()) t.position = vector3(*it, "position");
        if (auto it = document.find("rotation"); it != document.end()) t.rotation = vector3(*it, "rotation");
        readField(member(document, "field", ""), t);
        readFigure(member(document, "figure", ""), t);
        readBumpers(member(document, "bumpers", ""), t);
        readGradient(member(document, "gradient", ""), t);
        if (auto it = document.find("cubes"); it != document.end()) readCubes(*it, t);
        if (auto it = document.find("painting"); it != document.end()) readPainting(*it, t);
        return t;
    } catch (const BadField& e) {
        error = source + ": " + e.what();
        return std::nullopt;
    }
}
