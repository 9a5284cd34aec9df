/*
 * Holds one process-wide settings object that install overwrites in place, so references obtained
 * from current stay valid and show the new values.
 */
#include "core/ProjectSettings.h"

#include <utility>

namespace platform {
namespace {
ProjectSettings& installed() {
    static ProjectSettings settings;
    return settings;
}
} // namespace

const ProjectSettings& ProjectSettings::current() { return installed(); }

void ProjectSettings::install(ProjectSettings settings) { installed() = std::move(settings); }

} // namespace platform
