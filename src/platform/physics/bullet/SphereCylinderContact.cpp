#include "physics/bullet/SphereCylinderContact.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace platform {
namespace {
// Far enough past the reach that float rounding in either test cannot matter.
constexpr btScalar kSlack = 1e-3f;
// The dispatcher's pool hands out blocks sized for the largest algorithm of the default set.
static_assert(sizeof(SphereCylinderContact) == sizeof(btConvexConvexAlgorithm));
} // namespace

SphereCylinderContact::CreateFunc::CreateFunc(const btConvexConvexAlgorithm::CreateFunc& convex) : btConvexConvexAlgorithm::CreateFunc(convex.m_pdSolver) {
    m_numPerturbationIterations = convex.m_numPerturbationIterations;
    m_minimumPointsPerturbationThreshold = convex.m_minimumPointsPerturbationThreshold;
}

btCollisionAlgorithm* SphereCylinderContact::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                                  const btCollisionObjectWrapper* body0,
                                                                                  const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereCylinderContact));
    return new (memory)
        SphereCylinderContact(info.m_manifold, info, body0, body1, m_pdSolver, m_numPerturbationIterations, m_minimumPointsPerturbationThreshold);
}

void SphereCylinderContact::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                             const btDispatcherInfo& info, btManifoldResult* result) {
    const btPersistentManifold* manifold = getManifold();
    const bool sphereFirst = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if ((manifold == nullptr || manifold->getNumContacts() == 0) && outOfReach(sphereFirst ? *body0 : *body1, sphereFirst ? *body1 : *body0))
        return;
    btConvexConvexAlgorithm::processCollision(body0, body1, info, result);
}

// The sphere's centre lies farther from the cylinder's true surface than the sphere's radius and
// the largest contact distance either shape keeps: the convex test, which measures between the
// shapes' cores grown by their margins, cannot come nearer.
bool SphereCylinderContact::outOfReach(const btCollisionObjectWrapper& sphere, const btCollisionObjectWrapper& cylinder) const {
    const auto* cylinderShape = static_cast<const btCylinderShape*>(cylinder.getCollisionShape());
    if (cylinderShape->getUpAxis() != 1) return false;
    const auto* sphereShape = static_cast<const btSphereShape*>(sphere.getCollisionShape());
    const btVector3 local = cylinder.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    const btVector3 half = cylinderShape->getHalfExtentsWithMargin();
    const btScalar across = std::max(btSqrt(local.x() * local.x() + local.z() * local.z()) - half.x(), btScalar(0));
    const btScalar along = std::max(btFabs(local.y()) - half.y(), btScalar(0));
    const btScalar threshold = std::max(sphereShape->getContactBreakingThreshold(gContactBreakingThreshold),
                                        cylinderShape->getContactBreakingThreshold(gContactBreakingThreshold));
    const btScalar reach = sphereShape->getRadius() + threshold;
    const btScalar far = reach + kSlack * (1 + reach);
    return across * across + along * along > far * far;
}

} // namespace platform
