#include "playfield/RewardEffectTemplates.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "playfield/ParticleDespawn.h"
#include "playfield/UI_CoinTextAnim.h"
#include "playfield/UI_DiamondFX.h"
#include "playfield/UI_SingleNoteFX.h"

using namespace platform;

namespace {
constexpr glm::vec4 kGold{1.0f, 0.86f, 0.30f, 1.0f};

void rect(GameObject& object, glm::vec2 size) { object.addComponent<RectTransform>()->setSizeDelta(size); }

// A picture that takes no pointer hits: the effects fly over the buttons without blocking them.
Image& picture(GameObject& object, glm::vec2 size, std::string_view sprite, float alpha) {
    rect(object, size);
    Image& image = *object.addComponent<Image>();
    image.setSprite(SpriteLibrary::get(sprite));
    image.preserveAspect = true;
    image.raycastTarget = false;
    image.setColor({1.0f, 1.0f, 1.0f, alpha});
    return image;
}

// A one-shot burst that goes back to its pool when its last particle is gone.
ParticleSystem& burst(GameObject& object) {
    ParticleSystem& particles = *object.addComponent<ParticleSystem>();
    particles.playOnAwake = false; // each spawn plays it at its new place
    particles.looping = false;
    particles.stopAction = ParticleStopAction::Callback;
    object.addComponent<ParticleDespawn>();
    return particles;
}
} // namespace

// The floating items start invisible: their rise fades them in.
void RewardEffectTemplates::coinText(GameObject& object) {
    // Some ten of them rise at once over a busy field: big enough to read, small enough to part.
    rect(object, {420.0f, 90.0f});
    Label& label = *object.addComponent<Label>();
    label.fontSize = 64.0f;
    label.bold = true;
    label.wrap = false;
    label.shadowColor = {0.25f, 0.12f, 0.0f, 0.8f};
    label.setColor({kGold.r, kGold.g, kGold.b, 0.0f});
    object.addComponent<UI_CoinTextAnim>();
}

void RewardEffectTemplates::floatingDiamond(GameObject& object) {
    picture(object, {96.0f, 96.0f}, "diamond", 0.0f);
    object.addComponent<UI_DiamondFX>();
}

void RewardEffectTemplates::note(GameObject& object) {
    picture(object, {72.0f, 72.0f}, "coin", 1.0f);
    object.addComponent<UI_SingleNoteFX>();
}

void RewardEffectTemplates::flyingDiamond(GameObject& object) {
    picture(object, {72.0f, 72.0f}, "diamond", 1.0f);
    object.addComponent<UI_SingleNoteFX>();
}

void RewardEffectTemplates::hitSpark(GameObject& object) {
    ParticleSystem& p = burst(object);
    p.duration = 0.1f;
    p.bursts = {{0.0f, 12}};
    p.startLifetime = {0.15f, 0.35f};
    p.startSpeed = {3.0f, 6.0f};
    p.startSize = {0.12f, 0.22f};
    p.startColor = {1.0f, 0.92f, 0.55f, 1.0f};
    p.gravityModifier = 0.6f;
    p.colorOverLifetime = Gradient::between({1, 1, 1, 1}, {1, 0.5f, 0.1f, 0});
}

void RewardEffectTemplates::hitSmoke(GameObject& object) {
    ParticleSystem& p = burst(object);
    p.duration = 0.1f;
    p.bursts = {{0.0f, 10}};
    p.startLifetime = {0.6f, 1.0f};
    p.startSpeed = {0.5f, 1.5f};
    p.startSize = {0.5f, 0.9f};
    p.startColor = {0.75f, 0.75f, 0.78f, 0.8f};
    p.gravityModifier = -0.05f; // drifts up
    p.direction = {0.0f, 1.0f, 0.0f};
    p.shapeRadius = 0.3f;
    p.sizeOverLifetime = {0.6f, 1.4f};
    p.colorOverLifetime = Gradient::between({1, 1, 1, 1}, {1, 1, 1, 0});
}
