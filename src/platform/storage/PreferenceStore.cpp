/*
 * Keeps typed values in a map and mirrors them to one JSON file. The constructor loads the file
 * entry by entry. Getters look values up through find(), while setters go through put() and
 * changed(), which marks the store dirty and saves at once when auto-save is on. save() encodes
 * the whole map again and replaces the file; it clears dirty_ only on success, so a failed write
 * is tried again by a later save or the destructor. damagedFileInPlace_ links loading to saving:
 * while it is set, save() must first get the old file out of the way.
 */
#include "storage/PreferenceStore.h"

#include "core/Log.h"
#include "storage/AtomicFile.h"
#include "storage/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// These names are stored in the file and compared exactly when it is read. Changing one makes
// load() skip the entries saved under the old name.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// JSON has no NaN or infinity; floats that are not finite are kept as these words.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// Looks at the directory entry itself without following a link, so a dangling symlink counts as
// occupied and is not mistaken for a first start.
bool occupied(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

// The shortest text that reads back as the same float, so 0.1f is stored as 0.1 and not as
// 0.100000001490116.
double shortestDouble(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // encodeEntry() passes only finite values here. The plain widening is the fallback should the
    // text not parse.
    double result = value;
    std::from_chars(text, end, result);
    return result;
}

// The parser stores non-negative integers as unsigned, and is_number_integer() is true for those
// too, so the unsigned test comes first. 3000000000 is above 2147483647 and gives nullopt instead
// of wrapping; 7.0 is a floating-point number in JSON and is refused as well.
std::optional<int> decodeInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    return std::nullopt;
}

