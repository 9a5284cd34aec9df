#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Loads game resources (level templates and other JSON data) by their resource path, the way the
// game names them: "Levels/Level 7" is <assets>/levels/level_7.json. Every segment is lower-cased
// with spaces turned into '_'; the last one gets ".json".
//
// Resource paths are treated as untrusted: only letters, digits, space, '_' and '-' in non-empty
// segments separated by '/', so no path can leave the assets folder.
//
// Parsed documents are shared and cached by file; unloadUnused() drops the ones nobody holds any
// more. loadJson may run on a background loading thread while the main thread unloads: the cache
// is locked, and a file is read and parsed outside the lock so a long load never stalls a frame.
class ResourceLoader {
public:
    explicit ResourceLoader(std::filesystem::path assetsRoot);

    // Null with *error set (naming the resource, the file and the problem) when the path is not
    // allowed, the file is missing or unreadable, or it is not valid JSON.
    std::shared_ptr<const nlohmann::json> loadJson(std::string_view resourcePath, std::string* error);

    // The file a resource path maps to; empty for a path that is not allowed (see isValidPath).
    std::filesystem::path fileFor(std::string_view resourcePath) const;
    static bool isValidPath(std::string_view resourcePath, std::string* error);

    // Drops cached documents held by nobody else; returns how many were dropped.
    std::size_t unloadUnused();
    std::size_t cachedCount() const;
    const std::filesystem::path& assetsRoot() const { return root_; }

private:
    static bool isValidSegment(std::string_view segment, std::string& problem);
    static std::string fileNameOf(std::string_view segment);
    std::shared_ptr<const nlohmann::json> parseFile(std::string_view resourcePath,
                                                    const std::filesystem::path& file, std::string* error) const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> cache_; // by file path
};

} // namespace platform
