#pragma once
#include "platform/core/Component.h"

// Marks the surface of a painting level, the object the balls paint.
class PaintTrigger : public platform::Component {};
