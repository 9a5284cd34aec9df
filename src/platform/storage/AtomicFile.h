#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Crash-safe whole-file writes and the "move a bad file out of the way" step shared by every data
// file of the game (save file, its backup, the preference keys).
//
// A write goes to a temp file in the same folder, is flushed to disk, renamed over the target and
// the folder is flushed too: after a crash or power loss the target holds either the old bytes or
// the new ones, never a mix. Nothing here throws; failures come back as false plus a message that
// names the file and the step that failed.
class AtomicFile {
public:
    static bool write(const std::filesystem::path& file, std::string_view bytes, std::string* error);

    // The steps of write(), in order. SyncFolder is also the last step of moveAside.
    enum class WriteStep { CreateTemp, WriteTemp, SyncTemp, CloseTemp, Rename, SyncFolder };
    // Lets a test fail one step as a full disk or a dying device would: called before each step
    // with the target file, a non-zero result is the errno that step fails with. Null (the
    // default) runs every step; set it from tests only, on the main thread.
    using FaultHook = std::function<int(WriteStep step, const std::filesystem::path& file)>;
    static void setFaultHook(FaultHook hook);
    // Told of every file a write() or moveAside() completed, on the thread that wrote it: a host
    // whose storage needs a flush beyond fsync (the browser's) hooks in here. Null by default.
    using WriteListener = std::function<void(const std::filesystem::path& file)>;
    static void setWriteListener(WriteListener listener);
    // Reads a whole regular file of at most maxBytes. Anything else (a folder, a pipe, a device,
    // a file too large for any data of ours) fails at once with a message saying what it is,
    // and never blocks.
    static constexpr std::size_t defaultMaxBytes = 64u << 20;
    static bool read(const std::filesystem::path& file, std::string& out, std::string* error,
                     std::size_t maxBytes = defaultMaxBytes);

    // Renames `file` to `file.<tag>-<UTC time YYYYMMDDTHHMMSSZ>`, or with "-1", "-2"… appended when
    // that name is taken, so no earlier copy is ever replaced. Returns the new path, empty on failure.
    static std::filesystem::path moveAside(const std::filesystem::path& file, std::string_view tag,
                                           std::string* error = nullptr);
    static std::filesystem::path moveAside(const std::filesystem::path& file, std::string_view tag,
                                           std::chrono::system_clock::time_point when, std::string* error = nullptr);

    // Like moveAside but leaves `file` where it is: keeps the exact bytes of a file that is about to
    // be rewritten with only its readable part. A file read again before it is rewritten is kept
    // once: an earlier copy under `tag` with the same bytes is returned instead of a new one.
    static std::filesystem::path copyAside(const std::filesystem::path& file, std::string_view tag,
                                           std::string* error = nullptr);

    // Deletes in `folder` the temp files that writes cut short by a crash or a kill left behind
    // (named as write() names them, "<file>.tmp-<pid>-<n>"), except those of a process still
    // running, which may be in the middle of its write. Returns the files it deleted.
    static std::vector<std::filesystem::path> removeStaleTemps(const std::filesystem::path& folder);

private:
    // An existing "<file>.<tag>-…" copy holding exactly `bytes`, or empty.
    static std::filesystem::path asideWithBytes(const std::filesystem::path& file, std::string_view tag,
                                                std::string_view bytes);
    static std::filesystem::path freeAsideName(const std::filesystem::path& file, std::string_view tag,
                                               std::chrono::system_clock::time_point when);
    static std::filesystem::path tempNameFor(const std::filesystem::path& file);
    static bool writeAll(int fd, std::string_view bytes);
    static bool syncFolderOf(const std::filesystem::path& file, std::string* error);
    static bool injectedFault(WriteStep step, const std::filesystem::path& file); // sets errno
};

} // namespace platform
