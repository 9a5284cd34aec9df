#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "economy/BigValue.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/render/Gradient.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/IDamageable.h"

namespace platform {
class Label;
class MeshRenderer;
} // namespace platform

// A block with its remaining health written on it. Ball contacts damage it like a piece (it swells
// instead of squashing and its number jumps); broken, it pays 10 diamonds with a flying bundle and
// counts for the destroy-cubes mission. It is not part of the figure's progress.
class Cube final : public platform::Component, public IDamageable {
public:
    static constexpr const char* colorS = "_Color";
    static constexpr std::int32_t ballLayer = 7;
    static constexpr int diamondReward = 10;
    static constexpr float deathDelay = 0.3f;
    static constexpr float hitDuration = 0.15f;
    static constexpr float textPunchDuration = 0.35f;
    static platform::Ref<platform::Component> upgradeManager; // an IHitUpgrades

    BigValue health;
    BigValue maxHealth;
    // Scene data.
    platform::Ref<platform::Transform> meshT;
    platform::Ref<platform::Label> healthText;
    std::shared_ptr<const platform::Gradient> healthGradient = platform::Gradient::plain();
    platform::Ref<platform::MeshRenderer> _renderer;

    glm::vec3 defScale{1.0f};
    glm::vec3 targetScale{1.0f};
    float addTargetScale = 0.2f;
    platform::TweenHandle moveTween;
    platform::TweenHandle textTween;
    bool isDead = false;
    platform::EventList brokenEvent; // raised once, when the cube breaks


    void doDamage(const BigValue& damageAmount) override;
    void doDead();
    // Plays the note bundle from the cube without paying anything.
    void testMoney();

    void onCollisionEnter(const platform::Collision& collision) override;

protected:
    void start() override;

private:
    void updateVisualState();
    void doHitAnim();
    void spawnDiamondsBundle();
};
