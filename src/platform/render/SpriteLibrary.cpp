/*
 * Draws the game's icons, frames and cursors by code and hands them out as sprites or textures.
 * Icons come from a built-in table followed by the pictures given to add(); the first get() packs
 * them all into 1024-pixel atlas pages, and add() drops that atlas so that the next get() draws
 * everything again. Frames and cursors do not depend on add(): each set lives in a function's
 * static and is drawn once, on demand. Every drawing function works in pixels of its own picture,
 * y up, and Painter places it on the page.
 */
#include "render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "render/Painter.h"

namespace platform {
namespace {
using P = Painter;
const glm::vec4 kWhite{1, 1, 1, 1};

// Fills an atlas page row by row, with a gap between pictures so that filtering never bleeds.
class Shelf {
public:
    explicit Shelf(int size) : texture(std::make_shared<Texture>(size, size)) { texture->linearFilter = true; }
    // Goes left to right and starts a new row, above the tallest picture of the last one, when the
    // width runs out. On a 1024 page, pictures 128 wide start at 4, 136, 268 and so on, seven to a
    // row.
    Rect place(int w, int h) {
        if (x_ + w + kPad > texture->width()) {
            x_ = kPad;
            y_ += rowHeight_ + kPad;
            rowHeight_ = 0;
        }
        Rect r{static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(w), static_cast<float>(h)};
        // (full() tells beforehand whether this would run past the page's bottom)
        x_ += w + kPad;
        rowHeight_ = std::max(rowHeight_, h);
        return r;
    }
    // True when a w × h picture no longer fits on this page.
    bool full(int w, int h) const {
        // The same wrap test as in place(), but without moving the cursor; the two must stay in
        // step, or a picture could be placed where it was not checked.
        const int y = (x_ + w + kPad > texture->width()) ? y_ + rowHeight_ + kPad : y_;
        return y + h + kPad > texture->height();
    }
    std::shared_ptr<Texture> texture;

private:
    static constexpr int kPad = 4;
    int x_ = kPad, y_ = kPad, rowHeight_ = 0;
};

// Turns counter-clockwise, as y is up. The points are taken by value, so the caller's shape is
// left as it was.
std::vector<glm::vec2> rotated(std::vector<glm::vec2> pts, glm::vec2 c, float degrees) {
    const float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
    for (glm::vec2& p : pts) {
        glm::vec2 d = p - c;
        p = c + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    }
    return pts;
}

void drawArrow(Painter& p, float degrees) {
    // pointing right, then turned
    std::vector<glm::vec2> arrow = {{14, 50}, {66, 50}, {66, 22}, {114, 64}, {66, 106}, {66, 78}, {14, 78}};
    p.polygon(rotated(arrow, {64, 64}, degrees), P::solid(kWhite));
}

void drawBall(Painter& p) {
    // The gradient's centre lies up and left of the ball's, which puts the highlight there and the
    // darkest shade at the lower right rim.
    p.circle({64, 64}, 58, P::radial(kWhite, {0.72f, 0.74f, 0.80f, 1}, {48, 82}, 80));
}

void drawTrophy(Painter& p) {
    const glm::vec4 gold{1.0f, 0.78f, 0.15f, 1}, deep{0.85f, 0.56f, 0.05f, 1};
    // The handles go first, so that the cup drawn next covers their inner parts.
    p.ring({26, 84}, 16, 9, P::solid(deep));
    p.ring({102, 84}, 16, 9, P::solid(deep));
    p.polygon({{24, 116}, {104, 116}, {96, 70}, {82, 52}, {46, 52}, {32, 70}}, P::vertical(deep, gold, 52, 116));
    p.roundedRect({56, 28, 16, 26}, 3, P::solid(deep));
    p.roundedRect({34, 10, 60, 20}, 6, P::solid(gold));
    p.polygon(P::star({64, 88}, 16, 7), P::solid({1, 0.95f, 0.7f, 1}));
}

void drawLock(Painter& p) {
    const glm::vec4 metal{0.78f, 0.80f, 0.86f, 1}, body{1.0f, 0.76f, 0.20f, 1}, hole{0.35f, 0.22f, 0.05f, 1};
    p.ring({64, 78}, 26, 12, P::solid(metal));
    // The body's top edge is at the ring's centre, y = 78, so it hides the lower half of the ring
    // and leaves a shackle. It must be drawn after the ring.
    p.roundedRect({20, 10, 88, 68}, 14, P::vertical({0.92f, 0.62f, 0.10f, 1}, body, 10, 78));
    p.circle({64, 50}, 10, P::solid(hole));
    p.polygon({{58, 48}, {70, 48}, {74, 24}, {54, 24}}, P::solid(hole));
}

// Light rays from the centre, fading outwards: a shine to turn behind something won.
void drawRays(Painter& p) {
    const glm::vec2 c{128, 128};
    // Fully clear at 126, short of the picture's edge at 128, while the triangles reach out to
    // about 180: the rays end in the fade and not at a straight cut.
    const auto paint = P::radial({1, 1, 1, 0.9f}, {1, 1, 1, 0}, c, 126);
    constexpr int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // Rays are 0.52 radians apart and 0.26 wide, so light and gap are about equal.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / rays, half = 0.13f;
        auto at = [&](float angle) { return c + 180.0f * glm::vec2(std::cos(angle), std::sin(angle)); };
        p.polygon({c, at(a - half), at(a + half)}, paint);
    }
}

void drawGear(Painter& p) {
    const glm::vec2 c{64, 64};
    p.ring(c, 36, 20, P::solid(kWhite));
    for (int i = 0; i < 8; ++i) {
        // One tooth straight above the centre, narrowing from 22 to 18 pixels; eight turns of 45
        // degrees carry it round.
        const std::vector<glm::vec2> tooth = {{c.x - 11, c.y + 38}, {c.x + 11, c.y + 38}, {c.x + 9, c.y + 58}, {c.x - 9, c.y + 58}};
        p.polygon(rotated(tooth, c, 45.0f * static_cast<float>(i)), P::solid(kWhite));
    }
}

// An arc of `degrees` around `c` drawn as short strokes, for sound and vibration waves.
void drawArc(Painter& p, glm::vec2 c, float radius, float fromDegrees, float toDegrees, float width) {
    constexpr int steps = 10;
    // Point i of steps + 1: from -50 to 50 degrees the strokes span 10 degrees each, and the round
    // ends of the lines fill the joints.
    auto at = [&](int i) {
        const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps);
        return c + radius * glm::vec2(std::cos(a), std::sin(a));
    };
    for (int i = 0; i < steps; ++i) p.line(at(i), at(i + 1), width, P::solid(kWhite));
}

