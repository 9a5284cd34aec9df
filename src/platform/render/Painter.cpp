/*
 * Draws antialiased shapes into a region of a texture. Each shape supplies a signed distance
 * function, negative inside, and a bounding rectangle; one fill routine turns distance into
 * coverage per pixel, asks the paint for a colour and blends it over what is there. Coordinates
 * are relative to the region's origin, and paints see the same coordinates as shapes.
 */
#include "render/Painter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace platform {

Painter::Painter(Texture& target, Rect region) : target_(target), region_(region) {}

Painter::Paint Painter::solid(glm::vec4 color) {
    return [color](glm::vec2) { return color; };
}

Painter::Paint Painter::vertical(glm::vec4 bottom, glm::vec4 top, float y0, float y1) {
    return [=](glm::vec2 p) { return glm::mix(bottom, top, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Painter::Paint Painter::radial(glm::vec4 inner, glm::vec4 outer, glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::mix(inner, outer, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f)); };
}

// Composites src over the stored pixel, whose colour is not premultiplied by alpha. Pixels outside
// the region are ignored.
void Painter::blend(int x, int y, glm::vec4 src, float coverage) {
    const int tx = static_cast<int>(region_.x) + x, ty = static_cast<int>(region_.y) + y;
    if (x < 0 || y < 0 || x >= static_cast<int>(region_.width) || y >= static_cast<int>(region_.height)) return;
    glm::u8vec4& px = target_.pixels()[static_cast<std::size_t>(ty) * target_.width() + tx];
    glm::vec4 dst = glm::vec4(px) / 255.0f;
    const float a = src.w * coverage;
    const float outA = a + dst.w * (1.0f - a);
    // Dividing by the combined alpha keeps colour separate from it: opaque red at coverage 0.5
    // over a fully transparent pixel stays pure red with alpha 0.5. The zero case avoids dividing
    // by 0.
    glm::vec3 rgb = outA > 0.0f ? (glm::vec3(src) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / outA : glm::vec3(0.0f);
    // Adding 0.5 makes the truncating conversion round to nearest; full scale becomes 255.5 and
    // still stores 255.
    glm::vec4 out = glm::clamp(glm::vec4(rgb, outA), 0.0f, 1.0f) * 255.0f + 0.5f;
    px = glm::u8vec4(out);
}

void Painter::fill(const Distance& distance, const Paint& paint, Rect bounds) {
    // One extra pixel on each side leaves room for the soft edge, and clipping to the region
    // avoids visiting pixels that blend would reject.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - 1)));
    const int x1 = std::min(static_cast<int>(region_.width), static_cast<int>(std::ceil(bounds.x + bounds.width + 1)));
    const int y1 = std::min(static_cast<int>(region_.height), static_cast<int>(std::ceil(bounds.y + bounds.height + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The edge ramps over one pixel: a centre exactly on the outline gets 0.5, one half a
            // pixel inside gets 1, one half a pixel outside gets 0.
            float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage > 0.0f) blend(x, y, paint(p), coverage);
        }
    target_.markChanged();
}

float Painter::roundedRectDistance(glm::vec2 p, Rect r, float radius) {
    glm::vec2 half = r.size() * 0.5f;
    // Measures against the rectangle shrunk by the radius. For a 10 by 6 rectangle with radius 2,
    // the sharp corner gives q = (2, 2), so its distance is 2.83 - 2 = 0.83, outside the rounding.
    glm::vec2 q = glm::abs(p - r.center()) - (half - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Painter::segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    // The lower bound on the squared length covers a equal to b: t becomes 0 and the result is the
    // distance to that point.
    float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

float Painter::polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& pts) {
    float best = 1e9f;
    bool inside = false;
    // Starting j at the last point includes the closing edge, so the first point need not be
    // repeated.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        best = std::min(best, segmentDistance(p, pts[j], pts[i]));
        // Toggles for each edge crossed by a ray towards +x. Both ends must lie on different sides
        // of p.y, which also rules out horizontal edges and a zero divisor.
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}

void Painter::roundedRect(Rect r, float radius, const Paint& paint) {
    fill([=](glm::vec2 p) { return roundedRectDistance(p, r, radius); }, paint, r);
}

void Painter::roundedRectOutline(Rect r, float radius, float width, const Paint& paint) {
    // Shifting by half the width puts the whole stroke inside r: width 4 covers distances from -4
    // to 0.
    fill([=](glm::vec2 p) { return std::abs(roundedRectDistance(p, r, radius) + width * 0.5f) - width * 0.5f; }, paint, r);
}

void Painter::circle(glm::vec2 c, float radius, const Paint& paint) {
    fill([=](glm::vec2 p) { return glm::length(p - c) - radius; }, paint, {c.x - radius, c.y - radius, radius * 2, radius * 2});
}

void Painter::ring(glm::vec2 c, float radius, float width, const Paint& paint) {
    // Unlike the rectangle outline, the stroke is centred on the radius: radius 10 and width 4
    // cover 8 to 12.
    fill([=](glm::vec2 p) { return std::abs(glm::length(p - c) - radius) - width * 0.5f; }, paint,
         {c.x - radius - width, c.y - radius - width, (radius + width) * 2, (radius + width) * 2});
}

void Painter::polygon(const std::vector<glm::vec2>& points, const Paint& paint) {
    if (points.size() < 3) return;
    glm::vec2 lo = points.front(), hi = points.front();
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Capturing by reference is enough because fill finishes with the function before it returns.
    fill([&points](glm::vec2 p) { return polygonDistance(p, points); }, paint, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

void Painter::line(glm::vec2 a, glm::vec2 b, float width, const Paint& paint) {
    glm::vec2 lo = glm::min(a, b) - glm::vec2(width), hi = glm::max(a, b) + glm::vec2(width);
    // Distance to a segment gives the line round ends reaching half the width past a and b.
    fill([=](glm::vec2 p) { return segmentDistance(p, a, b) - width * 0.5f; }, paint, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

std::vector<glm::vec2> Painter::star(glm::vec2 c, float outer, float inner, int points) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Corners start towards +y and alternate outer and inner radius; 5 points make 10 corners,
        // 36 degrees apart.
        float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / points;
        float r = (i % 2 == 0) ? outer : inner;
        out.emplace_back(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
    return out;
}

} // namespace platform
