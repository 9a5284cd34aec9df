#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace platform {

class PaintableTexture;
class Texture;

// Counts how much of a paintable texture has been painted. The mask picks the pixels that count
// (alpha of at least one half), the reference is what an unchanged pixel looks like: a counted
// pixel is changed once one of its channels differs from the reference by more than `tolerance`.
// Mask and reference are read at the painted pixel's texture coordinate, so their sizes may
// differ from the painted texture's. No mask counts every pixel; no reference counts none as
// changed. Counts are redone only when one of the three textures has changed.
class ChangeCounter final : public Component {
public:
    struct Counts {
        std::int64_t total = 0;
        std::int64_t changed = 0;
        // changed / total in single precision, 0 when nothing is counted.
        float ratio() const;
    };

    // Null: the paintable texture on this object.
    Ref<PaintableTexture> paintableTexture;
    float tolerance = 0.1f;

    void setMaskTexture(std::shared_ptr<const Texture> mask);
    void setReferenceTexture(std::shared_ptr<const Texture> reference);
    const std::shared_ptr<const Texture>& maskTexture() const { return mask_; }
    const std::shared_ptr<const Texture>& referenceTexture() const { return reference_; }

    Counts counts() const;
    // The sum over `counters` (null entries skipped), or over every enabled counter when the list
    // is empty.
    static Counts sum(const std::vector<Ref<ChangeCounter>>& counters);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    const Texture* painted() const;
    void recount(const Texture& painted) const;

    std::shared_ptr<const Texture> mask_;
    std::shared_ptr<const Texture> reference_;
    // What the cached counts were made from: texture ids and versions.
    mutable std::vector<std::uint64_t> countedFrom_;
    mutable Counts counts_;
};

} // namespace platform
