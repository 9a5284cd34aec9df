/*
 * Picks SDL as the windowed backend, behind the Backend interface.
 */
#include "app/Backend.h"
#include "app/SdlBackend.h"

namespace platform {

std::unique_ptr<Backend> makeWindowBackend() { return std::make_unique<SdlBackend>(); }

} // namespace platform
