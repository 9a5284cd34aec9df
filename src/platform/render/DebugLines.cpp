/*
 * Keeps one list for the whole program, which drawLine appends to and the renderer reads, then
 * empties through clear after each frame.
 */
#include "render/DebugLines.h"

namespace platform {
namespace {
std::vector<DebugLines::Line>& store() {
    static std::vector<DebugLines::Line> lines;
    return lines;
}
} // namespace

void DebugLines::drawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    store().push_back({from, to, color});
}
const std::vector<DebugLines::Line>& DebugLines::lines() { return store(); }
void DebugLines::clear() { store().clear(); }

} // namespace platform
