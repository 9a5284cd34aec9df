/*
 * Keeps scheduled notifications in a JSON file, which is the only place they live: no list stays
 * in memory between calls. Scheduling reads the file, appends an entry and writes the whole list
 * back, and initialising does the same without the append. Reading copes with damage by dropping
 * bad entries or setting the file aside, while writing enforces the expiry and the limit. Without
 * an engine or a data folder nothing is stored.
 */
#include "services/LocalNotifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/LocalClock.h"
#include "core/Log.h"
#include "core/UtcTime.h"
#include "storage/AtomicFile.h"

namespace platform {
namespace {
// A missing optional field succeeds and leaves out untouched, but a field that is present with a
// value other than a string fails, even when it is optional.
bool text(const nlohmann::json& entry, const char* key, std::string& out, bool required) {
    auto it = entry.find(key);
    if (it == entry.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// One entry of the file; false when a field is missing or of the wrong kind.
bool decode(const nlohmann::json& entry, LocalNotifications::Pending& out) {
    std::string due;
    // May leave out partly filled when it fails, so the caller must discard it on false.
    if (!entry.is_object() || !text(entry, "title", out.title, true) || !text(entry, "text", out.text, true) ||
        !text(entry, "due", due, true) || !text(entry, "smallIcon", out.smallIcon, false) ||
        !text(entry, "largeIcon", out.largeIcon, true) || !text(entry, "data", out.customData, true))
        return false;
    auto when = UtcTime::parse(due);
    if (!when) return false;
    out.due = *when;
    return true;
}

nlohmann::json encode(const LocalNotifications::Pending& p) {
    nlohmann::json entry{{"title", p.title}, {"text", p.text}, {"due", UtcTime::format(p.due)}};
    if (!p.smallIcon.empty()) entry["smallIcon"] = p.smallIcon;
    entry["largeIcon"] = p.largeIcon;
    entry["data"] = p.customData;
    return entry;
}
} // namespace

std::filesystem::path LocalNotifications::file() {
    Engine* engine = Engine::current();
    if (engine == nullptr || engine->dataDir().empty()) return {};
    return engine->dataDir() / fileName;
}

void LocalNotifications::initialize() {
    const std::filesystem::path path = file();
    if (path.empty()) return;
    // Looks like a no-op, but write prunes what has come due since the file was last saved.
    write(path, read(path));
    Log::debug("notifications: initialised");
}

void LocalNotifications::schedule(const Request& request) {
    const std::filesystem::path path = file();
    if (path.empty()) {
        Log::debug("notifications: no data folder; \"", request.title, "\" is not kept");
        return;
    }
    std::vector<Pending> list = read(path);
    // Appending keeps the list in scheduling order, which write relies on when it cuts from the
    // front.
    list.push_back({request.title, request.text, LocalClock::now() + request.delay, request.smallIcon,
                    request.largeIcon, request.customData});
    write(path, std::move(list));
}

std::vector<LocalNotifications::Pending> LocalNotifications::pending() {
    const std::filesystem::path path = file();
    return path.empty() ? std::vector<Pending>{} : read(path);
}

std::vector<LocalNotifications::Pending> LocalNotifications::read(const std::filesystem::path& path) {
    std::vector<Pending> list;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return list;
    std::string bytes, error;
    nlohmann::json document;
    // Parsing without exceptions yields a discarded value on bad JSON, and a failed read leaves
    // the document null; neither is an object, so both end in the branch below.
    if (AtomicFile::read(path, bytes, &error)) document = nlohmann::json::parse(bytes, nullptr, false);
    const bool shaped = document.is_object() && document.contains("reminders") && document["reminders"].is_array();
    if (!shaped) {
        // Copied before moveAside, which is handed the same error string and may overwrite the
        // reason.
        const std::string problem = !error.empty() ? error : "it is not a JSON object with a \"reminders\" array";
        AtomicFile::moveAside(path, "corrupt", &error);
        Log::warning("notifications: ", path.string(), " is unusable (", problem, "); moved aside, starting empty");
        return list;
    }
    const nlohmann::json& entries = document["reminders"];
    // A dropped entry stays in the file until the next write, which saves only the entries that
    // decoded.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Pending p;
        if (decode(entries[i], p))
            list.push_back(std::move(p));
        else
            Log::warning("notifications: ", path.string(), ": entry ", i, " lacks a text title, text, largeIcon, data or a UTC due time; dropped");
    }
    return list;
}

void LocalNotifications::write(const std::filesystem::path& path, std::vector<Pending> list) {
    // What is due has been delivered; of the rest a phone keeps only the newest maxPending.
    const auto now = LocalClock::now();
    // Expired entries go before the limit is applied, so they take no place from live ones. With
    // 66 still to come, the first 2 are then erased and 64 remain.
    std::erase_if(list, [&](const Pending& p) { return p.due <= now; });
    if (list.size() > maxPending) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(maxPending));
    nlohmann::json entries = nlohmann::json::array();
    for (const Pending& p : list) entries.push_back(encode(p));
    std::string error;
    // As in reading, bad text must not throw: invalid UTF-8 in a title or text is replaced when
    // the list is dumped.
    const std::string bytes = nlohmann::json{{"reminders", entries}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // A failed save is only logged; callers get no sign of it.
    if (!AtomicFile::write(path, bytes, &error)) Log::warning("notifications: not saved: ", error);
}

} // namespace platform
