/*
 * Switches a set of rectangles between their portrait and landscape placements when the screen's
 * shape crosses from one to the other. A square screen counts as portrait.
 */
#include "ui/OrientationLayout.h"

#include "core/Transform.h"
#include "render/Screen.h"
#include "ui/RectTransform.h"

namespace platform {

bool OrientationLayout::landscapeScreen() { return Screen::width() > Screen::height(); }

OrientationLayout::Placement OrientationLayout::current(RectTransform& r) {
    return {r.anchorMin(), r.anchorMax(), r.sizeDelta(), r.anchoredPosition(), r.pivot(), r.transform().localScale().x};
}

// applied_ starts at -1, so the first call always places the entries. Later calls return early
// until the orientation flips, leaving changes made in between alone.
void OrientationLayout::apply() {
    const int wanted = landscapeScreen() ? 1 : 0;
    if (wanted == applied_) return;
    applied_ = wanted;
    for (const Entry& e : entries) {
        RectTransform* r = e.rect.get();
        if (r == nullptr) continue;
        const Placement& p = wanted ? e.landscape : e.portrait;
        r->setAnchors(p.anchorMin, p.anchorMax);
        r->setPivot(p.pivot);
        r->setSizeDelta(p.size);
        // Set after anchors, pivot and size, because those setters carry the old anchored position
        // along.
        r->setAnchoredPosition(p.position);
        r->transform().setLocalScale(glm::vec3(p.scale));
    }
}

} // namespace platform
