/*
 * Runs a piece from placement to destruction: start takes health, material and gradient from the
 * level and the upgrades, ball contacts go through doDamage, and both a lethal hit and a fall out
 * of the field end in doDead. Health relative to maxHealth picks the tint from healthGradient,
 * which the level may supply or setGradient may build from the piece's own texture colour. start
 * may replace the material that updateColor samples, so the order of the two matters.
 */
#include "playfield/BreakablePiece.h"

#include "economy/IHitUpgrades.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Published.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tween/TweenRunner.h"
#include "playfield/ILevelLook.h"
#include "playfield/IPieceTracker.h"
#include "playfield/PieceFx.h"
#include "playfield/PoolManager.h"
#include "playfield/RandomGradient.h"
#include "playfield/TargetHealth.h"

using namespace platform;

Ref<Component> BreakablePiece::upgradeManager;

namespace {
IHitUpgrades* upgrades() {
    static CachedAs<IHitUpgrades> cast;
    return cast(BreakablePiece::upgradeManager);
}
} // namespace
Ref<PoolManager> BreakablePiece::poolManager;
// Has to equal BallTemplate::ballLayer, also 7, or onCollisionEnter ignores the balls.
std::int32_t BreakablePiece::ballLayer = 7;

void BreakablePiece::start() {
    if (IPieceTracker* pieces = Published<IPieceTracker>::get()) pieces->addToList(transform());
    _renderer = getComponent<MeshRenderer>();
    const ILevelLook* level = Published<ILevelLook>::get();
    if (_renderer && level != nullptr && level->pieceMaterial() != nullptr) _renderer->setMaterial(level->pieceMaterial());
    defScale = transform().localScale();
    // The squash takes the same amount off each axis, not a share of the size: with 0.2, a scale
    // of 1 goes to 0.8 and a scale of 0.5 to 0.3.
    targetScale = defScale - glm::vec3(addTargetScale);
    upgradeManager = Published<IHitUpgrades>::instance();
    poolManager = PoolManager::Instance;
    maxHealth = upgrades() ? upgrades()->getCubeHealth() : BigValue();
    if (customHealth) maxHealth = customMaxHealth;
    health = maxHealth;
    // The gradient has to be settled before updateVisualState takes the first colour from it.
    updateGradient();
    updateVisualState();
}

// All pieces of a level share the level's gradient object; without one a piece keeps its own.
void BreakablePiece::updateGradient() {
    const ILevelLook* look = Published<ILevelLook>::get();
    RandomGradient* level = look ? look->levelGradient() : nullptr;
    if (level != nullptr && level->gradient != nullptr) healthGradient = level->gradient;
}

void BreakablePiece::update() {
    if (transform().position().y <= fallOutY) doDead();
}

void BreakablePiece::onCollisionEnter(const Collision& collision) {
    if (isDead || collision.gameObject == nullptr || collision.gameObject->layer() != ballLayer) return;
    if (poolManager) poolManager->spawnSpark(collision.contacts.empty() ? transform().position() : collision.contacts.front().point);
    doDamage(upgrades() ? upgrades()->getBallDamage() : BigValue());
    // Runs after the damage, so that a lethal hit has already set isDead and starts neither a
    // squash nor the hit effect below.
    doHitAnim();
    if (_renderer && !isDead && PieceFx::Instance) PieceFx::Instance->hit(*_renderer);
}

void BreakablePiece::doDamage(const BigValue& damageAmount) {
    if (isDead) return;
    if (TargetHealth::takeDamage(health, damageAmount)) doDead();
    // Also runs after a lethal hit: doDead has set health to zero by then, so the last tint is the
    // one for no health.
    updateVisualState();
}

void BreakablePiece::updateVisualState() {
    floatedColorValue = TargetHealth::colorFraction(health, maxHealth);
    if (_renderer) _renderer->setColor(healthGradient->evaluate(floatedColorValue));
}

void BreakablePiece::doHitAnim() {
    if (moveTween.isActive()) moveTween.kill(true);
    if (isDead) return;
    moveTween = TargetHealth::squash(transform(), targetScale, defScale, hitDuration);
}

