#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "render/Rect.h"

namespace platform {

// The layout rectangle of a UI object. Its parent's rectangle gives the anchors (fractions of the
// parent's size); the rectangle's size is the anchored span plus sizeDelta, and its pivot sits
// anchoredPosition away from the anchor point. The object's Transform stays the one truth for its
// position: anchoredPosition is read from the transform's local position, and when the parent's
// rectangle changes (a new window size) the next layout pass keeps anchoredPosition, moving the
// object with its anchors.
class RectTransform final : public Component {
public:
    RectTransform() { ++structureChanges_; }
    // Counts the changes that may reach any canvas: a rectangle made (before it has a parent), a
    // canvas made, gone or put under another parent (it may become a root, or stop being one).
    // Every root canvas lays out again when it moves.
    static std::uint64_t structureChanges() { return structureChanges_; }
    static void noteStructureChange() { ++structureChanges_; }

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition();
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setAnchors(glm::vec2 both) { setAnchors(both, both); }
    void setPivot(glm::vec2 pivot);
    void setSizeDelta(glm::vec2 sizeDelta);
    void setAnchoredPosition(glm::vec2 position);
    // The size the rectangle ends up with, whatever its anchors.
    void setSize(glm::vec2 size);
    // Fills the parent, inset by `margin` on every side.
    void stretch(float margin = 0.0f);

    // In the object's own space: the pivot is at (0, 0).
    Rect rect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> worldCorners() const;
    // The box around the world corners in the canvas plane (x, y): pixels on a screen canvas.
    Rect worldBounds() const;

    // Called by the canvas's layout pass (parents before children) with the parent's rectangle
    // (null: the parent has none); returns this one's, for the children.
    Rect applyLayout(const Rect* parent);

protected:
    // Under its new parent it takes its place in the next layout pass of the canvas above.
    void onTransformParentChanged() override { markLayoutDirty(); }

private:
    // A rectangle changed shape: the root canvas above it lays its tree out again.
    void markLayoutDirty();
    RectTransform* parentRect() const;
    glm::vec2 anchorReference() const;
    Rect rectIn(const Rect* parent) const;
    glm::vec2 referenceIn(const Rect* parent) const;
    void keepAnchoredPosition(glm::vec2 position);

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // Where the anchor point was when the local position was last related to it.
    glm::vec2 reference_{0.0f};
    const Transform* referenceParent_ = nullptr;
    bool referenceKnown_ = false;
    static inline std::uint64_t structureChanges_ = 0;
};

} // namespace platform
