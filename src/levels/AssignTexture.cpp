/*
 * Hands one texture to the material, the paintable texture and the change counter; each reference
 * is checked on its own, so a missing one does not hold back the rest.
 */
#include "levels/AssignTexture.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/ChangeCounter.h"
#include "platform/services/PaintableTexture.h"

void AssignTexture::doAssignTexture() {
    if (meshRenderer) meshRenderer->setMaterial(levelMat);
    if (paintableTexture) paintableTexture->setTexture(texture);
    if (levelMat) levelMat->mainTexture = texture;
    if (changeCounter) {
        changeCounter->setMaskTexture(texture);
        changeCounter->setReferenceTexture(texture);
    }
}
