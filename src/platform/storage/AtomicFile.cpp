#include "storage/AtomicFile.h"

#include "core/Log.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <signal.h>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

AtomicFile::FaultHook& faultHook() {
    static AtomicFile::FaultHook hook;
    return hook;
}

AtomicFile::WriteListener& writeListener() {
    static AtomicFile::WriteListener listener;
    return listener;
}

void notifyWritten(const std::filesystem::path& file) {
    if (writeListener()) writeListener()(file);
}

std::string describe(int err) { return std::system_category().message(err); }

// Every message names the file and the step, so a line in the log is enough to act on.
bool fail(std::string* error, std::string_view what, const std::filesystem::path& file, std::string_view step,
          int err) {
    if (error != nullptr) {
        *error = std::string(what) + " " + file.string() + ": " + std::string(step);
        if (err != 0) *error += ": " + describe(err);
    }
    return false;
}

// Closes and deletes a temp file that will not become the target; keeps the errno of the real failure.
void discard(int fd, const std::filesystem::path& temp) {
    int saved = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
}

std::string utcStamp(std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

bool pathExists(const std::filesystem::path& p) {
    std::error_code ec;
    // symlink_status: a dangling link still occupies the name.
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// The pid in a name write() gave its temp file ("save.txt.tmp-4242-0"), or 0 for any other name.
pid_t tempOwner(const std::string& name) {
    std::size_t tag = name.rfind(".tmp-");
    if (tag == std::string::npos || tag == 0) return 0;
    std::string_view rest = std::string_view(name).substr(tag + 5);
    std::size_t dash = rest.find('-');
    auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 18 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    long long pid = std::stoll(std::string(rest.substr(0, dash)));
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

bool processRunning(pid_t pid) { return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM); }

} // namespace

std::vector<std::filesystem::path> AtomicFile::removeStaleTemps(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        pid_t owner = tempOwner(entry.path().filename().string());
        if (owner == 0 || !entry.is_regular_file(ec) || processRunning(owner)) continue;
        if (std::filesystem::remove(entry.path(), ec)) removed.push_back(entry.path());
    }
    return removed;
}

bool AtomicFile::write(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    std::filesystem::path temp;
    int fd = -1;
    // O_EXCL never reuses a stale temp of a crashed run; retry with the next counter value instead.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = tempNameFor(file);
        fd = injectedFault(WriteStep::CreateTemp, file) ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(error, "cannot write", file, "cannot create the temp file " + temp.string(), errno);
    if (injectedFault(WriteStep::WriteTemp, file) || !writeAll(fd, bytes)) {
        discard(fd, temp);
        return fail(error, "cannot write", file, "writing the temp file failed", errno);
    }
    if (injectedFault(WriteStep::SyncTemp, file) || ::fsync(fd) != 0) {
        discard(fd, temp);
        return fail(error, "cannot write", file, "flushing the temp file to disk failed", errno);
    }
    if (::close(fd) != 0 || injectedFault(WriteStep::CloseTemp, file)) {
        discard(-1, temp);
        return fail(error, "cannot write", file, "closing the temp file failed", errno);
    }
    if (injectedFault(WriteStep::Rename, file) || ::rename(temp.c_str(), file.c_str()) != 0) {
        discard(-1, temp);
        return fail(error, "cannot write", file, "replacing it with the temp file failed", errno);
    }
    // The new bytes are in place and readable; a folder that cannot be flushed only weakens the
    // guarantee across a power loss, so it is worth a warning but not a failed save.
    std::string folderError;
    if (!syncFolderOf(file, &folderError)) Log::warning(folderError);
    notifyWritten(file);
    return true;
}

void AtomicFile::setFaultHook(FaultHook hook) { faultHook() = std::move(hook); }

void AtomicFile::setWriteListener(WriteListener listener) { writeListener() = std::move(listener); }

bool AtomicFile::injectedFault(WriteStep step, const std::filesystem::path& file) {
    if (!faultHook()) return false;
    int err = faultHook()(step, file);
    if (err != 0) errno = err;
    return err != 0;
}

