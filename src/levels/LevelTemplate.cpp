/*
 * Turns a JSON document into a LevelTemplate, or into one message about the first field that
 * breaks a rule. Each reader checks its values and stores them in the template handed along; a
 * failed check throws BadField, which parse catches, so a half-filled template is never returned.
 * Order matters: the field size comes first because the figure, bumpers, cubes and painting are
 * measured against it, and the painting also needs the grid size that readFigure finds.
 */
#include "levels/LevelTemplate.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>

namespace {
// Raised while reading one document and turned into the caller's error message.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, so the code after a failed check may rely on the condition it tested. A missing
// palette reads "field 'figure.palette': missing".
[[noreturn]] void fail(const std::string& field, const std::string& problem) { throw BadField("field '" + field + "': " + problem); }

// Here path is the prefix of the key in messages, with its closing dot, or empty at the top level.
// The result refers into the document itself, so it must not outlive it.
const nlohmann::json& member(const nlohmann::json& object, const std::string& key, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) fail(path + key, "missing");
    return *it;
}

// Far beyond every level of the game, and small enough that no template can take minutes or
// gigabytes to build before it is refused: every count and size is checked as it is read, before
// anything is collected.
constexpr std::size_t kMaxColumns = 64, kMaxRows = 64, kMaxLayers = 8, kMaxPieces = 4096;
constexpr std::size_t kMaxBumpers = 32, kMaxCubes = 32, kMaxGradient = 16;
// The range runs from a sixteenth to sixteen times the level's own health.
constexpr float kMinHealthScale = 0.0625f, kMaxHealthScale = 16.0f;
// The offset and angle limits hold for each axis in both directions, so a rotation may run from
// -360 to 360 degrees.
constexpr float kMaxFieldSide = 100.0f, kMaxOffset = 1000.0f, kMaxAngle = 360.0f, kMaxSize = 4.0f;

// Gives the shortest text that reads back as the same double, so 20 prints as "20" and not
// "20.000000". Such a text has at most 24 characters, so the buffer always holds it.
std::string shown(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A count equal to the limit passes; only one above it fails.
void tooMany(const std::string& field, std::size_t count, std::size_t most, const char* what) {
    if (count > most) fail(field, std::to_string(count) + " " + what + ", more than the " + std::to_string(most) + " a level may have");
}

// A finite number a float can hold: a larger one would turn into infinity on the way in.
float number(const nlohmann::json& v, const std::string& field) {
    if (!v.is_number()) fail(field, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) fail(field, "not a finite number");
    // Compared while still a double: 1e39 is finite here, yet lies past the largest float, about
    // 3.4e38.
    if (std::fabs(d) > std::numeric_limits<float>::max()) fail(field, shown(d) + " is beyond the range of a float");
    return static_cast<float>(d);
}

// Both ends belong to the range.
float numberWithin(const nlohmann::json& v, const std::string& field, float low, float high) {
    float f = number(v, field);
    if (f < low || f > high) fail(field, "expected a number from " + shown(low) + " to " + shown(high) + ", got " + shown(f));
    return f;
}

// The size of a piece, cube, bumper or painting cell.
float size(const nlohmann::json& v, const std::string& field) {
    float f = number(v, field);
    if (f <= 0.0f || f > kMaxSize) fail(field, "must be above 0 and at most " + shown(kMaxSize) + ", got " + shown(f));
    return f;
}

glm::vec3 vector3(const nlohmann::json& v, const std::string& field, float most) {
    if (!v.is_array() || v.size() != 3) fail(field, "expected [x, y, z]");
    // Each axis is checked on its own and named by its index, so a bad second value of the
    // position is reported as "position[1]".
    auto axis = [&](int i) { return numberWithin(v[i], field + "[" + std::to_string(i) + "]", -most, most); };
    return {axis(0), axis(1), axis(2)};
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
        // The length is in bytes, so a letter outside ASCII, which takes two or more in UTF-8, is
        // refused. The dot is kept free because readRow takes it for an empty cell.
        if (key.size() != 1 || key == "." || key == " ") fail("figure.palette." + key, "keys are single letters other than '.'");
        out[key[0]] = color(value, "figure.palette." + key);
    }
    return out;
}

