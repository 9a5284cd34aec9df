/*
 * Turns JSON text into a value, and values or foreign text into short strings for log lines. The
 * library's message can quote bytes of the input, so parse() passes it through printable().
 */
#include "storage/JsonText.h"

#include <new>

namespace platform {

bool JsonText::parse(std::string_view text, nlohmann::json& out, std::string& problem) {
    try {
        // The parser throws before the assignment, so out keeps its old content on failure.
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        problem = "not valid JSON: " + printable(e.what());
    } catch (const std::bad_alloc&) {
        problem = "too large to read (" + std::to_string(text.size()) + " bytes)";
    }
    return false;
}

std::string JsonText::brief(const nlohmann::json& value) {
    auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (value.is_array()) return "a list of " + count(value.size(), "entry", "entries");
    if (value.is_object()) return "an object of " + count(value.size(), "key", "keys");
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // 37 bytes plus three dots make 40, the longest text shown whole.
    return text.size() <= 40 ? text : text.substr(0, 37) + "...";
}

std::string JsonText::printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return text;
}

} // namespace platform
