#pragma once
#include "platform/core/Component.h"

// Marks the finished level's picture inside a gallery frame.
class GalleryLevel : public platform::Component {};
