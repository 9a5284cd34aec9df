/*
 * Appends lines through a raw file descriptor and tracks the file's size itself, so no append has
 * to ask the disk. When a line would pass the limit, rotate closes the file, shifts the older ones
 * up a number and reopens the name. A descriptor of -1 means closed, and append then refuses.
 */
#include "core/LogFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

LogFile::~LogFile() { close(); }

bool LogFile::open(const std::filesystem::path& file, std::string* error, std::uintmax_t maxBytes, int keep) {
    close();
    file_ = file;
    maxBytes_ = maxBytes;
    keep_ = keep;
    return openFd(error);
}

bool LogFile::openFd(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = "cannot open the log file " + file_.string() + ": " + why;
        return false;
    };
    // O_NONBLOCK: a pipe nobody reads would otherwise hold the open forever.
    int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    // Checking the opened descriptor rather than the path means the file tested is the one written
    // to.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("it is not a regular file");
    }
    fd_ = fd;
    size_ = static_cast<std::uintmax_t>(info.st_size);
    return true;
}

void LogFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool LogFile::append(std::string_view line) {
    if (fd_ < 0) return false;
    std::string text(line);
    text += '\n';
    // The line break counts too: with a limit of 100 and 90 bytes written, a 10-character line
    // makes 101 and rotates. An empty file takes even an oversized line, since rotating would gain
    // no room.
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        rotate();
        if (fd_ < 0) return false;
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false; // a full disk loses log lines, never the game
        rest.remove_prefix(static_cast<std::size_t>(n));
        // Counted per write, so a line cut short by an error still leaves the size right.
        size_ += static_cast<std::uintmax_t>(n);
    }
    return true;
}

std::filesystem::path LogFile::olderFile(const std::filesystem::path& file, int n) {
    return file.string() + "." + std::to_string(n);
}

void LogFile::rotate() {
    close();
    std::error_code ec;
    std::filesystem::remove(olderFile(file_, keep_), ec);
    // Runs from the oldest down so that no rename overwrites a file still to be moved: with keep_
    // 3, .2 becomes .3, then .1 becomes .2.
    for (int n = keep_ - 1; n >= 1; --n) std::filesystem::rename(olderFile(file_, n), olderFile(file_, n + 1), ec);
    if (keep_ >= 1) std::filesystem::rename(file_, olderFile(file_, 1), ec);
    else std::filesystem::remove(file_, ec);
    openFd(nullptr);
}

} // namespace platform
