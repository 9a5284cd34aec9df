/*
 * Turns a label's UTF-8 string into runs of code points that share colour, weight and size. The
 * parser cuts the string at angle brackets: plain stretches are decoded onto the last run, while a
 * tag pushes or pops the stack of its own attribute, so tags of different kinds may close in any
 * order. The tops of the three stacks together form the current style. A tag whose name or value
 * is refused goes back into the text.
 */
#include "ui/RichText.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace platform {
namespace {
struct Style {
    glm::vec4 color;
    bool bold;
    float sizeScale;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}
} // namespace

std::u32string RichText::decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the number of bytes that follow: 0xC3 >> 5 is 6, so
        // one. A stray continuation byte such as 0x82 matches no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        // Only one byte is skipped here, so a cut-off E2 82 at the end yields two replacement
        // characters.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, 0x1f for one extra byte. C3 A9 gives 3,
        // then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool RichText::parseColor(std::string_view text, glm::vec4& out) {
    text = unquote(text);
    static const std::pair<std::string_view, glm::vec4> kNamed[] = {
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& [name, c] : kNamed)
        if (text == name) {
            out = c;
            return true;
        }
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Built in a local so that a bad digit leaves the caller's colour untouched. Six digits fill
    // three channels and alpha keeps this 1.
    glm::vec4 c(1.0f);
    for (std::size_t k = 0; k < (text.size() - 1) / 2; ++k) {
        int hi = hexDigit(text[1 + k * 2]), lo = hexDigit(text[2 + k * 2]);
        if (hi < 0 || lo < 0) return false;
        c[static_cast<int>(k)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = c;
    return true;
}

std::vector<TextRun> RichText::parse(std::string_view utf8, glm::vec4 color, bool bold, float fontSize, bool markup) {
    std::vector<TextRun> runs;
    // The first entry of each stack is the label's own style and is never popped, so back() is
    // valid throughout.
    std::vector<Style> colors{{color, bold, 1.0f}}, bolds = colors, sizes = colors;
    auto current = [&] { return Style{colors.back().color, bolds.back().bold, sizes.back().sizeScale}; };
    auto append = [&](std::string_view text) {
        Style s = current();
        if (runs.empty() || runs.back().color != s.color || runs.back().bold != s.bold || runs.back().sizeScale != s.sizeScale)
            runs.push_back({{}, s.color, s.bold, s.sizeScale});
        runs.back().text += decodeUtf8(text);
    };
    // Applies one tag; false when it is not one we know, so it is shown as text.
    auto apply = [&](std::string_view tag) {
        const bool closing = !tag.empty() && tag.front() == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        const auto eq = body.find('=');
        std::string_view name = body.substr(0, eq), value = eq == std::string_view::npos ? "" : body.substr(eq + 1);
        // A closing tag with nothing to close still counts as applied, so it vanishes instead of
        // being shown.
        auto pop = [](std::vector<Style>& stack) {
            if (stack.size() > 1) stack.pop_back();
            return true;
        };
        if (name == "br" && !closing) {
            append("\n");
            return true;
        }
        if (name == "b") {
            if (closing) return pop(bolds);
            Style s = current();
            s.bold = true;
            bolds.push_back(s);
            return true;
        }
        if (name == "color" || name == "colour") {
            if (closing) return pop(colors);
            glm::vec4 c;
            if (!parseColor(value, c)) return false;
            Style s = current();
            // The tag's alpha is multiplied by the label's, so a faded label fades its coloured
            // words too: 0.5 and 0.5 give 0.25.
            s.color = glm::vec4(glm::vec3(c), c.w * color.w);
            colors.push_back(s);
            return true;
        }
        if (name == "size") {
            if (closing) return pop(sizes);
            value = unquote(value);
            const bool percent = !value.empty() && value.back() == '%';
            if (percent) value.remove_suffix(1);
            float n = 0.0f;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || ptr != value.data() + value.size() || n <= 0.0f) return false;
            Style s = current();
            // The scale is relative to the label's size, not to an enclosing size tag: in a label
            // of 20, both 30 and 150% give 1.5.
            s.sizeScale = percent ? n / 100.0f : (fontSize > 0.0f ? n / fontSize : 1.0f);
            sizes.push_back(s);
            return true;
        }
        return false;
    };

    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t open = markup ? utf8.find('<', i) : std::string_view::npos;
        if (open == std::string_view::npos) {
            append(utf8.substr(i));
            break;
        }
        append(utf8.substr(i, open - i));
        const std::size_t close = utf8.find('>', open);
        if (close == std::string_view::npos || !apply(utf8.substr(open + 1, close - open - 1))) {
            const std::size_t end = close == std::string_view::npos ? utf8.size() : close + 1;
            append(utf8.substr(open, end - open));
            i = end;
            continue;
        }
        i = close + 1;
    }
    // Adjacent tags leave empty runs behind. Dropping them can put two runs of equal style side by
    // side, as in a<b></b>b, so neighbours need not differ.
    std::erase_if(runs, [](const TextRun& r) { return r.text.empty(); });
    return runs;
}

} // namespace platform
