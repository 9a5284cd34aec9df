#pragma once
#include <cstdint>
#include <string>

#include "app/Dumpable.h"
#include "ui/Graphic.h"
#include "ui/TextLayout.h"

namespace platform {

// Text in its rectangle, in DejaVu Sans, with the rich-text markup of RichText. fontSize is in
// the canvas's units (the 1080×1920 reference on a screen canvas). With autoSize the font shrinks,
// down to minFontSize, until the text fits the rectangle.
class Label : public Graphic, public Dumpable {
public:
    void dumpObject(nlohmann::json& entry) const override { entry["text"] = text_; }

    Label() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    float fontSize = 48.0f;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool autoSize = false;
    float minFontSize = 12.0f;
    // A drop shadow under the text; alpha 0 draws none.
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, -4.0f};

    void populate(DrawList& out, float pixelsPerUnit) const override;

private:
    // What a layout was made from besides the text: most labels hold still, and lay out again only
    // when it or the text changes.
    struct LayoutInput {
        glm::vec4 base{0.0f};
        float pixelsPerUnit = 0.0f;
        Rect bounds;
        float fontSize = 0.0f, minFontSize = 0.0f, lineSpacing = 0.0f;
        bool bold = false, richText = false, wrap = false, autoSize = false;
        TextAlign alignment = TextAlign::Center;
        std::uint64_t atlasVersion = 0;
        bool operator==(const LayoutInput&) const = default;
    };
    LayoutInput inputOf(const Rect& bounds, const glm::vec4& base, float pixelsPerUnit) const;
    // The block, laid out again when its input changed; `size` is the font size it fits at.
    const TextBlock& laidOut(const LayoutInput& input, float& size) const;

    std::string text_;
    mutable LayoutInput laidOutFrom_;
    mutable std::string laidOutText_; // compared, not copied, each frame: no string made per frame
    mutable TextBlock block_;
    mutable float blockFontSize_ = 0.0f;
};

} // namespace platform
