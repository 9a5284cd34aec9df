#pragma once
#include <filesystem>

namespace platform {

// The data folder of a page lives in the browser's persistent storage (IndexedDB, through
// emscripten's IDBFS file system); the page mounts it and reads it in before the game starts.
// Files are written there with the same atomic writes as on a disk, but they reach the storage
// only when the page flushes the folder: watch() asks the page for a flush after every
// completed write into the folder (the page joins the writes of one frame into one flush).
class PageStorage {
public:
    static void watch(const std::filesystem::path& folder);
};

} // namespace platform
