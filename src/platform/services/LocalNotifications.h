#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Stand-in for a phone's local-notification package. The pending notifications live in
// reminders.json in the data folder, where a designer (or a test) can read them:
//
//   {"reminders": [{"title": "…", "text": "…", "due": "2026-12-24T15:17:11Z",
//                   "largeIcon": "icon_0", "data": "…"}, …]}
//
// ("smallIcon" appears only when one is set.) Like a phone, it keeps only what is still to come
// and at most maxPending of it: a notification whose time has passed counts as delivered and is
// dropped, and beyond the limit the ones scheduled earliest go first. A damaged file is moved
// aside (reminders.json.corrupt-<UTC time>) with a warning naming it, and scheduling starts over;
// a single bad entry is skipped with a warning.
class LocalNotifications {
public:
    struct Request {
        std::string title;
        std::string text;
        std::chrono::seconds delay{0};
        std::string smallIcon; // empty: the package's default
        std::string largeIcon;
        std::string customData;
    };
    struct Pending {
        std::string title;
        std::string text;
        std::chrono::system_clock::time_point due;
        std::string smallIcon;
        std::string largeIcon;
        std::string customData;
    };

    static constexpr std::size_t maxPending = 64;
    static constexpr const char* fileName = "reminders.json";

    // Starts the package: what has become due since is dropped from the file.
    static void initialize();
    // Due `delay` from now on the local clock.
    static void schedule(const Request& request);
    // The pending notifications in the order they were scheduled.
    static std::vector<Pending> pending();

private:
    static std::filesystem::path file();
    static std::vector<Pending> read(const std::filesystem::path& path);
    static void write(const std::filesystem::path& path, std::vector<Pending> list);
};

} // namespace platform