void drawSpeaker(Painter& p, bool on) {
    p.polygon({{14, 48}, {38, 48}, {66, 22}, {66, 106}, {38, 80}, {14, 80}}, P::solid(kWhite));
    if (on) {
        drawArc(p, {66, 64}, 22, -50, 50, 9);
        drawArc(p, {66, 64}, 42, -50, 50, 9);
        return;
    }
    p.line({80, 44}, {114, 84}, 11, P::solid(kWhite));
    p.line({80, 84}, {114, 44}, 11, P::solid(kWhite));
}

void drawVibrate(Painter& p, bool on) {
    p.roundedRectOutline({40, 12, 48, 104}, 10, 9, P::solid(kWhite));
    p.roundedRect({56, 22, 16, 6}, 3, P::solid(kWhite));
    if (on) {
        for (float side : {-1.0f, 1.0f}) {
            // `side` mirrors one zigzag to both sides of the phone: x swings between 102 and 110
            // on the right, 26 and 18 on the left.
            const float x = 64 + side * 38;
            p.line({x, 36}, {x + side * 8, 50}, 7, P::solid(kWhite));
            p.line({x + side * 8, 50}, {x, 64}, 7, P::solid(kWhite));
            p.line({x, 64}, {x + side * 8, 78}, 7, P::solid(kWhite));
            p.line({x + side * 8, 78}, {x, 92}, 7, P::solid(kWhite));
        }
        return;
    }
    p.line({18, 14}, {110, 114}, 11, P::solid(kWhite));
}