// The figure must fit the field: checked from the first row's width and each layer's row count,
// before a single piece is collected.
void checkFits(const LevelTemplate& t, std::size_t columns, std::size_t rows) {
    // Needs the piece size and field size already read. With pieces of 0.5, 40 columns come to 20
    // and just fill a field 20 wide; 41 are refused.
    const float width = static_cast<float>(columns) * t.pieceSize, depth = static_cast<float>(rows) * t.pieceSize;
    if (width > t.fieldSize.x || depth > t.fieldSize.y)
        fail("figure", "the figure is larger than the field (" + shown(width) + " × " + shown(depth) + " on a field of " +
                           shown(t.fieldSize.x) + " × " + shown(t.fieldSize.y) + ")");
}

void readRow(const std::string& row, const std::string& rf, int layer, int rowIndex,
             const std::map<char, glm::vec3>& colors, LevelTemplate& t) {
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (row[c] == '.') continue;
        auto it = colors.find(row[c]);
        if (it == colors.end()) fail(rf, std::string("letter '") + row[c] + "' is not in the palette");
        // Counts the piece about to be added, so the list never grows past the limit. The total
        // runs over all layers: one full layer of 64 by 64 cells already reaches 4096.
        tooMany("figure.layers", t.pieces.size() + 1, kMaxPieces, "pieces");
        // The layer goes in the middle, so the cell's x and z follow the field plane and y is the
        // height.
        t.pieces.push_back({glm::ivec3(static_cast<int>(c), layer, rowIndex), it->second});
    }
}

// Reads the piece size before the layers, because the first row is measured with it, and the
// palette before them too, because every letter is looked up in it.
void readFigure(const nlohmann::json& figure, LevelTemplate& t) {
    if (!figure.is_object()) fail("figure", "expected an object");
    if (auto it = figure.find("pieceSize"); it != figure.end()) t.pieceSize = size(*it, "figure.pieceSize");
    if (auto it = figure.find("healthScale"); it != figure.end())
        t.healthScale = numberWithin(*it, "figure.healthScale", kMinHealthScale, kMaxHealthScale);
    auto colors = palette(member(figure, "palette", "figure."));
    const auto& layers = member(figure, "layers", "figure.");
    if (!layers.is_array() || layers.empty()) fail("figure.layers", "expected a list of layers");
    tooMany("figure.layers", layers.size(), kMaxLayers, "layers");
    for (std::size_t l = 0; l < layers.size(); ++l) {
        std::string lf = "figure.layers[" + std::to_string(l) + "]";
        if (!layers[l].is_array() || layers[l].empty()) fail(lf, "expected a list of rows");
        // The first layer sets the row count and the later ones must match it. The test on l keeps
        // the first layer from being compared with the initial zero.
        if (l > 0 && layers[l].size() != static_cast<std::size_t>(t.gridSize.z)) fail(lf, "every layer needs the same number of rows");
        tooMany(lf, layers[l].size(), kMaxRows, "rows");
        t.gridSize.z = static_cast<int>(layers[l].size());
        for (std::size_t r = 0; r < layers[l].size(); ++r) {
            std::string rf = lf + "[" + std::to_string(r) + "]";
            if (!layers[l][r].is_string()) fail(rf, "expected a row of letters");
            const std::string& row = layers[l][r].get_ref<const std::string&>();
            // A width of zero means that no row has been read yet. Empty rows are refused, so the
            // width is above zero from the first row on and can serve as that mark.
            if (row.empty() || (t.gridSize.x != 0 && row.size() != static_cast<std::size_t>(t.gridSize.x)))
                fail(rf, "every row needs the same width");
            // Done once, at the very first row: every later row must have the same width and every
            // later layer the same number of rows, so the result holds for the whole figure.
            if (t.gridSize.x == 0) {
                tooMany(rf, row.size(), kMaxColumns, "letters");
                checkFits(t, row.size(), layers[l].size());
            }
            t.gridSize.x = static_cast<int>(row.size());
            readRow(row, rf, static_cast<int>(l), static_cast<int>(r), colors, t);
        }
    }
    t.gridSize.y = static_cast<int>(layers.size());
    // Reached when every cell is a dot, which passes all the checks on shape.
    if (t.pieces.empty()) fail("figure.layers", "the figure has no pieces");
}

