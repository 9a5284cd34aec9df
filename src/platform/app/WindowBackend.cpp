#include "platform/app/Backend.h"
#include "platform/app/SdlBackend.h"

namespace platform {

std::unique_ptr<Backend> makeWindowBackend() { return std::make_unique<SdlBackend>(); }

} // namespace platform
