#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class ImpulseSource;
}

// The one camera shake of the game scene: each shakeCam sends an impulse of the given strength,
// held for `duration` seconds, to every camera that listens for impulses.
class CamShake : public platform::Component {
public:
    static platform::Ref<CamShake> Instance;

    float duration = 0.15f;
    platform::Ref<platform::ImpulseSource> ShakeImpulseSource;

    void shakeCam(float amplitudeGain);

protected:
    void awake() override;
    void start() override;
};
