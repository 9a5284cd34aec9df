/*
 * Solves contacts with Bullet's sequential impulse solver, replacing its iteration by a bare loop
 * over the normal contact rows when nothing else in the group can add an impulse. Setup decides
 * this once per group and stores it in a flag that every following iteration reads, so setup has
 * to run before the iterations.
 */
#include "physics/bullet/ContactSolver.h"

#include <algorithm>

namespace platform {

btScalar ContactSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                                                     btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                                                     btIDebugDraw* debugDrawer) {
    // Bullet's setup goes first: it fills the row pools that the decision below inspects.
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                                                             numConstraints, info, debugDrawer);
    contactsOnly_ = onlyContacts(numConstraints, info);
    return result;
}

// Joints, rolling friction, a shuffled or interleaved order, or a row with friction: Bullet's
// own iteration.
bool ContactSolver::onlyContacts(int numConstraints, const btContactSolverInfo& info) const {
    if (numConstraints != 0 || m_tmpSolverNonContactConstraintPool.size() != 0 || m_tmpSolverContactRollingFrictionConstraintPool.size() != 0)
        return false;
    if ((info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS)) != 0) return false;
    // A single row with friction sends the whole group to Bullet's iteration.
    for (int i = 0; i < m_tmpSolverContactFrictionConstraintPool.size(); ++i)
        if (m_tmpSolverContactFrictionConstraintPool[i].m_friction != 0) return false;
    return true;
}

// The contacts in Bullet's order; the friction rows, bounded by friction × normal impulse = 0,
// are left as they are: they would stay at no impulse.
btScalar ContactSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                             int numManifolds, btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                                             btIDebugDraw* debugDrawer) {
    if (!contactsOnly_)
        return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies, manifolds, numManifolds, constraints,
                                                                         numConstraints, info, debugDrawer);
    btScalar residual = 0;
    // Iterations count from 0: with 10 configured, 0 to 9 sweep the contacts and a later one
    // changes nothing.
    if (iteration >= info.m_numIterations) return residual;
    for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j) {
        const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
        // Each row updates the velocities of its two solver bodies at once, so later rows build on
        // earlier ones and the order affects the result. Only the lower limit is enforced, as a
        // contact may push without bound but not pull.
        const btScalar r = m_resolveSingleConstraintRowLowerLimit(m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
        // Squaring drops the sign, so the largest correction counts whichever way it went: -0.3
        // and 0.2 leave 0.09. With no contacts the residual stays 0.
        residual = std::max(residual, r * r);
    }
    return residual;
}

} // namespace platform
