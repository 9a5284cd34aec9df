#pragma once

namespace platform {
class GameObject;
}

// The pooled reward visuals, built into the empty objects their pools make. The screen items are
// sized in units of the 1080×1920 reference canvas; the particle effects in world units.
class RewardEffectTemplates {
public:
    RewardEffectTemplates() = delete;

    static void coinText(platform::GameObject& object);        // a floating "$12.3k"
    static void floatingDiamond(platform::GameObject& object); // a diamond rising over a bumper
    static void note(platform::GameObject& object);            // a coin flying to the coin counter
    static void flyingDiamond(platform::GameObject& object);   // a diamond flying to its counter
    static void hitSpark(platform::GameObject& object);        // a quick burst of sparks
    static void hitSmoke(platform::GameObject& object);        // a puff of rising smoke
};
