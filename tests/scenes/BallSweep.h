#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/pool/Pool.h"
#include "playfield/BallSpawner.h"
#include "PlayedLevel.h"

// One level of the whole game scene played headless at a fixed 60 Hz step with a given ball
// size, speed and count, watching every ball every frame: does it leave the field, does it slow
// down or stop, does it stay pinned in one spot, and is the level cleared by play.
struct BallSweepCase {
    int templateNumber = 1;
    int sizeLevel = 1;
    int speedLevel = 1;
    int balls = 30;
    float seconds = 10.0f;
    bool tapping = false; // the tap boost held all the time
    // Damage that breaks a piece at its first hit, so clearing shows that every piece is reached.
    bool oneHitKills = true;

    std::string name() const {
        return "template " + std::to_string(templateNumber) + ", size " + std::to_string(sizeLevel) + ", speed " +
               std::to_string(speedLevel) + (tapping ? " tapping" : "") + ", " + std::to_string(balls) + " balls";
    }
};

struct BallSweepResult {
    int spawned = 0;    // active balls once play started
    int escapes = 0;    // ball-frames with the centre beyond a wall's inner face
    int slow = 0;       // ball-frames flying at less than half the upgrade speed (stopped ones included)
    // Balls that, once the start's crowd spread out, stayed within their own diameter for two
    // windows in a row, each of two seconds or as long as they take to fly a dozen diameters when
    // that is longer.
    int pinned = 0;
    int firstEscapeFrame = -1;
    glm::vec2 firstPinnedAt{0.0f}; // the middle of the spot the first pinned ball kept to (x, z)
    bool cleared = false;
    float clearedAfter = -1.0f; // seconds of play

    std::string describe() const {
        return "spawned " + std::to_string(spawned) + ", escapes " + std::to_string(escapes) + " (first at frame " +
               std::to_string(firstEscapeFrame) + "), slow " + std::to_string(slow) + ", pinned " + std::to_string(pinned) +
               (pinned > 0 ? " (at " + std::to_string(firstPinnedAt.x) + ", " + std::to_string(firstPinnedAt.y) + ")" : "") +
               (cleared ? ", cleared after " + std::to_string(clearedAfter) + " s" : ", not cleared");
    }
};

inline BallSweepResult runBallSweep(const BallSweepCase& c) {
    constexpr float frame = PlayedLevel::frame;
    PlayedLevel played(c.templateNumber, static_cast<std::uint64_t>(7919 * c.templateNumber + 131 * c.sizeLevel + c.speedLevel));
    const glm::vec2 half = played.level ? played.level->fieldSize * 0.5f : glm::vec2(0.0f);

    UpgradeCalculate& ledger = *UpgradeCalculate::Instance;
    UpgradeManager& upgrades = *UpgradeManager::Instance;
    ledger.Level_ballAmount = c.balls;
    ledger.Level_ballSize = c.sizeLevel;
    ledger.Level_ballSpeed = c.speedLevel;
    if (c.oneHitKills)
        while (upgrades.getBallDamage() < upgrades.getCubeHealth()) ++ledger.Level_ballDamage;
    upgrades.doStart();

    BallSweepResult r;
    platform::Transform& spawnPoint = *PlayedLevel::spawner().spawnPos;
    for (platform::Transform* b : spawnPoint.children()) r.spawned += b->gameObject().activeSelf() ? 1 : 0;
    struct Track {
        glm::vec2 lo{1e9f}, hi{-1e9f};
        int frames = 0;
    };
    std::vector<Track> tracks(spawnPoint.childCount());
    // The balls start packed around the spawn point; the crowd has spread out once each ball has
    // flown a dozen diameters (two seconds at the least). In a crowd a ball gets away by bouncing
    // off the others, so how far it gets depends on the distance it flies, not on the time: a
    // pinned ball is one that stays in place over the same distance (and at least two seconds),
    // twice in a row: now and then a corner cages a ball behind the last of the start's crowd for
    // one window, and it flies free in the next. A slow big ball needs longer than two seconds for
    // either, and the run grows to fit two windows.
    const float diameter = spawnPoint.childCount() > 0
                               ? 2.0f * spawnPoint.child(0)->gameObject().getComponent<platform::SphereCollider>()->worldRadius()
                               : 1.0f;
    const int settle = std::max(120, static_cast<int>(std::ceil(12.0f * diameter / upgrades.ballSpeed / frame)));
    const int window = settle;
    std::vector<bool> pinned(spawnPoint.childCount(), false);
    std::vector<bool> keptPlace(spawnPoint.childCount(), false); // in its last window
    const int frames = std::max(static_cast<int>(c.seconds / frame), settle + 2 * window);
    for (int f = 0; f < frames; ++f) {
        if (c.tapping && !upgrades.isTapping) upgrades.doTapSpeed();
        played.run(1);
        if (PlayedLevel::spawner().ballPool->spawnedCount() == 0) { // the cleared level took its balls back
            r.cleared = true;
            r.clearedAfter = static_cast<float>(f + 1) * frame;
            break;
        }
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            platform::GameObject& ball = spawnPoint.child(i)->gameObject();
            const glm::vec3 p = ball.transform().position();
            if (std::abs(p.x) > half.x || std::abs(p.z) > half.y) {
                if (r.escapes++ == 0) r.firstEscapeFrame = f;
            }
            if (glm::length(ball.getComponent<platform::Rigidbody>()->velocity()) < 0.5f * upgrades.ballSpeed) ++r.slow;
            if (f < settle) continue;
            Track& t = tracks[i];
            t.lo = glm::min(t.lo, glm::vec2(p.x, p.z));
            t.hi = glm::max(t.hi, glm::vec2(p.x, p.z));
            if (++t.frames < window) continue;
            const bool kept = glm::length(t.hi - t.lo) < 2.0f * ball.getComponent<platform::SphereCollider>()->worldRadius();
            if (kept && keptPlace[i]) {
                if (std::count(pinned.begin(), pinned.end(), true) == 0) r.firstPinnedAt = (t.lo + t.hi) * 0.5f;
                pinned[i] = true;
            }
            keptPlace[i] = kept;
            t = Track{};
        }
    }
    r.pinned = static_cast<int>(std::count(pinned.begin(), pinned.end(), true));
    return r;
}
