#include "platform/app/Backend.h"

namespace platform {

// Replaced by the SDL window backend; until then a windowed run is refused with a clear message.
std::unique_ptr<Backend> makeWindowBackend() { return nullptr; }

} // namespace platform
