/*
 * Animates flashes and chips from two lists that update advances each frame. A hit adds or renews
 * a flash, and a break sounds once and throws chips from the pool, each entry leaving its list
 * when its time is up or its object is gone. The map flashAt_ must match the order of flashes_, so
 * whatever moves a flash has to update both.
 */
#include "playfield/PieceFx.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/math/Rotation.h"
#include "platform/pool/Pool.h"
#include "platform/render/MeshRenderer.h"
#include "playfield/SoundBoard.h"

using namespace platform;

Ref<PieceFx> PieceFx::Instance;

void PieceFx::awake() { claimInstance(Instance); }

void PieceFx::start() {
    if (chipPool == nullptr) return;
    chipPool->prewarm(chipPool->capacity());
    chips_.reserve(static_cast<std::size_t>(chipPool->capacity()));
    flashes_.reserve(flashesAtOnce);
    flashAt_.reserve(flashesAtOnce);
}

void PieceFx::hit(MeshRenderer& renderer) {
    // A renderer flashing already flashes on from now: one place per renderer, found by handle.
    const Handle handle = renderer.handle();
    // The size before the push is the index the new flash will take.
    if (const std::size_t* at = flashAt_.find(handle); at == nullptr) {
        *flashAt_.insert(handle) = flashes_.size();
        flashes_.push_back(Flash{&renderer, {}, 0.0f});
    }
    Flash& flash = flashes_[*flashAt_.find(handle)];
    // Read again even during a flash, so the piece returns to its newest colour. The caller must
    // have set that colour first: otherwise the white of the running flash would be saved and the
    // piece would stay white.
    flash.color = renderer.color();
    flash.left = flashDuration;
    renderer.setColor(flashColor);
}

void PieceFx::broken(glm::vec3 position, glm::vec4 color, float pieceSize) {
    SoundBoard::playIfAny(breakSoundS);
    for (int i = 0; i < chipsPerBreak; ++i) throwChip(position, color, pieceSize * chipSize);
}

void PieceFx::throwChip(glm::vec3 position, glm::vec4 color, float size) {
    if (chipPool == nullptr) return;
    Random& random = Random::shared();
    const glm::vec3 offset{random.rangeFloat(-0.4f, 0.4f), random.rangeFloat(0.0f, 0.4f), random.rangeFloat(-0.4f, 0.4f)};
    GameObject* chip = chipPool->spawn(position + offset * size * 2.0f);
    if (chip == nullptr) return;
    // A full pool hands back its oldest chip: that one's flight ends here.
    std::erase_if(chips_, [&](const Chip& c) { return c.object.get() == chip; });
    if (auto* renderer = chip->getComponent<MeshRenderer>()) renderer->setColor(color);
    chip->transform().setLocalScale(glm::vec3(size));
    // The small push along z keeps the vector from being zero when x and z both are; normalizing
    // zero would give no valid direction.
    const glm::vec3 out = glm::normalize(glm::vec3(offset.x, 0.0f, offset.z) + glm::vec3(0.0f, 0.0f, 1e-3f));
    // At a chipSpeed of 7 a chip leaves at 2.8 to 7 units a second outwards and 4.2 to 7.7
    // upwards.
    const glm::vec3 velocity = out * chipSpeed * random.rangeFloat(0.4f, 1.0f) + glm::vec3(0, chipSpeed * random.rangeFloat(0.6f, 1.1f), 0);
    const glm::vec3 spin{random.rangeFloat(-540, 540), random.rangeFloat(-540, 540), random.rangeFloat(-540, 540)};
    chips_.push_back({chip, velocity, spin, size, 0.0f});
}

void PieceFx::update() {
    const float dt = Engine::current()->clock().deltaTime;
    updateChips(dt);
    // Flashes run on unscaled time, so they still end when the game's time is slowed or stopped,
    // while the chips slow with it.
    updateFlashes(Engine::current()->clock().unscaledDeltaTime);
}

void PieceFx::updateChips(float dt) {
    std::erase_if(chips_, [&](Chip& c) {
        GameObject* object = c.object.get();
        if (object == nullptr || !object->activeSelf()) return true; // despawned with the level
        c.age += dt;
        if (c.age >= chipLife) {
            if (chipPool) chipPool->despawn(*object);
            return true;
        }
        c.velocity.y -= gravity * dt;
        Transform& t = object->transform();
        t.setPosition(t.position() + c.velocity * dt);
        t.setRotation(t.rotation() * Rotation::euler(c.spin * dt));
        // Shrinks linearly with age: at 0.35 of 0.7 seconds the chip has half its size.
        t.setLocalScale(glm::vec3(c.size * (1.0f - c.age / chipLife)));
        return false;
    });
}

void PieceFx::updateFlashes(float dt) {
    // An ended flash gives its place to the last one, which is looked at next.
    for (std::size_t i = 0; i < flashes_.size();) {
        Flash& f = flashes_[i];
        f.left -= dt;
        if (f.left > 0.0f && f.renderer) {
            ++i;
            continue;
        }
        if (f.renderer) f.renderer->setColor(f.color);
        // The entry goes even when the renderer no longer exists, which is why the handle is taken
        // from the reference and not from the renderer.
        flashAt_.erase(f.renderer.handle());
        // With five flashes, ending number 1 moves number 4 into its place and points the map
        // there; the last flash has nothing to move and is just dropped.
        if (i + 1 < flashes_.size()) {
            f = flashes_.back();
            *flashAt_.find(f.renderer.handle()) = i;
        }
        flashes_.pop_back();
    }
}

void PieceFx::dumpGlobal(nlohmann::json& root) const {
    root["PieceFx"] = {{"chipsFlying", chipsFlying()},
                       {"chipsSpawned", chipPool ? chipPool->spawnedCount() : 0},
                       {"chipCap", chipPool ? chipPool->capacity() : 0}};
}
