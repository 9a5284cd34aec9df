#pragma once
#include <functional>

#include "core/Ref.h"
#include "tween/TweenHandle.h"

namespace platform {

class Image;
class Object;

// The bar of a loading screen: `bar` fills from 0 to 1 over `seconds`, then `done` runs. With
// `emptyFirst` the bar shows 0 at once; without, it keeps what it shows until the tween's first
// step. The tween belongs to `owner` and dies with it, `done` included; a bar destroyed meanwhile
// is passed over and `done` still runs, so a screen switch always completes.
class FillBar {
public:
    static TweenHandle run(Ref<Object> owner, Ref<Image> bar, float seconds, std::function<void()> done,
                           bool emptyFirst = true);
};

} // namespace platform
