#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace platform {

// Bullet's dynamics world with one correction to its contact solver. Bullet keeps contact points
// up to a small distance before the surfaces meet and solves them ahead of time; with bounciness
// it then returns the normal speed minus gap / step, so a ball that reaches a wall with a gap
// rebounds too slowly and at the wrong angle. Before each solve, a point with a gap that the
// bodies close within the step is solved as touching (a full rebound), and one they do not
// close loses its bounciness (no early rebound at all). After the solve the points are restored.
class SolverWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    void prepareBounces(btScalar dt);
    void restoreBounces();
    void rememberVelocities();

    struct Adjusted {
        btManifoldPoint* point;
        btScalar distance;
        btScalar restitution;
    };
    std::vector<Adjusted> adjusted_;
};

} // namespace platform
