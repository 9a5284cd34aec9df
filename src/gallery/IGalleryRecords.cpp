/*
 * Finds the records interface on the published component, or null without one.
 */
#include "gallery/IGalleryRecords.h"

platform::Ref<platform::Component> IGalleryRecords::Instance;

IGalleryRecords* IGalleryRecords::current() { return dynamic_cast<IGalleryRecords*>(Instance.get()); }
