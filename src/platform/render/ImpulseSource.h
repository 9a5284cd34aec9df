#pragma once
#include <vector>

#include "core/Component.h"
#include "render/ImpulseDefinition.h"

namespace platform {

// Sends camera impulses: every enabled ImpulseListener adds the impulses of every enabled source
// to where its camera is drawn from. Impulses age in unscaled time, so a shake ends on time
// even while the game is paused.
class ImpulseSource : public Component {
public:
    ImpulseDefinition impulseDefinition;

    // One impulse of the current definition, starting now.
    void generateImpulse();
    // The sum of this source's live impulses now.
    glm::vec3 signal() const;
    bool active() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Impulse {
        ImpulseDefinition definition;
        double start;
        float seed;
    };
    void forgetEnded() const;
    mutable std::vector<Impulse> impulses_;
};

} // namespace platform
