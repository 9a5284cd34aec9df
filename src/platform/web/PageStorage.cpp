/*
 * Asks the page to persist its data whenever a written file lies inside the watched folder.
 */
#include "web/PageStorage.h"

#include <emscripten.h>

#include "storage/AtomicFile.h"

namespace platform {

void PageStorage::watch(const std::filesystem::path& folder) {
    AtomicFile::setWriteListener([folder = folder.lexically_normal()](const std::filesystem::path& file) {
        const auto relative = file.lexically_normal().lexically_relative(folder);
        // A leading ".." means the file is outside the folder.
        if (relative.empty() || *relative.begin() == "..") return;
        EM_ASM({ if (Module.persistData) Module.persistData(); });
    });
}

} // namespace platform
