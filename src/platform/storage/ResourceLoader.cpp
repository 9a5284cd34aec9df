/*
 * Maps a resource path to a JSON file under the assets folder and shares the parsed result through
 * a cache. loadJson() checks the path, looks in the cache, parses on a miss and then inserts,
 * taking the lock only around the two cache steps. mutex_ guards cache_ alone; root_ needs no lock
 * because it is set once in the constructor. The path check has to come before the mapping, which
 * does no checking of its own segments.
 */
#include "storage/ResourceLoader.h"

#include "storage/AtomicFile.h"
#include "storage/JsonText.h"

namespace platform {
namespace {

// Long enough for any name the game uses, short enough that a garbage path is caught as such.
constexpr std::size_t kMaxPathLength = 200;

// Returns false so that a caller can report and fail in one statement. A null error drops the
// message.
bool setError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

// Plain ranges do not depend on the locale, and bytes outside ASCII match none of them.
bool isAllowedChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
           c == '-';
}

// Makes text visible in a message: a tab, byte 0x09, comes out as \x09. Bytes from 0x80 up are
// copied as they are.
std::string quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        // Control bytes would garble the log line; show them as \xNN.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out + "'";
}

} // namespace

ResourceLoader::ResourceLoader(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

bool ResourceLoader::isValidPath(std::string_view resourcePath, std::string* error) {
    const std::string what = "resource path " + quoted(resourcePath) + " is not allowed: ";
    if (resourcePath.empty()) return setError(error, what + "it is empty");
    if (resourcePath.size() > kMaxPathLength)
        return setError(error, what + "it is longer than " + std::to_string(kMaxPathLength) + " characters");
    // The segment loop would refuse this as an empty first segment; checking here gives a clearer
    // message.
    if (resourcePath.front() == '/') return setError(error, what + "it is absolute");
    std::size_t start = 0;
    // One segment per round. For "Levels/Level 7" the slash is at 6, so "Levels" is checked, start
    // becomes 7 and "Level 7" is the last segment. A trailing slash leaves start at the end of the
    // text, so the last segment is empty and is refused.
    while (true) {
        std::size_t end = resourcePath.find('/', start);
        std::string_view segment = resourcePath.substr(start, end == std::string_view::npos ? end : end - start);
        std::string problem;
        if (!isValidSegment(segment, problem)) return setError(error, what + problem);
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool ResourceLoader::isValidSegment(std::string_view segment, std::string& problem) {
    if (segment.empty()) {
        problem = "it has an empty segment";
        return false;
    }
    // A dot is not an allowed character anyway; this test only names the problem better. It
    // follows that a path with an extension, such as "level_7.json", is refused too.
    if (segment == ".." || segment == ".") {
        problem = "it has a " + std::string(segment) + " segment";
        return false;
    }
    for (char c : segment) {
        if (isAllowedChar(c)) continue;
        problem = c == '\\' ? std::string("it has a backslash")
                            : "it has the character " + quoted(std::string_view(&c, 1)) +
                                  " (allowed: letters, digits, space, '_', '-')";
        return false;
    }
    return true;
}

// Different spellings can give one name: "Level 7" and "level_7" both become "level_7".
std::string ResourceLoader::fileNameOf(std::string_view segment) {
    std::string name(segment);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        else if (c == ' ') c = '_';
    }
    return name;
}

std::filesystem::path ResourceLoader::fileFor(std::string_view resourcePath) const {
    // Checked again because this method is public and can be called without loadJson().
    if (!isValidPath(resourcePath, nullptr)) return {};
    std::filesystem::path file = root_;
    std::size_t start = 0;
    // Takes the segments that end in a slash as folders; what remains after the last slash becomes
    // the file name.
    for (std::size_t end; (end = resourcePath.find('/', start)) != std::string_view::npos; start = end + 1)
        file /= fileNameOf(resourcePath.substr(start, end - start));
    return file / (fileNameOf(resourcePath.substr(start)) + ".json");
}

std::shared_ptr<const nlohmann::json> ResourceLoader::loadJson(std::string_view resourcePath, std::string* error) {
    if (!isValidPath(resourcePath, error)) return nullptr;
    const std::filesystem::path file = fileFor(resourcePath);
    // Keyed by file, not by the path as given, so "Levels/Level 7" and "levels/level_7" share one
    // document.
    const std::string key = file.string();
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    }
    std::shared_ptr<const nlohmann::json> document = parseFile(resourcePath, file, error);
    // Failures are not cached, so the next call looks at the file again.
    if (document == nullptr) return nullptr;
    // The returned pointer is copied before the lock is released, so unloadUnused() cannot see a
    // count of 1 in between.
    std::lock_guard lock(mutex_);
    // Another thread may have loaded the same file meanwhile; everyone shares the first copy.
    return cache_.emplace(key, std::move(document)).first->second;
}

// Does not touch cache_, which is why it can run without the lock.
std::shared_ptr<const nlohmann::json> ResourceLoader::parseFile(std::string_view resourcePath,
                                                                const std::filesystem::path& file,
                                                                std::string* error) const {
    const std::string what = "cannot load the resource " + quoted(resourcePath) + ": ";
    std::error_code ec;
    // False for a missing file and for a folder alike; with ec given, a file system error also
    // ends here instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        setError(error, what + "no file " + file.string());
        return nullptr;
    }
    std::string text;
    std::string readError;
    if (!AtomicFile::read(file, text, &readError)) {
        setError(error, what + readError);
        return nullptr;
    }
    nlohmann::json document;
    std::string problem;
    if (!JsonText::parse(text, document, problem)) {
        setError(error, what + file.string() + " is " + problem);
        return nullptr;
    }
    return std::make_shared<const nlohmann::json>(std::move(document));
}

// A document also held by one caller has a count of 2 and stays; dropping it would make the next
// load parse a second copy.
std::size_t ResourceLoader::unloadUnused() {
    std::lock_guard lock(mutex_);
    // Under the lock nobody can take a new copy from the cache, so a count of 1 is final.
    return std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::size_t ResourceLoader::cachedCount() const {
    // Another thread may be inserting. The number can be out of date as soon as the lock is
    // released.
    std::lock_guard lock(mutex_);
    return cache_.size();
}

} // namespace platform