void drawButton(Painter& p) {
    p.roundedRect({2, 2, 124, 124}, 36, P::solid({0.70f, 0.70f, 0.70f, 1}));
    // The face starts 10 pixels higher than the grey shape beneath, which leaves a darker lip
    // along the bottom. Its lower corners end at y = 12 + 36 = 48, which is why the button's
    // bottom border is 48 and not 44.
    p.roundedRect({2, 12, 124, 114}, 36, P::vertical({0.94f, 0.94f, 0.94f, 1}, kWhite, 12, 126));
}

using Draw = void (*)(Painter&);
struct Recipe {
    const char* name;
    int w, h;
    // Left, bottom, right, top, as Sprite takes it; all zero for a picture that is not
    // nine-sliced.
    glm::vec4 border;
    Draw draw;
};

// Borders must clear the rounded corners. In "panel" the corners end at 2 + 36 = 38 and the border
// at 44, so even the 4 pixels more that Sprite::solidMiddle() looks at are plain white. "white"
// gives a distance of -1 everywhere, which is inside the shape, so it has no soft edge.
const Recipe kRecipes[] = {
    {"white", 8, 8, {0, 0, 0, 0}, [](Painter& p) { p.fill([](glm::vec2) { return -1.0f; }, P::solid(kWhite), {0, 0, 8, 8}); }},
    {"circle", 128, 128, {0, 0, 0, 0}, [](Painter& p) { p.circle({64, 64}, 62, P::solid(kWhite)); }},
    {"soft_dot", 64, 64, {0, 0, 0, 0},
     [](Painter& p) { p.circle({32, 32}, 31, P::radial(kWhite, {1, 1, 1, 0}, {32, 32}, 31)); }},
    {"panel", 128, 128, {44, 44, 44, 44}, [](Painter& p) { p.roundedRect({2, 2, 124, 124}, 36, P::solid(kWhite)); }},
    {"button", 128, 128, {44, 48, 44, 44}, drawButton},
    {"pill", 128, 64, {32, 31, 32, 31}, [](Painter& p) { p.roundedRect({2, 2, 124, 60}, 30, P::solid(kWhite)); }},
    {"outline", 128, 128, {44, 44, 44, 44}, [](Painter& p) { p.roundedRectOutline({2, 2, 124, 124}, 36, 8, P::solid(kWhite)); }},
    {"ball", 128, 128, {0, 0, 0, 0}, drawBall},
    {"star", 128, 128, {0, 0, 0, 0}, [](Painter& p) { p.polygon(P::star({64, 60}, 60, 26), P::solid(kWhite)); }},
    {"check", 128, 128, {0, 0, 0, 0},
     [](Painter& p) {
         // Both strokes share the point (52, 34), where their round ends form the elbow.
         p.line({22, 66}, {52, 34}, 20, P::solid(kWhite));
         p.line({52, 34}, {108, 98}, 20, P::solid(kWhite));
     }},
    {"trophy", 128, 128, {0, 0, 0, 0}, drawTrophy},
    {"lock", 128, 128, {0, 0, 0, 0}, drawLock},
    {"arrow_right", 128, 128, {0, 0, 0, 0}, [](Painter& p) { drawArrow(p, 0); }},
    {"arrow_up", 128, 128, {0, 0, 0, 0}, [](Painter& p) { drawArrow(p, 90); }},
    {"arrow_left", 128, 128, {0, 0, 0, 0}, [](Painter& p) { drawArrow(p, 180); }},
    {"arrow_down", 128, 128, {0, 0, 0, 0}, [](Painter& p) { drawArrow(p, 270); }},
    {"rays", 256, 256, {0, 0, 0, 0}, drawRays},
    {"gear", 128, 128, {0, 0, 0, 0}, drawGear},
    {"sound_on", 128, 128, {0, 0, 0, 0}, [](Painter& p) { drawSpeaker(p, true); }},
    {"sound_off", 128, 128, {0, 0, 0, 0}, [](Painter& p) { drawSpeaker(p, false); }},
    {"vibrate_on", 128, 128, {0, 0, 0, 0}, [](Painter& p) { drawVibrate(p, true); }},
    {"vibrate_off", 128, 128, {0, 0, 0, 0}, [](Painter& p) { drawVibrate(p, false); }},
};

