/*
 * Converts between key codes and lower-case names through one table indexed by the enum's value.
 */
#include "input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {
namespace {
// Entries must keep the order of KeyCode: "f1" sits at 46, the value of KeyCode::F1.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "none", "space", "escape", "return", "backspace", "tab",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "left", "right", "up", "down", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
} // namespace

KeyCode keyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Starts at 1 because "none" gives the same result as the fallback.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == lower) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

// The key must be below Count, as the index is unchecked.
std::string_view keyName(KeyCode key) { return kNames[static_cast<std::size_t>(key)]; }

} // namespace platform
