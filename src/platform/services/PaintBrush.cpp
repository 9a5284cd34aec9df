/*
 * Enabling a brush puts it in a process-wide registry and disabling takes it out; live() purges
 * empty references before handing out raw pointers.
 */
#include "services/PaintBrush.h"

#include <algorithm>

#include "core/Transform.h"

namespace platform {

namespace {
std::vector<Ref<PaintBrush>>& registry() {
    static std::vector<Ref<PaintBrush>> brushes;
    return brushes;
}
} // namespace

std::vector<PaintBrush*> PaintBrush::live() {
    auto& brushes = registry();
    std::erase_if(brushes, [](const Ref<PaintBrush>& b) { return !b; });
    std::vector<PaintBrush*> out;
    out.reserve(brushes.size());
    for (const Ref<PaintBrush>& b : brushes) out.push_back(b.get());
    return out;
}

void PaintBrush::onEnable() { registry().push_back(this); }

void PaintBrush::lateUpdate() { lastPoint = transform().position(); }

void PaintBrush::onDisable() {
    // Forgetting the point here makes the next enable start with a single disc instead of a stroke
    // from the old place.
    lastPoint.reset();
    std::erase_if(registry(), [this](const Ref<PaintBrush>& b) { return !b || b.get() == this; });
}

} // namespace platform
