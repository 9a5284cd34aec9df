#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace platform {

class Simulation;
struct BodyRecord;

// Holds the bodies that can only move along gravity as static supports once they rest on static
// colliders or on held bodies, and lets them fall again the moment a support goes. Bullet alone
// keeps a resting stack awake under contact and wakes a whole touching cluster when a ball
// touches one piece; held bodies are static, so they join no cluster and cost no solver work.
class RestingBodies {
public:
    explicit RestingBodies(Simulation& simulation) : simulation_(simulation) {}

    // After a fixed step: counts how long each candidate has been still and holds those that have
    // rested long enough on supports that cannot move.
    void afterStep(const std::vector<BodyRecord*>& moving, btDispatcher& dispatcher, const glm::vec3& up);
    // Holds `record` on `supports` at once, if it can rest and they all hold still.
    bool holdOn(BodyRecord& record, const std::vector<BodyRecord*>& supports);
    // Lets `record` move again, and everything that rests on it, directly or not.
    void release(BodyRecord& record);
    // Lets everything that rests on `record` move again (it moved, changed or went away).
    void releaseDependents(BodyRecord& record);
    // Before `record` goes away: it no longer supports anything nor rests on anything. It leaves
    // the lists of its supports with the next dropGone (the floor under a figure lists a whole
    // layer, and a level torn down takes every piece of it out).
    void forget(BodyRecord& record);
    // Takes the records that went out of the lists of what they rested on, one pass per list.
    void dropGone();

private:
    void findSupports(btDispatcher& dispatcher, const glm::vec3& up);
    static void addSupport(BodyRecord& body, BodyRecord& support, float distance);
    static bool canHold(const BodyRecord& record);
    static bool falls(const BodyRecord& record);
    void hold(BodyRecord& record);

    Simulation& simulation_;
    std::vector<BodyRecord*> ready_;
    std::vector<BodyRecord*> scratch_; // of releaseDependents
    std::vector<BodyRecord*> listingGone_; // supports whose dependents include a gone record
};

} // namespace platform
