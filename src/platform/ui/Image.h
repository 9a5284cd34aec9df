#pragma once
#include <memory>

#include "app/Dumpable.h"
#include "render/Sprite.h"
#include "ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillOrigin { Left, Right };

// A sprite (or a plain colour without one) over its rectangle. Sliced keeps the sprite's border
// at its size while the middle stretches; Filled shows only the fillAmount share of the width,
// from the fill origin, as progress bars do.
class Image : public Graphic, public Dumpable {
public:
    void dumpObject(nlohmann::json& entry) const override { entry["fill"] = fillAmount_; }

    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    ImageType type = ImageType::Simple;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool preserveAspect = false;
    // Border size: 1 draws a sprite border pixel as one canvas unit.
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    void populate(DrawList& out, float pixelsPerUnit) const override;

private:
    void populateSliced(DrawList& out, const glm::mat4& world, Rect r, const glm::vec4& color) const;

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

} // namespace platform