// Whole numbers are accepted too, so a hand-written 1 reads as 1.0f. The range is checked before
// the cast because converting a double such as 1e39 to float is undefined behaviour.
std::optional<float> decodeFloat(const nlohmann::json& value) {
    if (value.is_number()) {
        double v = value.get<double>();
        if (std::fabs(v) <= std::numeric_limits<float>::max()) return static_cast<float>(v);
    } else if (value.is_string()) {
        const auto& word = value.get_ref<const std::string&>();
        if (word == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (word == kInfinity) return std::numeric_limits<float>::infinity();
        if (word == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

PreferenceStore::~PreferenceStore() {
    // A failure here can only be logged; the unsaved changes are then gone with the object.
    if (dirty_) save();
}

// Gives null both for a missing key and for a value of another type, which is how the getters fall
// back to their default in both cases. After setInt("a", 7), getFloat("a", 1.0f) returns 1.0f. The
// pointer goes into the map, so it must not be kept across a change.
template <class T> const T* PreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const int* v = find<int>(key);
    return v != nullptr ? *v : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const float* v = find<float>(key);
    return v != nullptr ? *v : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string defaultValue) const {
    const std::string* v = find<std::string>(key);
    return v != nullptr ? *v : defaultValue;
}

void PreferenceStore::setInt(std::string_view key, int value) { put(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { put(key, value); }
void PreferenceStore::setString(std::string_view key, std::string value) { put(key, std::move(value)); }

// Ignores the type: a key can be present here while a getter of another type still returns its
// default.
bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a missing key is not a change and must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void PreferenceStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    changed();
}

// Variants of different types compare unequal, so setFloat() with 7.0f over a stored int 7
// replaces the value and its type. NaN is unequal to itself, so storing it again counts as a
// change each time.
void PreferenceStore::put(std::string_view key, Value value) {
    auto it = values_.find(key);
    // Storing the same value again is not a change: with auto-save on it would cost a disk write.
    if (it != values_.end() && it->second == value) return;
    if (it != values_.end()) it->second = std::move(value);
    else values_.emplace(std::string(key), std::move(value));
    changed();
}

void PreferenceStore::changed() {
    // Set before saving, because save() clears the flag when it succeeds and leaves it for a later
    // attempt when it fails.
    dirty_ = true;
    if (autoSave_) save();
}

void PreferenceStore::setAutoSave(bool on) {
    autoSave_ = on;
    if (on && dirty_) save();
}

bool PreferenceStore::save() {
    // Without a file there is nothing to write. Clearing the flag makes the change count as saved.
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    // Tried again at each save until the damaged file is out of the way. Until then nothing is
    // written and the store stays dirty.
    if (damagedFileInPlace_ && !moveDamagedFileAside()) return false;
    // Starts as an object, not as the default null: an empty store must be written as {}, since
    // load() would treat a top-level null as damage.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = encodeEntry(value);
    // Text that is not UTF-8 cannot go into JSON as is; it is saved with replacement characters
    // rather than refusing the whole save.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!AtomicFile::write(file_, text, &error)) {
        lastError_ = error;
        Log::error("preferences not saved: ", error);
        return false;
    }
    dirty_ = false;
    lastError_.clear();
    return true;
}

// Runs from the constructor, on an empty map. Each check guards the next step, and a file that
// fails as a whole ends in quarantine() with no entry taken from it.
void PreferenceStore::load() {
    if (!occupied(file_)) return; // first start
    std::string text;
    std::string error;
    if (!AtomicFile::read(file_, text, &error)) return quarantine(error);
    nlohmann::json document;
    std::string problem;
    if (!JsonText::parse(text, document, problem)) return quarantine("it is " + problem);
    if (!document.is_object())
        return quarantine(std::string("its top level is ") + document.type_name() + ", not an object of keys");
    readEntries(document);
    // Problems with the whole file have returned above, so a report at this point means skipped
    // entries.
    if (!loadReport_.empty()) keepGoodEntries();
}

// Leaves dirty_ unset, so no new file appears until a value changes. If the move fails, the flag
// makes later saves try it again before they write.
void PreferenceStore::quarantine(const std::string& problem) {
    loadReport_.push_back(problem);
    std::string error;
    std::filesystem::path aside = AtomicFile::moveAside(file_, "corrupt", &error);
    if (aside.empty()) {
        damagedFileInPlace_ = true;
        Log::error("preferences file ", file_.string(), " is damaged (", problem, ") and could not be moved aside (",
                   error, "); starting with empty preferences and leaving the file as it is");
        return;
    }
    Log::warning("preferences file ", file_.string(), " is damaged (", problem, "); moved it to ", aside.string(),
                 " and starting with empty preferences");
}

bool PreferenceStore::moveDamagedFileAside() {
    std::string error;
    // A failed move matters only while something is still at the path. If the file has been
    // removed in the meantime, there is nothing left to protect and the save may go on.
    if (AtomicFile::moveAside(file_, "corrupt", &error).empty() && occupied(file_)) {
        lastError_ = "not overwriting the damaged preferences file: " + error;
        Log::error(lastError_);
        return false;
    }
    damagedFileInPlace_ = false;
    return true;
}

void PreferenceStore::readEntries(const nlohmann::json& document) {
    for (const auto& [key, entry] : document.items()) {
        std::string problem;
        if (std::optional<Value> value = decodeEntry(entry, problem)) {
            // Goes straight into the map, not through put(), so that loading does not mark the
            // store dirty or trigger a save.
            values_.emplace(key, std::move(*value));
            continue;
        }
        loadReport_.push_back("entry '" + key + "': " + problem);
        Log::warning("preferences file ", file_.string(), ": skipped the entry '", key, "': ", problem);
    }
}

void PreferenceStore::keepGoodEntries() {
    // The skipped entries would vanish at the next save; keep the file's exact bytes first.
    std::string error;
    std::filesystem::path copy = AtomicFile::copyAside(file_, "corrupt", &error);
    // Returning before dirty_ is set leaves the original file untouched until the next save.
    if (copy.empty()) {
        Log::error("could not keep a copy of the preferences file (", error,
                   "); the skipped entries will be dropped at the next save");
        return;
    }
    Log::warning("kept the original preferences file as ", copy.string(), "; rewriting ", file_.string(),
                 " with the good entries");
    // Marked first, so that if this save fails, the destructor or a later save tries again.
    dirty_ = true;
    save();
}

// Checks the shape before the content, so each failure gets its own message. For {"type": "int",
// "value": 7.5} the problem reads "the int value 7.5 is not a whole number in the int range".
// Members other than these two are ignored, and they disappear when the file is next written.
std::optional<PreferenceStore::Value> PreferenceStore::decodeEntry(const nlohmann::json& entry, std::string& problem) {
    if (!entry.is_object()) {
        problem = "expected {\"type\": ..., \"value\": ...}, found " + JsonText::brief(entry);
        return std::nullopt;
    }
    auto type = entry.find("type");
    auto value = entry.find("value");
    // get_ref() below throws when the value is not a string, so the type of "type" must be checked
    // here.
    if (type == entry.end() || !type->is_string()) {
        problem = "it has no \"type\" text";
        return std::nullopt;
    }
    if (value == entry.end()) {
        problem = "it has no \"value\"";
        return std::nullopt;
    }
    const auto& typeName = type->get_ref<const std::string&>();
    if (typeName == kTypeInt) {
        if (auto v = decodeInt(*value)) return Value(*v);
        problem = "the int value " + JsonText::brief(*value) + " is not a whole number in the int range";
    } else if (typeName == kTypeFloat) {
        if (auto v = decodeFloat(*value)) return Value(*v);
        problem = "the float value " + JsonText::brief(*value) + " is not a number in the float range";
    } else if (typeName == kTypeString) {
        if (value->is_string()) return Value(value->get<std::string>());
        problem = "the string value " + JsonText::brief(*value) + " is not text";
    } else {
        problem = "unknown type \"" + typeName + "\" (expected int, float or string)";
    }
    return std::nullopt;
}

// The reverse of decodeEntry(); a change to the format has to be made in both.
nlohmann::json PreferenceStore::encodeEntry(const Value& value) {
    nlohmann::json entry = nlohmann::json::object();
    if (const int* i = std::get_if<int>(&value)) {
        entry["type"] = kTypeInt;
        entry["value"] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        entry["type"] = kTypeFloat;
        // The library writes NaN and infinity as null, which decodeFloat() would refuse at the
        // next start.
        if (std::isnan(*f)) entry["value"] = kNaN;
        else if (std::isinf(*f)) entry["value"] = *f > 0 ? kInfinity : kMinusInfinity;
        else entry["value"] = shortestDouble(*f);
    } else {
        entry["type"] = kTypeString;
        entry["value"] = std::get<std::string>(value);
    }
    return entry;
}

} // namespace platform
