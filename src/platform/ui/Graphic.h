#pragma once
#include <glm/glm.hpp>

#include "core/Component.h"
#include "render/DrawList.h"
#include "render/Rect.h"

namespace platform {

class Canvas;
class RectTransform;

// Something a canvas draws in its RectTransform's rectangle: an image or a label. A graphic that
// is a raycast target takes pointer hits (and blocks them from what lies behind it).
class Graphic : public Component {
public:
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& color) { color_ = color; }
    bool raycastTarget = true;

    // A button's look (normal, pressed, disabled) multiplies the colour.
    void setTint(const glm::vec4& tint) { tint_ = tint; }
    glm::vec4 tint() const { return tint_; }
    glm::vec4 drawColor() const { return color_ * tint_; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Appends this graphic's quads in world space; pixelsPerUnit is the screen pixels per unit of
    // the graphic's own space, which text uses to pick a sharp glyph size.
    virtual void populate(DrawList& out, float pixelsPerUnit) const = 0;

protected:
    // One quad over the local rectangle `r`, through the object's world matrix.
    void emit(DrawList& out, const glm::mat4& world, Rect r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color,
              const Texture* texture) const;

private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
};

} // namespace platform