void readBumpers(const nlohmann::json& list, LevelTemplate& t) {
    if (!list.is_array()) fail("bumpers", "expected a list");
    // An empty list is accepted, although parse insists that the key is there.
    tooMany("bumpers", list.size(), kMaxBumpers, "bumpers");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string f = "bumpers[" + std::to_string(i) + "]";
        if (!list[i].is_object()) fail(f, "expected {\"x\": .., \"z\": ..}");
        LevelTemplate::Bumper b;
        // The second component holds z, not height, so position.y is compared with the field's
        // depth below.
        b.position = {number(member(list[i], "x", f + "."), f + ".x"), number(member(list[i], "z", f + "."), f + ".z")};
        if (auto it = list[i].find("radius"); it != list[i].end()) b.radius = size(*it, f + ".radius");
        glm::vec2 half = t.fieldSize * 0.5f;
        // The field is centred on zero and the whole disc must lie inside it. On a field 20 wide,
        // a bumper of radius 0.5 may have x from -9.5 to 9.5. This also bounds the coordinates,
        // which were only checked to be finite floats.
        if (std::abs(b.position.x) + b.radius > half.x || std::abs(b.position.y) + b.radius > half.y)
            fail(f, "lies outside the field");
        t.bumpers.push_back(b);
    }
}

void readCubes(const nlohmann::json& list, LevelTemplate& t) {
    if (!list.is_array()) fail("cubes", "expected a list");
    tooMany("cubes", list.size(), kMaxCubes, "cubes");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string f = "cubes[" + std::to_string(i) + "]";
        if (!list[i].is_object()) fail(f, "expected {\"x\": .., \"z\": .., \"size\": .., \"color\": ..}");
        LevelTemplate::Cube c;
        c.position = {number(member(list[i], "x", f + "."), f + ".x"), number(member(list[i], "z", f + "."), f + ".z")};
        if (auto it = list[i].find("size"); it != list[i].end()) c.size = size(*it, f + ".size");
        c.color = color(member(list[i], "color", f + "."), f + ".color");
        glm::vec2 half = t.fieldSize * 0.5f;
        // The position is the cube's centre, so half its size counts on each side: with size 2 on
        // a field 20 wide, x may reach 9.
        if (std::abs(c.position.x) + c.size / 2 > half.x || std::abs(c.position.y) + c.size / 2 > half.y)
            fail(f, "lies outside the field");
        t.cubes.push_back(c);
    }
}

void readPainting(const nlohmann::json& p, LevelTemplate& t) {
    if (!p.is_object()) fail("painting", "expected an object");
    LevelTemplate::Painting painting;
    if (auto it = p.find("cellSize"); it != p.end()) painting.cellSize = size(*it, "painting.cellSize");
    // Reads an optional whole number, both limits included. A missing key leaves out as it was, so
    // the default stays; 8.0 is refused because JSON reads it as a floating-point number.
    auto whole = [&](const char* key, int& out, int low, int high) {
        auto it = p.find(key);
        if (it == p.end()) return;
        // As 64 bits: a huge value read as an int would wrap into the range.
        if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(high)) ||
            it->get<std::int64_t>() < low || it->get<std::int64_t>() > high)
            fail(std::string("painting.") + key, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        out = static_cast<int>(it->get<std::int64_t>());
    };
    whole("pixelsPerCell", painting.pixelsPerCell, 1, 32);
    whole("decimalPlaces", painting.decimalPlaces, 0, 3);
    if (auto it = p.find("inverse"); it != p.end()) {
        if (!it->is_boolean()) fail("painting.inverse", "expected true or false");
        painting.inverse = it->get<bool>();
    }
    // Measured with the painting's own cell size, not the piece size, so a figure that passed
    // checkFits can still fail here: 30 columns take 15 units as pieces of 0.5 but 30 as cells of
    // 1.
    float width = t.gridSize.x * painting.cellSize, depth = t.gridSize.z * painting.cellSize;
    if (width > t.fieldSize.x || depth > t.fieldSize.y) fail("painting", "the painting is larger than the field");
    // Stored only after every check; a level without this key keeps an empty optional.
    t.painting = painting;
}

