#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Where a finished level's frame choice is filed: the gallery implements it, the frame selector
// only knows this interface.
class IGalleryRecords {
public:
    virtual ~IGalleryRecords() = default;

    // Marks the level (by template number) finished with frame `frameNumber` (0: no frame).
    virtual void setLevelFrame(int levelPathNumber, int frameNumber) = 0;

    // The component that keeps the records, published when it wakes; while there is none the
    // choice is not kept and the level is completed all the same.
    static platform::Ref<platform::Component> Instance;
    static IGalleryRecords* current();
};
