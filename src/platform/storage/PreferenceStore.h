#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The preference key-value store (level numbers, last login, haptics switch), kept as prefs.json
// in the data folder:
//
//   { "currentLevel": { "type": "int", "value": 7 }, "Last_Login": { "type": "string", "value": "…" } }
//
// Each value carries its type, so an int stays an int across a restart, and reading a key with
// another type than it was stored with gives the default, as the game's code expects of the store.
//
// Writing: a set only marks the store dirty; save() writes, and the destructor saves what is still
// dirty. With setAutoSave(true) every change is written at once — the game turns that on, so a game
// killed between a level win and the next frame still resumes at the next level.
//
// Loading never throws and never stops the game. A missing file is an empty store. A file that
// cannot be read or whose top level is not a JSON object is moved aside (prefs.json.corrupt-<UTC
// time>) and the store starts empty. Single malformed entries are skipped with a warning naming the
// key; the original file is first copied aside, then rewritten with the good entries, so nothing
// that was on disk is lost. loadReport() lists what went wrong, for tests and diagnostics.
//
// Used from the main thread only; there is no locking.
class PreferenceStore {
public:
    PreferenceStore(); // in memory only: nothing is read or written (for tests of other components)
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string defaultValue = "") const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the whole store atomically; true when in memory only. On failure the store stays dirty.
    bool save();
    // Turning it on also writes pending changes.
    void setAutoSave(bool on);
    bool autoSave() const { return autoSave_; }
    bool dirty() const { return dirty_; }

    const std::filesystem::path& file() const { return file_; } // empty when in memory only
    const std::vector<std::string>& loadReport() const { return loadReport_; }
    const std::string& lastError() const { return lastError_; } // of the last failed save

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void quarantine(const std::string& problem);
    bool moveDamagedFileAside();
    void readEntries(const nlohmann::json& document);
    void keepGoodEntries();
    static std::optional<Value> decodeEntry(const nlohmann::json& entry, std::string& problem);
    static nlohmann::json encodeEntry(const Value& value);
    void put(std::string_view key, Value value);
    void changed();
    template <class T> const T* find(std::string_view key) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool autoSave_ = false;
    // A damaged file that could not be moved aside must not be overwritten by the next save.
    bool damagedFileInPlace_ = false;
    std::vector<std::string> loadReport_;
    std::string lastError_;
};

} // namespace platform