void BreakablePiece::doDead() {
    // The object lives on for deathDelay and update can call this again meanwhile; the flag keeps
    // the report to the tracker, the smoke and the chips to one time.
    if (isDead) return;
    isDead = true;
    if (IPieceTracker* pieces = Published<IPieceTracker>::get()) pieces->removePiece(transform());
    // A piece that falls out arrives here with health left, so it is cleared explicitly.
    health = BigValue();
    if (PoolManager* pool = PoolManager::Instance.get()) pool->spawnSmoke(transform().position());
    // Chips in the colour the piece had when whole.
    if (PieceFx::Instance) PieceFx::Instance->broken(transform().position(), healthGradient->evaluate(1.0f), defScale.x);
    // Finishes a running squash at once instead of letting it play on until the object is
    // destroyed.
    moveTween.kill(true);
    Object::destroy(&gameObject(), deathDelay);
}

void BreakablePiece::updateColor() {
    auto* meshCollider = getComponent<MeshCollider>();
    if (meshCollider == nullptr) return;
    // Only the triangles themselves report texture coordinates.
    meshCollider->setConvex(false);
    // The result is not needed: when sampling fails the gradient stays as it was, and the piece
    // still gets its convex collider and falling body.
    sampleTextureColor();
    meshCollider->setConvex(true);
    makeFallingBody(gameObject());
}

bool BreakablePiece::sampleTextureColor() {
    // Not checked for null here, because updateColor returns early when the piece has no
    // MeshCollider.
    auto* collider = getComponent<MeshCollider>();
    // The ray starts 50 above the middle and is 100 long, so for an upright piece at y 3 it runs
    // from y 53 down to y -47, straight through the piece.
    const Ray ray{transform().position() + glm::vec3(0.0f, 50.0f, 0.0f), -transform().up()};
    RaycastHit hit;
    if (!collider->raycast(ray, 100.0f, hit) || hit.transform != &transform()) return false;
    auto* renderer = hit.transform->getComponent<MeshRenderer>();
    if (renderer == nullptr || renderer->material() == nullptr || renderer->material()->mainTexture == nullptr) return false;
    const Texture& texture = *renderer->material()->mainTexture;
    // With a width of 64, a coordinate of 0.5 gives column 32, while 1.0 would give 64, one past
    // the end, and is clamped to 63.
    const int x = glm::clamp(static_cast<int>(hit.textureCoord.x * texture.width()), 0, texture.width() - 1);
    const int y = glm::clamp(static_cast<int>(hit.textureCoord.y * texture.height()), 0, texture.height() - 1);
    meshColor = texture.getPixel(x, y);
    setGradient(meshColor);
    return true;
}

void BreakablePiece::setGradient(glm::vec4 startColor) {
    // Position 0 is the colour at no health and position 1 the colour when whole. The sampled
    // alpha is dropped; the alpha keys keep the piece opaque throughout.
    colorKey = {{glm::vec3(lastColor), 0.0f}, {glm::vec3(startColor), 1.0f}};
    alphaKey = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    // A figure is built piece by piece and neighbours mostly share a colour: a run of them shares
    // one gradient (it cannot change) instead of making one each.
    struct Made {
        std::shared_ptr<const Gradient> gradient;
        glm::vec4 from{0.0f}, to{0.0f};
    };
    // Remembers just the latest gradient, so the colour sequence A, A, B, A makes three. Each
    // thread has its own copy, which needs no lock.
    thread_local Made last;
    if (!last.gradient || last.from != lastColor || last.to != startColor)
        last = {std::make_shared<Gradient>(colorKey, alphaKey), lastColor, startColor};
    healthGradient = last.gradient;
}

// Free to fall and nothing else: such a body rests at no cost on whatever holds it up.
void BreakablePiece::makeFallingBody(GameObject& piece) {
    // A body already present is reused, so a repeated call merely sets the constraints again.
    auto* body = piece.getComponent<Rigidbody>();
    if (body == nullptr) body = piece.addComponent<Rigidbody>();
    body->setConstraints(Rigidbody::FreezePositionX | Rigidbody::FreezePositionZ | Rigidbody::FreezeRotation);
}
