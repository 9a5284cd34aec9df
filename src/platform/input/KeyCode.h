#pragma once
#include <string_view>

namespace platform {

enum class KeyCode {
    None, Space, Escape, Return, Backspace, Tab,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Left, Right, Up, Down, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// "space", "escape", "a", "0", "f12" ... (lower case); KeyCode::None when unknown.
KeyCode keyFromName(std::string_view name);
std::string_view keyName(KeyCode key);

} // namespace platform
