#pragma once
#include "platform/core/Component.h"

// Marks the root of the gallery's scene part: its pictures, shown only while the gallery is open.
class GalleryManager : public platform::Component {};
