#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet/Broadphase.h"
#include "physics/bullet/Islands.h"

namespace platform {

// Bullet's dynamics world with exact rebounds of bouncy contacts (bounciness above 0). The
// points are changed for the solve only and restored after it.
// - Bullet keeps contact points up to a small distance before the surfaces meet and solves them
//   ahead of time; with bounciness it then returns the normal speed minus gap / step, so a ball
//   reaching a wall across a gap rebounds too slowly and at the wrong angle. Such points are left
//   out: the body overlaps after the step and rebounds in the next.
// - A body found overlapping after a step has gone past the surface; Bullet reverses its speed
//   from there, so its path runs parallel to the true one, deeper by up to twice the step's
//   travel. The overlap is pushed out (1 + bounciness) times, without adding speed, which puts it
//   on the true path.
class SolverWorld final : public btDiscreteDynamicsWorld {
public:
    SolverWorld(btDispatcher* dispatcher, Broadphase* broadphase, btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), broadphase_(*broadphase) {}
    // Our islands (Islands) instead of Bullet's, whose pass costs every pair and sorts every body.
    void calculateSimulationIslands() override;
    // Bullet solves its islands in batches of at least a hundred-odd bodies and manifolds, each
    // batch one solver run, and every body goes through the solver, also one that touches
    // nothing. Islands share no body, so one run over the islands that touch something gives the
    // same (the solver orders their manifolds itself); a body in an island that touches nothing
    // only takes its forces, as the solver would give them. The world has no joints.
    void solveConstraints(btContactSolverInfo& info) override;
    // Bullet's pass over the moving bodies after each substep (time at rest, wanting to sleep),
    // written out: Bullet calls out of line twice for every moving body.
    void updateActivationState(btScalar timeStep) override;
    // Bullet walks every object for these; only the bodies on its list of moving ones can take
    // part (static and resting bodies are never active, and none of them is kinematic), so a
    // frame costs what moves, not what exists. A moving body's bounds are Bullet's own: its
    // shape's box where it is and where it is headed, grown by the contact threshold; a sphere's
    // (every ball) is worked out here, without two virtual calls for it.
    void updateAabbs() override;
    void saveKinematicState(btScalar timeStep) override;
    // Bullet predicts every moving body's motion in each substep to look for contacts ahead of
    // continuous collision; no body here uses it (substeps keep each one's travel short), so the
    // pass would find nothing.
    void createPredictiveContacts(btScalar) override {}
    // Bullet turns every body through quaternions, a matrix and its inertia in each substep, also
    // one that does not spin (a ball with frozen rotation): such a body only moves along.
    void predictUnconstraintMotion(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    // Takes out many bodies (a level torn down) in one pass over the moving bodies; each proxy
    // takes exactly its own pairs with it.
    void removeBodies(const std::vector<btRigidBody*>& bodies);
    // The island pass walks every object on the world's list in each substep, though static and
    // resting bodies never join an island: those leave the list and live in the broadphase only.
    void setListed(btCollisionObject& object, bool listed);
    void removeRigidBody(btRigidBody* body) override;
    // Bullet walks its moving bodies several times a substep: bodies switched to static in place
    // leave that list in one pass, and join it again when they move.
    void unlistStillBodies();
    void listMoving(btRigidBody& body) { m_nonStaticRigidBodies.push_back(&body); }

private:
    void solveIslands(btContactSolverInfo& info);
    static bool spins(const btRigidBody& body) { return !body.getAngularVelocity().isZero(); }
    void updateBounds(btRigidBody& body);
    static bool slow(const btRigidBody& body);
    static btTransform movedAlong(const btRigidBody& body, btScalar timeStep);
    void prepareBounces(const btContactSolverInfo& info);
    void restoreBounces();
    void rememberVelocities();

    struct Adjusted {
        btManifoldPoint* point;
        btScalar distance;
        btScalar restitution;
    };
    std::vector<Adjusted> adjusted_;
    const Broadphase& broadphase_;
    Islands islands_; // kept, so that a step allocates nothing once its lists have grown
};

} // namespace platform
