#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct TextRun {
    std::u32string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    float sizeScale = 1.0f;
};

// The markup labels understand: <color=#rrggbb> or <color=#rrggbbaa> or a colour name, <b>,
// <size=N> (in font units) or <size=N%>, each closed by its </tag>, and <br>. Anything else that
// looks like a tag is shown as written.
class RichText {
public:
    static std::vector<TextRun> parse(std::string_view utf8, glm::vec4 color, bool bold, float fontSize, bool markup);
    static std::u32string decodeUtf8(std::string_view utf8);
    // "#ff8000", "#ff800080", "red": false when it is not a colour.
    static bool parseColor(std::string_view text, glm::vec4& out);
};

} // namespace platform
