/*
 * Each update puts the working copy on the material, then turns every active brush's movement into
 * a stroke. A stroke becomes a row of discs; each disc centre is mapped from world space to a
 * texture coordinate, and a centre off the surface is skipped. Pixels are then overwritten in the
 * copy, without blending, and the texture is marked changed only if one differs.
 */
#include "services/PaintableTexture.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/Texture.h"
#include "services/PaintBrush.h"

namespace platform {

void PaintableTexture::setTexture(std::shared_ptr<const Texture> texture) {
    texture_ = std::move(texture);
    // Cleared before the null test, so a null texture leaves no copy and painting stops.
    painted_.reset();
    if (texture_ == nullptr) return;
    painted_ = std::make_shared<Texture>(texture_->width(), texture_->height());
    std::copy_n(texture_->pixels(), texture_->width() * texture_->height(), painted_->pixels());
    painted_->markChanged();
    showPainted();
}

bool PaintableTexture::textureCoordAt(const glm::vec3& worldPoint, glm::vec2& uv) const {
    const glm::vec3 local = transform().inverseTransformPoint(worldPoint);
    // Scaled back to world units to compare with `reach`: local y 0.4 at scale 2 is 0.8. The edges
    // stay in local units, where they are ±0.5 at any scale.
    const float height = std::abs(local.y * transform().lossyScale().y);
    if (height > reach || std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f) return false;
    uv = {local.x + 0.5f, local.z + 0.5f};
    return true;
}

bool PaintableTexture::paintAt(const glm::vec3& worldPoint, float worldRadius, const glm::vec4& color) {
    glm::vec2 uv;
    if (painted_ == nullptr || !textureCoordAt(worldPoint, uv)) return false;
    stampDisc(uv, worldRadius, color);
    return true;
}

void PaintableTexture::paintStroke(const glm::vec3& from, const glm::vec3& to, float worldRadius, const glm::vec4& color) {
    // The minimum keeps a zero radius from dividing by zero. Radius 0.5 gives spacing 0.25, so a
    // stroke of 1.1 takes 5 discs; the cap of 64 bounds the cost of a long jump.
    const float spacing = std::max(worldRadius * 0.5f, 0.01f);
    const int steps = std::min(64, static_cast<int>(std::ceil(glm::length(to - from) / spacing)));
    for (int i = 1; i <= steps; ++i) paintAt(from + (to - from) * (static_cast<float>(i) / steps), worldRadius, color);
    // A brush that has not moved, or has no last point yet, still leaves one disc.
    if (steps == 0) paintAt(to, worldRadius, color);
}

// The disc is an ellipse in pixels when the surface is scaled unevenly, a circle in the world.
void PaintableTexture::stampDisc(glm::vec2 uv, float worldRadius, const glm::vec4& color) {
    const int w = painted_->width(), h = painted_->height();
    const glm::vec3 size = transform().lossyScale();
    // World radius to pixels: 0.5 on a surface 10 wide with 256 pixels gives 12.8.
    const float rx = worldRadius / std::max(std::abs(size.x), 1e-6f) * w;
    const float ry = worldRadius / std::max(std::abs(size.z), 1e-6f) * h;
    const float cx = uv.x * w, cy = uv.y * h;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx))), x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + rx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))), y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + ry)));
    // Adding 0.5 rounds instead of truncating: 0.5 becomes 127.5, then 128.
    const glm::u8vec4 flat(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    glm::u8vec4* pixels = painted_->pixels();
    bool changed = false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy > 1.0f) continue;
            glm::u8vec4 paint = flat;
            if (revealTexture != nullptr) {
                // Nearest-pixel scaling lets the two pictures differ in size: x 100 of 256 reads
                // column 200 of 512.
                const int sx = x * revealTexture->width() / w, sy = y * revealTexture->height() / h;
                paint = revealTexture->pixels()[sy * revealTexture->width() + sx];
            }
            glm::u8vec4& p = pixels[y * w + x];
            if (p != paint) { p = paint; changed = true; }
        }
    }
    if (changed) painted_->markChanged();
}

void PaintableTexture::update() {
    showPainted();
    if (painted_ == nullptr) return;
    for (PaintBrush* brush : PaintBrush::live()) {
        if (!brush->isActiveAndEnabled()) continue;
        const glm::vec3 at = brush->transform().position();
        paintStroke(brush->lastPoint.value_or(at), at, brush->radius, brush->color);
    }
}

// While enabled the surface shows its painted copy, whatever texture its material was given since.
void PaintableTexture::showPainted() {
    auto* renderer = getComponent<MeshRenderer>();
    if (renderer == nullptr || renderer->material() == nullptr || painted_ == nullptr) return;
    renderer->material()->mainTexture = painted_;
}

std::shared_ptr<const Mesh> PaintableTexture::surfaceMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        const glm::vec3 up(0, 1, 0);
        // The corners run counter-clockwise seen from above, so both triangles face up.
        std::vector<MeshVertex> v{{{-0.5f, 0, -0.5f}, up, {0, 0}}, {{-0.5f, 0, 0.5f}, up, {0, 1}},
                                  {{0.5f, 0, 0.5f}, up, {1, 1}},   {{0.5f, 0, -0.5f}, up, {1, 0}}};
        return std::make_shared<const Mesh>(std::move(v), std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    }();
    return mesh;
}

} // namespace platform
