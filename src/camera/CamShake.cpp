/*
 * Registers itself as the shared Instance, looks up its impulse source at start, and writes
 * strength and duration into that source before each impulse.
 */
#include "camera/CamShake.h"

#include "platform/core/GameObject.h"
#include "platform/render/ImpulseSource.h"

using namespace platform;

Ref<CamShake> CamShake::Instance;

void CamShake::awake() { claimInstance(Instance); }

void CamShake::start() { ShakeImpulseSource = getComponent<ImpulseSource>(); }

void CamShake::shakeCam(float amplitudeGain) {
    ImpulseSource* source = ShakeImpulseSource.get();
    // Without a source the shake is silently skipped.
    if (source == nullptr) return;
    source->impulseDefinition.amplitudeGain = amplitudeGain;
    source->impulseDefinition.sustain = duration;
    source->generateImpulse();
}
