/*
 * Draws the game's own sprites and computes its short sounds in code, then registers them by name.
 * Each sprite function paints in a 128 by 128 box with y pointing up, later shapes covering
 * earlier ones. Each sound function gives the sample for a time t in seconds.
 */
#include "scenes/GameArt.h"

#include <algorithm>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteLibrary.h"

using namespace platform;
using P = Painter;

namespace {

void drawCoin(Painter& p) {
    const glm::vec4 rim{0.80f, 0.52f, 0.06f, 1}, face{1.0f, 0.80f, 0.18f, 1}, light{1.0f, 0.92f, 0.45f, 1};
    // The darker disc lies 4 units below the rim's, so only a thin crescent shows at the bottom
    // and gives the coin its thickness.
    p.circle({64, 62}, 58, P::solid(rim * glm::vec4(0.8f, 0.8f, 0.8f, 1)));
    p.circle({64, 66}, 58, P::solid(rim));
    // A radius of 47 inside 58 leaves a rim 11 wide.
    p.circle({64, 66}, 47, P::vertical(face, light, 20, 110));
    p.polygon(P::star({64, 66}, 30, 13), P::solid(rim));
    p.line({34, 96}, {46, 106}, 6, P::solid({1, 1, 1, 0.7f}));
}

void drawDiamond(Painter& p) {
    const glm::vec4 base{0.20f, 0.78f, 0.98f, 1}, dark{0.10f, 0.50f, 0.86f, 1}, light{0.70f, 0.95f, 1.0f, 1};
    std::vector<glm::vec2> gem = {{10, 84}, {36, 112}, {92, 112}, {118, 84}, {64, 12}};
    p.polygon(gem, P::solid(base));
    // The facets are laid over the full outline and share its corner points, so a change to the
    // outline has to be repeated in them.
    p.polygon({{64, 12}, {118, 84}, {92, 112}, {78, 84}}, P::solid(dark));
    p.polygon({{10, 84}, {36, 112}, {50, 84}}, P::solid(light));
    p.polygon({{50, 84}, {78, 84}, {64, 112}}, P::solid(light));
    p.polygon({{10, 84}, {118, 84}, {116, 80}, {12, 80}}, P::solid({1, 1, 1, 0.5f}));
}

// A hand pointing up with its index finger, white with a dark rim: it shows a new player where to
// press. The fingertip is at the top left (44, 120) of its 128 × 128 box.
void drawHand(Painter& p) {
    // Strokes and the palm widen by twice the grow value, circles by one, because a radius counts
    // one side only. With 6, the finger goes from 24 to 36 wide, which is 6 more on each side.
    auto shapes = [&p](float grow, glm::vec4 colour) {
        const auto paint = P::solid(colour);
        p.line({44, 62}, {44, 108}, 24 + 2 * grow, paint);
        p.roundedRect({26 - grow, 8 - grow, 72 + 2 * grow, 66 + 2 * grow}, 20 + grow, paint);
        for (glm::vec2 knuckle : {glm::vec2{64, 66}, glm::vec2{80, 62}, glm::vec2{94, 54}}) p.circle(knuckle, 11 + grow, paint);
        p.line({30, 44}, {14, 62}, 18 + 2 * grow, paint);
    };
    // The grown dark shape must come first; the white one then covers all but its edge.
    shapes(6, {0.12f, 0.10f, 0.20f, 1});
    shapes(0, {1, 1, 1, 1});
}

// Two beamed notes, crossed out when off.
void drawMusic(Painter& p, bool on) {
    const auto white = P::solid({1, 1, 1, 1});
    p.circle({34, 30}, 16, white);
    p.circle({88, 40}, 16, white);
    p.line({46, 32}, {46, 104}, 8, white);
    p.line({100, 42}, {100, 114}, 8, white);
    p.polygon({{42, 92}, {104, 102}, {104, 118}, {42, 108}}, white);
    if (!on) p.line({14, 14}, {114, 114}, 10, P::solid({0.9f, 0.3f, 0.3f, 1}));
}

// Two bright notes: a coin landing in the counter.
std::shared_ptr<const AudioClip> coinSound() {
    return ClipSynth::render("coin", 0.25f, [](float t) {
        const bool first = t < 0.07f;
        // The second note's decay counts from its own start: at t = 0.10 it is 0.03 into its fade,
        // so it begins at full strength.
        return 0.5f * ClipSynth::tone(first ? 988.0f : 1319.0f, t) * ClipSynth::decay(first ? t : t - 0.07f, 14);
    });
}

// A rising arpeggio with a sparkle an octave up.
std::shared_ptr<const AudioClip> diamondSound() {
    return ClipSynth::render("diamond", 0.45f, [](float t) {
        const float notes[] = {1047, 1319, 1568, 2093};
        // A note starts every 0.08 seconds: t = 0.20 gives k = 2 and a local time of 0.04. The
        // limit of 3 keeps the index inside the array and lets the last note ring from 0.24 to the
        // end.
        const int k = std::min(3, static_cast<int>(t / 0.08f));
        const float local = t - static_cast<float>(k) * 0.08f;
        return 0.4f * ClipSynth::tone(notes[k], t) * ClipSynth::decay(local, 9) +
               0.15f * ClipSynth::tone(notes[k] * 2.0f, t) * ClipSynth::decay(local, 16);
    });
}

} // namespace

void GameArt::install() {
    // Sprites and clips are kept in separate libraries, so "coin" and "diamond" can each name one
    // of both. The cube badges ask for their icon by the name "diamond".
    SpriteLibrary::add("coin", 128, 128, glm::vec4(0.0f), drawCoin);
    SpriteLibrary::add("diamond", 128, 128, glm::vec4(0.0f), drawDiamond);
    SpriteLibrary::add("hand", 128, 128, glm::vec4(0.0f), drawHand);
    SpriteLibrary::add("music_on", 128, 128, glm::vec4(0.0f), [](Painter& p) { drawMusic(p, true); });
    SpriteLibrary::add("music_off", 128, 128, glm::vec4(0.0f), [](Painter& p) { drawMusic(p, false); });
    ClipSynth::add("coin", coinSound);
    ClipSynth::add("diamond", diamondSound);
}
