#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Parses the JSON text of a data file (preferences, level templates) without ever throwing: the
// library reports a syntax error, a number beyond the double range (1e400) and a file too large
// for memory as three different exceptions, and a file must fail the same way for all of them.
class JsonText {
public:
    // False with `problem` ("not valid JSON: …") when `text` is not one JSON document.
    static bool parse(std::string_view text, nlohmann::json& out, std::string& problem);

    // A short quote of a value for a log line. Lists and objects are only described, never
    // printed: printing recurses once per level of nesting, and a hand-edited file can nest
    // deeper than the stack allows.
    static std::string brief(const nlohmann::json& value);

    // `text` with control bytes and non-ASCII bytes shown as '?', so quoted garbage cannot garble
    // a log line.
    static std::string printable(std::string text);
};

} // namespace platform
