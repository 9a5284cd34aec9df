#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// An append-only text log on disk that never grows without bound: once a line would take it past
// maxBytes, it is renamed to "<name>.1" (the older "<name>.1" to "<name>.2" and so on, the
// oldest of `keep` dropped) and a fresh file is started. A name taken by something other than a
// regular file (a folder, a pipe) is left alone and nothing is logged there; opening never blocks.
class LogFile {
public:
    static constexpr std::uintmax_t defaultMaxBytes = 1u << 20;
    static constexpr int defaultKeep = 3;

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // False with `error` when the file cannot be opened for appending.
    bool open(const std::filesystem::path& file, std::string* error, std::uintmax_t maxBytes = defaultMaxBytes,
              int keep = defaultKeep);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // Writes `line` and a line break; false when it could not be written whole (a full disk).
    bool append(std::string_view line);

    // The name the n-th older file takes ("crumblo.log.2").
    static std::filesystem::path olderFile(const std::filesystem::path& file, int n);

private:
    bool openFd(std::string* error);
    void rotate();

    std::filesystem::path file_;
    std::uintmax_t maxBytes_ = defaultMaxBytes;
    int keep_ = defaultKeep;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
};

} // namespace platform