// Unlike Recipe it owns its name and takes any callable, so callers may pass temporary strings and
// lambdas with captures.
struct AddedRecipe {
    std::string name;
    int w, h;
    glm::vec4 border;
    std::function<void(Painter&)> draw;
};

// Made on first use, so a picture can be added even while other files' statics are being set up.
// The list outlives each atlas, as every rebuild draws from it again.
std::vector<AddedRecipe>& addedRecipes() {
    static std::vector<AddedRecipe> recipes;
    return recipes;
}

using Icons = std::map<std::string, std::shared_ptr<Sprite>, std::less<>>;

// Null until the first get() builds the atlas; a picture added later makes the next get() build
// it again (pictures handed out before keep the page they were drawn on).
std::unique_ptr<Icons>& iconCache() {
    static std::unique_ptr<Icons> icons;
    return icons;
}

void drawOne(Shelf& shelf, Icons& out, const std::string& name, int w, int h, glm::vec4 border,
             const std::function<void(Painter&)>& draw) {
    // Asked before place(), which does not check the height itself. The full page lives on through
    // the sprites that share it.
    if (shelf.full(w, h)) shelf = Shelf(1024);
    Rect at = shelf.place(w, h);
    Painter painter(*shelf.texture, at);
    draw(painter);
    shelf.texture->mipmaps = true;
    out[name] = std::make_shared<Sprite>(shelf.texture, at, name, border);
}

std::unique_ptr<Icons> buildIcons() {
    Shelf shelf(1024);
    auto out = std::make_unique<Icons>();
    for (const Recipe& r : kRecipes) drawOne(shelf, *out, r.name, r.w, r.h, r.border, r.draw);
    // Drawn after the built-in pictures, so an added one with the same name replaces the built-in
    // entry in the map.
    for (const AddedRecipe& r : addedRecipes()) drawOne(shelf, *out, r.name, r.w, r.h, r.border, r.draw);
    return out;
}

// Frame n: a moulding in a colour of its own, a width, an inner bead and corner ornaments that
// vary with n, so that neighbouring numbers look different.
void drawFrame(Painter& p, int n) {
    // Steps by the golden ratio and keeps the fraction: frames 1, 2 and 3 get hues 0.618, 0.236
    // and 0.854, so neighbours are far apart on the colour wheel.
    const float hue = std::fmod(static_cast<float>(n) * 0.618034f, 1.0f);
    auto hsv = [](float h, float s, float v) {
        // Hue 0 gives k = (3, 1, 1), which clamps to pure red (1, 0, 0); `s` then mixes it with
        // white and `v` scales the result.
        glm::vec3 k = glm::abs(glm::fract(glm::vec3(h) + glm::vec3(1.0f, 2.0f / 3.0f, 1.0f / 3.0f)) * 6.0f - 3.0f);
        return glm::vec4(v * glm::mix(glm::vec3(1.0f), glm::clamp(k - 1.0f, 0.0f, 1.0f), s), 1.0f);
    };
    const glm::vec4 main = hsv(hue, 0.55f, 0.85f), dark = hsv(hue, 0.65f, 0.55f), light = hsv(hue, 0.25f, 1.0f);
    // 14, 20 or 26 pixels. With the bead on even numbers and four kinds of corner, the shape
    // repeats every 12 frames, though the hue does not.
    const float width = 14.0f + static_cast<float>(n % 3) * 6.0f;
    const Rect outer{2, 2, 92, 92};
    p.fill([=](glm::vec2 q) {
        // `d` is negative inside the outer edge. With a width of 14, d = -5 gives -5, on the band,
        // while d = -20 gives 6, in the opening.
        float d = P::roundedRectDistance(q, outer, 6);
        return std::max(d, -(d + width)); // the band between the outer edge and the opening
    }, P::vertical(dark, main, 0, 96), outer);
    // Runs along the moulding at half its width from the picture's edge: for a width of 14, from 7
    // to 89 on both axes.
    if (n % 2 == 0) p.roundedRectOutline({2 + width * 0.5f - 2, 2 + width * 0.5f - 2, 96 - width + 0, 96 - width + 0}, 4, 3, P::solid(light));
    p.roundedRectOutline(outer, 6, 2, P::solid(dark));
    const glm::vec2 corners[] = {{10, 10}, {86, 10}, {10, 86}, {86, 86}};
    for (glm::vec2 c : corners) {
        switch (n % 4) {
        case 1: p.circle(c, 5, P::solid(light)); break;
        case 2: p.polygon({{c.x, c.y - 7}, {c.x + 7, c.y}, {c.x, c.y + 7}, {c.x - 7, c.y}}, P::solid(light)); break;
        case 3: p.polygon(P::star(c, 8, 3.5f), P::solid(light)); break;
        default: break;
        }
    }
}

