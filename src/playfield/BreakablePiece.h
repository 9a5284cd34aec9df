#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "economy/BigValue.h"
#include "platform/core/Component.h"
#include "platform/render/Gradient.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/IDamageable.h"

class PoolManager;
namespace platform {
class MeshRenderer;
class Rigidbody;
}

// One piece of a level's figure. Every ball contact takes the ball damage off its health, tints it
// along the level gradient and squashes it for a moment; at zero health it reports itself to the
// level progress, puffs smoke and goes. Stacked pieces rest on the ones below and fall when those
// break; a piece that falls out of the field (y -50) counts as broken.
class BreakablePiece : public platform::Component, public IDamageable {
public:
    static constexpr const char* colorS = "_Color";
    static constexpr float fallOutY = -50.0f;
    static constexpr float deathDelay = 0.1f;
    static constexpr float hitDuration = 0.15f;

    // Shared by every piece, filled from the managers' instances when a piece starts.
    static platform::Ref<platform::Component> upgradeManager; // an IHitUpgrades
    static platform::Ref<PoolManager> poolManager;
    static std::int32_t ballLayer;

    std::shared_ptr<const platform::Gradient> healthGradient = platform::Gradient::plain();
    BigValue health;
    BigValue maxHealth;
    // Scene data: a piece with its own full health instead of the level's.
    bool customHealth = false;
    BigValue customMaxHealth;

    platform::Ref<platform::MeshRenderer> _renderer;
    bool isDead = false;
    platform::TweenHandle moveTween;
    glm::vec3 defScale{1.0f};
    glm::vec3 targetScale{1.0f};
    float addTargetScale = 0.2f;

    glm::vec4 meshColor{1.0f};
    std::vector<platform::GradientColorKey> colorKey;
    std::vector<platform::GradientAlphaKey> alphaKey;
    glm::vec4 lastColor{0.8113208f, 0.8113208f, 0.8113208f, 1.0f};
    float floatedColorValue = 1.0f;

    void doDamage(const BigValue& damageAmount) override;
    void doDead();
    // Samples the piece's texture colour under its middle into its own gradient, and makes the
    // piece a body that can only fall.
    void updateColor();
    void setGradient(glm::vec4 startColor);
    // Frees `piece` to move along y only, the one motion a resting body can make.
    static void makeFallingBody(platform::GameObject& piece);

    void onCollisionEnter(const platform::Collision& collision) override;
    // A piece held at rest cannot fall out: it skips the fall-out check until it moves again.
    void onBodyRest(bool resting) override { pauseUpdate(resting); }

protected:
    void start() override;
    void update() override;

private:
    void updateGradient();
    void updateVisualState();
    void doHitAnim();
    bool sampleTextureColor();
};
