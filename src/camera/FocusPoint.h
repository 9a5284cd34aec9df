#pragma once
#include "platform/core/Component.h"

// The point an OrbitCamera turns around. Its own heading and tilt are the rig's home; the limits
// say how far a drag may turn away from them, in degrees.
class FocusPoint : public platform::Component {
public:
    float _yawLimit = 45.0f;
    float _pitchLimit = 45.0f;

    float YawLimit() const { return _yawLimit; }
    float PitchLimit() const { return _pitchLimit; }
};