bool AtomicFile::read(const std::filesystem::path& file, std::string& out, std::string* error, std::size_t maxBytes) {
    // O_NONBLOCK: a pipe or a device put where a data file belongs would otherwise stall the
    // open (and the game's start) until something writes to it. Regular files ignore the flag.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(error, "cannot read", file, "cannot open it", errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int saved = errno;
        ::close(fd);
        return fail(error, "cannot read", file, "cannot look at it", saved);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(error, "cannot read", file, "it is not a regular file (a folder, pipe or device)", 0);
    }
    auto tooLarge = [&](std::uintmax_t size) {
        ::close(fd);
        return fail(error, "cannot read", file,
                    "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                        " a data file may hold",
                    0);
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge(static_cast<std::uintmax_t>(info.st_size));
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<std::size_t>(n));
            if (bytes.size() > maxBytes) return tooLarge(bytes.size()); // it grew while being read
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            int saved = errno;
            ::close(fd);
            return fail(error, "cannot read", file, "reading failed", saved);
        }
    }
    ::close(fd);
    out = std::move(bytes); // only on success: a failed read leaves the caller's buffer alone
    return true;
}

std::filesystem::path AtomicFile::moveAside(const std::filesystem::path& file, std::string_view tag,
                                            std::string* error) {
    return moveAside(file, tag, std::chrono::system_clock::now(), error);
}

std::filesystem::path AtomicFile::moveAside(const std::filesystem::path& file, std::string_view tag,
                                            std::chrono::system_clock::time_point when, std::string* error) {
    if (!pathExists(file)) {
        fail(error, "cannot move aside", file, "it does not exist", 0);
        return {};
    }
    std::filesystem::path aside = freeAsideName(file, tag, when);
    if (aside.empty()) {
        fail(error, "cannot move aside", file, "no free name for the tag '" + std::string(tag) + "'", 0);
        return {};
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        fail(error, "cannot move aside", file, "renaming it to " + aside.string() + " failed", errno);
        return {};
    }
    std::string folderError;
    if (!syncFolderOf(file, &folderError)) Log::warning(folderError);
    notifyWritten(aside);
    return aside;
}

std::filesystem::path AtomicFile::copyAside(const std::filesystem::path& file, std::string_view tag,
                                            std::string* error) {
    std::string bytes;
    if (!read(file, bytes, error)) return {};
    if (std::filesystem::path kept = asideWithBytes(file, tag, bytes); !kept.empty()) return kept;
    std::filesystem::path aside = freeAsideName(file, tag, std::chrono::system_clock::now());
    if (aside.empty()) {
        fail(error, "cannot copy aside", file, "no free name for the tag '" + std::string(tag) + "'", 0);
        return {};
    }
    if (!write(aside, bytes, error)) return {};
    return aside;
}

std::filesystem::path AtomicFile::asideWithBytes(const std::filesystem::path& file, std::string_view tag,
                                                 std::string_view bytes) {
    const std::string prefix = file.filename().string() + "." + std::string(tag) + "-";
    std::error_code ec;
    std::filesystem::path folder = file.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = entry.path().filename().string();
        // A copy's own temp file ("….tmp-<pid>-<n>") may hold a write cut short.
        if (name.rfind(prefix, 0) != 0 || tempOwner(name) != 0) continue;
        if (!entry.is_regular_file(ec) || entry.file_size(ec) != bytes.size()) continue;
        std::string kept;
        if (read(entry.path(), kept, nullptr) && kept == bytes) return entry.path();
    }
    return {};
}

std::filesystem::path AtomicFile::freeAsideName(const std::filesystem::path& file, std::string_view tag,
                                                std::chrono::system_clock::time_point when) {
    // A tag with a separator would put the copy in another folder.
    if (tag.empty() || tag.find('/') != std::string_view::npos) return {};
    const std::string base = file.string() + "." + std::string(tag) + "-" + utcStamp(when);
    if (!pathExists(base)) return base;
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = base + "-" + std::to_string(n);
        if (!pathExists(candidate)) return candidate;
    }
    return {};
}

std::filesystem::path AtomicFile::tempNameFor(const std::filesystem::path& file) {
    // pid keeps two processes apart, the counter two threads (or two writes) of one process.
    static std::atomic<unsigned> counter{0};
    return file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool AtomicFile::writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFile::syncFolderOf(const std::filesystem::path& file, std::string* error) {
    // The rename lives in the folder's entry list; only flushing the folder makes it survive a power loss.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot flush the folder", folder, "cannot open it", errno);
    bool ok = !injectedFault(WriteStep::SyncFolder, file) && ::fsync(fd) == 0;
    int saved = errno;
    ::close(fd);
    return ok || fail(error, "cannot flush the folder", folder, "fsync failed", saved);
}

} // namespace platform