void readGradient(const nlohmann::json& list, LevelTemplate& t) {
    if (!list.is_array() || list.size() < 2) fail("gradient", "expected a list of at least two colours");
    tooMany("gradient", list.size(), kMaxGradient, "colours");
    for (std::size_t i = 0; i < list.size(); ++i) t.gradient.push_back(color(list[i], "gradient[" + std::to_string(i) + "]"));
}

// Shown on the gallery screen: a short line of printable text. The reader has checked the UTF-8
// already; characters are counted, not bytes.
std::string pictureName(const nlohmann::json& v) {
    if (!v.is_string()) fail("picture", "expected a text");
    const std::string& text = v.get_ref<const std::string&>();
    std::size_t characters = 0;
    // Taken as unsigned, since with a signed char the bytes of non-ASCII letters would be negative
    // and pass for control characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) fail("picture", "holds a control character");
        // Bytes of the form 10xxxxxx continue a character and are skipped. "é" is stored as c3 a9
        // and counts once, for c3.
        if ((c & 0xc0) != 0x80) ++characters;
    }
    // Catches a text of nothing but spaces as well as an empty one.
    if (text.find_first_not_of(' ') == std::string::npos) fail("picture", "must not be empty");
    if (characters > LevelTemplate::maxPictureLength)
        fail("picture", std::to_string(characters) + " characters, more than the " + std::to_string(LevelTemplate::maxPictureLength) +
                            " that fit under a gallery picture");
    return text;
}

void readField(const nlohmann::json& field, LevelTemplate& t) {
    if (!field.is_object()) fail("field", "expected {\"width\": .., \"depth\": ..}");
    // Width goes to x and depth to y, the order in which the later checks compare them with x and
    // z.
    t.fieldSize = {number(member(field, "width", "field."), "field.width"), number(member(field, "depth", "field."), "field.depth")};
    if (t.fieldSize.x < 2.0f || t.fieldSize.y < 2.0f) fail("field", "must be at least 2 × 2");
    if (t.fieldSize.x > kMaxFieldSide || t.fieldSize.y > kMaxFieldSide)
        fail("field", "must be at most " + shown(kMaxFieldSide) + " × " + shown(kMaxFieldSide));
}
} // namespace

// Returns nothing for a bad text instead of throwing, so it can be called outside parse; color
// turns that result into a field error.
std::optional<glm::vec3> LevelTemplate::parseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char c = text[i];
        int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (v < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits, so six digits fill 24 bits with red on
        // top.
        rgb = rgb * 16 + static_cast<unsigned>(v);
    }
    // "#ff8000" gives the bytes 255, 128 and 0, and so about (1, 0.502, 0).
    return glm::vec3((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff) / 255.0f;
}

// Writes error only on failure and leaves it alone on success. Only BadField is caught here; any
// other exception goes on to the caller.
std::optional<LevelTemplate> LevelTemplate::parse(const nlohmann::json& document, const std::string& source, std::string& error) {
    try {
        if (!document.is_object()) fail("(top level)", "expected an object");
        LevelTemplate t;
        if (auto it = document.find("name"); it != document.end()) {
            if (!it->is_string()) fail("name", "expected a text");
            t.name = it->get<std::string>();
        }
        // Optional keys are looked up with find, so an absent one keeps the default from the
        // struct, while member refuses a document that lacks a required one.
        if (auto it = document.find("picture"); it != document.end()) t.picture = pictureName(*it);
        if (auto it = document.find("position"); it != document.end()) t.position = vector3(*it, "position", kMaxOffset);
        if (auto it = document.find("rotation"); it != document.end()) t.rotation = vector3(*it, "rotation", kMaxAngle);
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
