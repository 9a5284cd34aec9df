#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The save file's bytes and the graph they hold: CBOR of a map id → entity state (a map class
// name → record). Decoding never throws and never trusts the bytes: nesting and declared sizes are
// checked before anything is built, so a damaged or hostile file costs at most its own size.
class SaveDecoder {
public:
    // Far deeper than any record nests (file → entity → component → record → list → entry → amount).
    static constexpr int maxDepth = 32;

    // False with `problem` when the bytes are not one complete CBOR item, nest deeper than
    // maxDepth, or hold something other than a map at the top.
    static bool decodeFile(std::string_view bytes, nlohmann::json& graph, std::string& problem);
    static std::string encodeFile(const nlohmann::json& graph);
};
