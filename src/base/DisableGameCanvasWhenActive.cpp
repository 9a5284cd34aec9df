/*
 * Repeats its check in every late update, so a canvas switched on meanwhile goes off again.
 */
#include "base/DisableGameCanvasWhenActive.h"

#include "platform/core/GameObject.h"

void DisableGameCanvasWhenActive::start() { go = &gameObject(); }

void DisableGameCanvasWhenActive::lateUpdate() {
    if (go && go->activeInHierarchy() && gameCanvas && gameCanvas->activeSelf()) gameCanvas->setActive(false);
}
