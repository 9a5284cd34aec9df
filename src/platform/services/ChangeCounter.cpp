/*
 * Measures how many pixels of a painted texture differ from a reference, within an optional mask.
 * counts gathers the identities of the textures involved and calls recount only when they differ
 * from those behind the cached result. Enabled counters sit in a shared registry, which sum falls
 * back on when it is given no list.
 */
#include "services/ChangeCounter.h"

#include <algorithm>
#include <cstdlib>

#include "core/GameObject.h"
#include "render/Texture.h"
#include "services/PaintableTexture.h"

namespace platform {

namespace {
std::vector<Ref<ChangeCounter>>& registry() {
    static std::vector<Ref<ChangeCounter>> counters;
    return counters;
}

// The pixel of `texture` at the texture coordinate of pixel (x, y) of a w × h texture.
glm::u8vec4 sampleAt(const Texture& texture, int x, int y, int w, int h) {
    // Multiplying before dividing, in 64 bits, keeps precision and avoids overflow. Pixel 3 of 4
    // read from a texture 8 wide gives 3 * 8 / 4 = 6; as x stays below w, the result stays below
    // the width.
    const int sx = static_cast<int>(static_cast<std::int64_t>(x) * texture.width() / w);
    const int sy = static_cast<int>(static_cast<std::int64_t>(y) * texture.height() / h);
    return texture.pixels()[sy * texture.width() + sx];
}

void addIdentity(std::vector<std::uint64_t>& out, const Texture* texture) {
    out.push_back(texture ? texture->id() : 0);
    out.push_back(texture ? texture->version() : 0);
}
} // namespace

float ChangeCounter::Counts::ratio() const {
    return total == 0 ? 0.0f : static_cast<float>(changed) / static_cast<float>(total);
}

void ChangeCounter::setMaskTexture(std::shared_ptr<const Texture> mask) { mask_ = std::move(mask); }

void ChangeCounter::setReferenceTexture(std::shared_ptr<const Texture> reference) { reference_ = std::move(reference); }

const Texture* ChangeCounter::painted() const {
    const PaintableTexture* paintable = paintableTexture ? paintableTexture.get() : getComponent<PaintableTexture>();
    return paintable ? paintable->paintedTexture().get() : nullptr;
}

ChangeCounter::Counts ChangeCounter::counts() const {
    const Texture* target = painted();
    if (target == nullptr) return {};
    std::vector<std::uint64_t> from;
    // The order is fixed and a missing texture adds two zeros, so setting, removing or swapping a
    // mask or reference shows up as well as a repaint.
    for (const Texture* t : {target, mask_.get(), reference_.get()}) addIdentity(from, t);
    if (from != countedFrom_) {
        recount(*target);
        countedFrom_ = std::move(from);
    }
    return counts_;
}

void ChangeCounter::recount(const Texture& target) const {
    const int w = target.width(), h = target.height();
    // Truncated to whole steps: a tolerance of 0.1 gives 25.5, so 25, and a channel must differ by
    // at least 26 to count.
    const int limit = static_cast<int>(tolerance * 255.0f);
    Counts c;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (mask_ && sampleAt(*mask_, x, y, w, h).a < 128) continue;
            ++c.total;
            if (reference_ == nullptr) continue;
            const glm::u8vec4 p = target.pixels()[y * w + x], r = sampleAt(*reference_, x, y, w, h);
            for (int i = 0; i < 4; ++i) {
                if (std::abs(int(p[i]) - int(r[i])) > limit) {
                    ++c.changed;
                    // One differing channel, alpha included, is enough; stopping here keeps a
                    // pixel from being counted twice.
                    break;
                }
            }
        }
    }
    counts_ = c;
}

// Adds pixels rather than averaging ratios, so larger areas weigh more: 50 of 100 and 0 of 300
// make 50 of 400, a ratio of 0.125.
ChangeCounter::Counts ChangeCounter::sum(const std::vector<Ref<ChangeCounter>>& counters) {
    auto& all = registry();
    std::erase_if(all, [](const Ref<ChangeCounter>& c) { return !c; });
    Counts total;
    for (const Ref<ChangeCounter>& counter : counters.empty() ? all : counters) {
        if (!counter) continue;
        const Counts c = counter->counts();
        total.total += c.total;
        total.changed += c.changed;
    }
    return total;
}

void ChangeCounter::onEnable() { registry().push_back(this); }

void ChangeCounter::onDisable() {
    std::erase_if(registry(), [this](const Ref<ChangeCounter>& c) { return !c || c.get() == this; });
}

} // namespace platform