std::vector<std::shared_ptr<Sprite>> buildFrames() {
    Shelf shelf(1024);
    // Slot 0 stays null, so that a frame's number is its index.
    std::vector<std::shared_ptr<Sprite>> out(SpriteLibrary::frameCount);
    for (int n = 1; n < SpriteLibrary::frameCount; ++n) {
        Rect at = shelf.place(96, 96);
        Painter painter(*shelf.texture, at);
        drawFrame(painter, n);
        // The border of 36 holds the widest moulding, which ends at 2 + 26 = 28, and the corner
        // ornaments, so stretching leaves them alone.
        out[static_cast<std::size_t>(n)] =
            std::make_shared<Sprite>(shelf.texture, at, "frame_" + std::to_string(n), glm::vec4(36.0f));
    }
    shelf.texture->mipmaps = true;
    return out;
}

void drawCursor(Painter& p, bool pressed) {
    // An arrow whose tip sits at (110, 5) from the top-left, i.e. (110, 122) from the bottom-left.
    std::vector<glm::vec2> arrow = {{110, 122}, {58, 110}, {76, 92}, {30, 46}, {46, 30}, {92, 76}, {110, 58}};
    const glm::vec4 fill = pressed ? glm::vec4(1.0f, 0.82f, 0.2f, 1) : kWhite;
    p.polygon(arrow, P::solid({0.1f, 0.1f, 0.15f, 1}));
    const glm::vec2 c(84, 88);
    // Shrinks the arrow towards a point inside it, so the dark one drawn before shows as a rim.
    // The tip moves from (110, 122) to about (102.7, 112.5).
    for (glm::vec2& q : arrow) q = c + (q - c) * 0.72f;
    p.polygon(arrow, P::solid(fill));
}
} // namespace

std::shared_ptr<Sprite> SpriteLibrary::get(std::string_view name) {
    std::unique_ptr<Icons>& icons = iconCache();
    if (!icons) icons = buildIcons();
    // The map's std::less<> lets a string_view be looked up without making a string. An unknown
    // name gives null.
    auto it = icons->find(name);
    return it == icons->end() ? nullptr : it->second;
}

// `draw` is kept and run again at each rebuild, not here, so whatever it captures must stay valid
// after this call.
void SpriteLibrary::add(const std::string& name, int width, int height, glm::vec4 border, std::function<void(Painter&)> draw) {
    std::vector<AddedRecipe>& recipes = addedRecipes();
    auto same = std::find_if(recipes.begin(), recipes.end(), [&](const AddedRecipe& r) { return r.name == name; });
    // One entry per name: the replaced picture would otherwise still be drawn and take up atlas
    // space.
    if (same != recipes.end()) recipes.erase(same);
    recipes.push_back({name, width, height, border, std::move(draw)});
    iconCache().reset();
}

std::shared_ptr<Sprite> SpriteLibrary::frame(int number) {
    // The first call draws every frame, whatever number it asks for; later calls only index the
    // list.
    static const auto frames = buildFrames();
    if (number <= 0 || number >= frameCount) return nullptr;
    return frames[static_cast<std::size_t>(number)];
}

std::shared_ptr<Texture> SpriteLibrary::cursorTexture(bool pressed) {
    // One slot for each state, filled when first asked for; callers share the same texture
    // afterwards.
    static std::shared_ptr<Texture> cursors[2];
    auto& t = cursors[pressed ? 1 : 0];
    if (!t) {
        t = std::make_shared<Texture>(128, 128);
        Painter painter(*t, {0, 0, 128, 128});
        drawCursor(painter, pressed);
    }
    return t;
}

} // namespace platform
