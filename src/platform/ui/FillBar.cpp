/*
 * Fills a bar through a value tween running from 0 to 1, with the caller's callback attached as
 * that tween's completion, and returns the handle.
 */
#include "ui/FillBar.h"

#include "core/Engine.h"
#include "tween/TweenRunner.h"
#include "ui/Image.h"

namespace platform {

TweenHandle FillBar::run(Ref<Object> owner, Ref<Image> bar, float seconds, std::function<void()> done, bool emptyFirst) {
    if (bar && emptyFirst) bar->setFillAmount(0.0f);
    return Engine::current()
        ->tweens()
        .value(owner, 0.0f, 1.0f, seconds,
               [bar](float fill) {
                   if (bar) bar->setFillAmount(fill);
               })
        .onComplete(std::move(done));
}

} // namespace platform
