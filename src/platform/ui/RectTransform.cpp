/*
 * Computes UI rectangles from anchors, pivot and size, and keeps each object's local position tied
 * to its anchor point. The link is the stored reference_, the anchor point at the time the two
 * were last related: the setters refresh it at once, while applyLayout() does so during the
 * canvas's pass and moves the object if the point has shifted. Shape changes mark the outermost
 * canvas above for another pass.
 */
#include "ui/RectTransform.h"

#include "core/GameObject.h"
#include "ui/Canvas.h"

namespace platform {

void RectTransform::markLayoutDirty() {
    Canvas* root = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
    if (root != nullptr) root->markLayoutDirty();
}

// Only the direct parent counts; a plain Transform in between means there is no parent rectangle.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

// With a parent 1000 wide, anchors 0 to 1 and a sizeDelta of -40, the width is 960 and a pivot of
// 0.5 puts the left edge at -480. Without a parent, sizeDelta is the whole size.
Rect RectTransform::rectIn(const Rect* parent) const {
    glm::vec2 size = sizeDelta_;
    if (parent != nullptr) size += parent->size() * (anchorMax_ - anchorMin_);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Works its way up the chain of parents on each call; the layout pass avoids this by handing the
// parent's rectangle to applyLayout().
Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return rectIn(nullptr);
    const Rect pr = parent->rect();
    return rectIn(&pr);
}

// The pivot picks a point within the anchored span. For a parent from -500 to 500, anchors 0.2 and
// 0.6 and a pivot of 0.25 give 0.2 + 0.4 * 0.25 = 0.3, so the point is at -200.
glm::vec2 RectTransform::referenceIn(const Rect* parent) const {
    if (parent == nullptr) return glm::vec2(0.0f);
    return parent->min() + parent->size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 RectTransform::anchorReference() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return referenceIn(nullptr);
    const Rect pr = parent->rect();
    return referenceIn(&pr);
}

// Measures from the stored reference, not a fresh one. If the parent has been resized since, the
// answer is still the offset held before, which is what the next layout pass restores.
glm::vec2 RectTransform::anchoredPosition() {
    if (!referenceKnown_ || referenceParent_ != transform().parent()) {
        reference_ = anchorReference();
        referenceParent_ = transform().parent();
        referenceKnown_ = true;
    }
    return glm::vec2(transform().localPosition()) - reference_;
}

// Takes a fresh reference and moves the object to `position` from it, leaving z alone. The
// transform is written only when the position really differs.
void RectTransform::keepAnchoredPosition(glm::vec2 position) {
    reference_ = anchorReference();
    referenceParent_ = transform().parent();
    referenceKnown_ = true;
    glm::vec3 local = transform().localPosition();
    glm::vec2 target = reference_ + position;
    if (glm::vec2(local) != target) transform().setLocalPosition({target, local.z});
}

void RectTransform::setAnchoredPosition(glm::vec2 position) { keepAnchoredPosition(position); }

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    // Read before the anchors change, since the reference is computed from them; the object then
    // moves to keep this offset from its new anchor point.
    glm::vec2 p = anchoredPosition();
    if (min != anchorMin_ || max != anchorMax_) markLayoutDirty();
    anchorMin_ = min;
    anchorMax_ = max;
    keepAnchoredPosition(p);
}

void RectTransform::setPivot(glm::vec2 pivot) {
    glm::vec2 p = anchoredPosition();
    if (pivot != pivot_) markLayoutDirty();
    pivot_ = pivot;
    keepAnchoredPosition(p);
}

void RectTransform::setSizeDelta(glm::vec2 sizeDelta) {
    glm::vec2 p = anchoredPosition();
    if (sizeDelta != sizeDelta_) markLayoutDirty();
    sizeDelta_ = sizeDelta;
    keepAnchoredPosition(p);
}

// Takes the anchored span off again: a width of 300 across a span of 1000 becomes a sizeDelta of
// -700.
void RectTransform::setSize(glm::vec2 size) {
    glm::vec2 span(0.0f);
    if (RectTransform* parent = parentRect()) span = parent->rect().size() * (anchorMax_ - anchorMin_);
    setSizeDelta(size - span);
}

void RectTransform::stretch(float margin) {
    setAnchors({0, 0}, {1, 1});
    setPivot({0.5f, 0.5f});
    if (sizeDelta_ != glm::vec2(-2.0f * margin)) markLayoutDirty();
    // The margin comes off both sides, so 10 gives a sizeDelta of -20; the centred pivot and zero
    // position then share it evenly.
    sizeDelta_ = glm::vec2(-2.0f * margin);
    keepAnchoredPosition(glm::vec2(0.0f));
}

// The order goes up the left side first, unlike the quads of Graphic::emit(), which go along the
// bottom.
std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    glm::mat4 m = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

// For a rotated object this is the enclosing upright box, larger than the rectangle itself.
Rect RectTransform::worldBounds() const {
    const auto corners = worldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::applyLayout(const Rect* parent) {
    // A new parent (a pooled item placed under another panel) keeps its world placement; the same
    // parent with a new rectangle keeps the anchored position.
    if (!referenceKnown_ || referenceParent_ != transform().parent()) {
        // Only the reference is recorded here, so the local position is left untouched.
        reference_ = referenceIn(parent);
        referenceParent_ = transform().parent();
        referenceKnown_ = true;
        return rectIn(parent);
    }
    const glm::vec2 reference = referenceIn(parent);
    if (reference != reference_) {
        const glm::vec3 local = transform().localPosition();
        // Carries the old offset over to the new anchor point. If the point moves from 500 to 600
        // and the object was at 450, its offset of -50 puts it at 550.
        const glm::vec2 target = reference + (glm::vec2(local) - reference_);
        reference_ = reference;
        if (glm::vec2(local) != target) transform().setLocalPosition({target, local.z});
    }
    return rectIn(parent);
}

} // namespace platform
